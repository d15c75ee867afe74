#!/usr/bin/env python3
"""Writes the shipped levels: content/LevelsRepository/Headers/<name>.json and Bodies/<name>.json.

The levels are described below in world units: the ground's top is y = 0, the figures fly in the x-y plane
and the camera looks along +z. Each cannon's camera is fitted to the box of the part of the level it
shows, at 16:9 with the level camera's 60 degree field of view. Run from the repository root:

    python3 scripts/levelgen.py            # rewrite every level
    python3 scripts/levelgen.py --check    # fail when the files on disk differ from what this writes
    python3 scripts/levelgen.py --measure build/release/app/tumblix [LEVEL...]
        # play every level (or the named ones) from each aim of the grid and write docs/difficulty.md
"""

import concurrent.futures
import json
import math
import os
import pathlib
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent / "content" / "LevelsRepository"

# Template indices, read from the catalogue content/LevelObjectsContainer.json, the one place they are written:
# each kind by its template's name ("LevelObjects/WoodenPlank" -> WOODEN_PLANK).
_CATALOGUE = {item["Link"]["template"].rsplit("/", 1)[-1]: item["Index"]
              for item in json.loads((ROOT.parent / "LevelObjectsContainer.json").read_text())["items"]}
CLASSIC_CANNON, RICOCHET_CANNON = _CATALOGUE["ClassicCannon"], _CATALOGUE["RicochetCannon"]
TARGET, RESTRICTED_TARGET = _CATALOGUE["Target"], _CATALOGUE["RestrictedTarget"]
GEM, MARKER = _CATALOGUE["Gem"], _CATALOGUE["Marker"]
WOODEN_PLANK, METAL_PLANK = _CATALOGUE["WoodenPlank"], _CATALOGUE["MetalPlank"]
DYNAMIC_PLANK, WHEEL, FAN = _CATALOGUE["DynamicPlank"], _CATALOGUE["Wheel"], _CATALOGUE["Fan"]
TUBE, TRAMPOLINE = _CATALOGUE["Tube"], _CATALOGUE["Trampoline"]
BUTTON, SWITCH, CAGE = _CATALOGUE["Button"], _CATALOGUE["Switch"], _CATALOGUE["Cage"]
PORTAL, DYNAMITE, FLOOR = _CATALOGUE["Portal"], _CATALOGUE["Dynamite"], _CATALOGUE["Floor"]

# Tutorial types, message types and link colours as the level data stores them.
CLASSIC_SHOOTING_TUTORIAL, RICOCHET_SHOOTING_TUTORIAL = 1, 3
ACTIVATE, DEACTIVATE, SWITCH_ACTIVITY = 1, 2, 3
YELLOW, GREEN, PURPLE, RED = 1, 2, 3, 4
YOYO, CIRCLE = 1, 2

ASPECT = 1280 / 720
HALF_FOV_TAN = math.tan(math.radians(30))

# Heights above a surface at which objects rest on it.
CANNON_REST = 0.8
CRATE_REST = 0.45
PLANK_HALF = 0.2
CAGE_HEIGHT = 2.4
CAGE_HALF_WIDTH = 1.2

# How far an object reaches from its position, for framing.
EXTENT = {METAL_PLANK: 2.0, WOODEN_PLANK: 2.0, DYNAMIC_PLANK: 2.0, WHEEL: 2.5, CAGE: 2.4, PORTAL: 1.3,
          TRAMPOLINE: 1.2, FAN: 1.0, TUBE: 2.0, FLOOR: 0.5}


def vec(x, y, z=0.0):
    return {"x": round(float(x), 3), "y": round(float(y), 3), "z": round(float(z), 3)}


def info(record):
    return json.dumps(record, separators=(", ", ": "))


class Level:
    def __init__(self, mode, name, title, shots, two, three):
        self.mode, self.name, self.title = mode, name, title
        self.shots, self.two, self.three = shots, two, three
        self.records, self.links = [], []

    def add(self, index, x, y, rot=0.0, settings=None, active=True, tutorial=0, lock_z=True):
        self.records.append({
            "index": index, "position": vec(x, y), "rotation": vec(0, 0, rot), "IsLockZ": lock_z,
            "isActive": active, "tutorialType": tutorial,
            "additionalInfo": info(settings) if settings is not None else ""})
        return len(self.records) - 1

    def link(self, main, *linked):
        self.links.append({"mainObject": main, "linkedObjects": list(linked)})

    # The pieces.
    def cannon(self, x, y, frame=None, first=False, flipped=False, kind=CLASSIC_CANNON):
        """A cannon whose camera shows `frame` (x0, x1, y0, y1), or the whole level when none is given."""
        settings = {"isFirst": first, "cameraPosition": camera_for(*frame) if frame else None,
                    "isFlipped": flipped}
        return self.add(kind, x, y, settings=settings)

    def floor(self, x0, x1, top=0.0, height=6.0):
        return self.add(FLOOR, (x0 + x1) / 2, top - height, settings={"scale": vec(x1 - x0, height, 3)})

    def target(self, x, surface, restricted=False, tutorial=0):
        return self.add(RESTRICTED_TARGET if restricted else TARGET, x, surface + CRATE_REST, tutorial=tutorial)

    def metal(self, x, y, rot=0.0):
        return self.add(METAL_PLANK, x, y, rot)

    def wood(self, x, y, rot=0.0):
        return self.add(WOODEN_PLANK, x, y, rot)

    def button(self, x, y, message, color):
        # Not active: an active button sends its message as the level starts and cannot be pressed.
        return self.add(BUTTON, x, y, settings={"messageType": message, "linkColor": color}, active=False)

    def gem(self, x, y):
        return self.add(GEM, x, y)

    def header(self, order):
        return {"title": self.title, "mode": self.mode, "order": order, "isDisabled": False,
                "projectilesCount": self.shots, "projectilesForTwoStars": self.two,
                "projectilesForThreeStars": self.three,
                "hasGem": any(r["index"] == GEM for r in self.records)}

    def frame(self):
        """The box of everything but the ground, with room above for the arcs."""
        x0 = y0 = math.inf
        x1 = y1 = -math.inf
        for r in self.records:
            x, y = r["position"]["x"], r["position"]["y"]
            if r["index"] == FLOOR and y < -0.5:
                continue
            reach = EXTENT.get(r["index"], 1.0)
            x0, x1 = min(x0, x - reach), max(x1, x + reach)
            y0, y1 = min(y0, y - 0.5), max(y1, y + reach)
        x0, x1 = x0 - 1.5, x1 + 1.5
        if x1 - x0 < 24:
            grow = (24 - (x1 - x0)) / 2
            x0, x1 = x0 - grow, x1 + grow
        return x0, x1, min(y0, -1.0), max(y1 + 2.5, 8.0)

    def body(self):
        for r in self.records:
            if r["index"] in (CLASSIC_CANNON, RICOCHET_CANNON):
                settings = json.loads(r["additionalInfo"])
                if settings["cameraPosition"] is None:
                    settings["cameraPosition"] = camera_for(*self.frame())
                    r["additionalInfo"] = info(settings)
        return {"data": {"levelObjectsData": self.records, "linkerData": {"links": self.links}}}


def camera_for(x0, x1, y0, y1):
    """The camera that shows the box [x0, x1] x [y0, y1] of the z = 0 plane with a margin."""
    half_height = max((x1 - x0) / 2 / ASPECT, (y1 - y0) / 2) + 1.0
    # The bottom of the view stays just under the box: room to spare goes to the sky, where the arcs fly.
    return vec((x0 + x1) / 2, y0 - 0.5 + half_height, -half_height / HALF_FOV_TAN)


def caged_crate(lv, x, color):
    """A crate in a cage at the left end of a shelf centred on x; a button on the cage's roof and one on the
    ground below the shelf's end, where a figure that hits the cage falls, open it."""
    shelf = 2.8
    lv.metal(x, shelf)
    cage_x = x - 2 + CAGE_HALF_WIDTH
    cage = lv.add(CAGE, cage_x, shelf + PLANK_HALF)
    crate = lv.target(cage_x, shelf + PLANK_HALF)
    below = lv.button(x - 2.5, 0, DEACTIVATE, color)
    roof = lv.button(cage_x, shelf + PLANK_HALF + CAGE_HEIGHT, DEACTIVATE, color)
    lv.link(cage, crate)
    lv.link(below, cage)
    lv.link(roof, cage)


# Classic ---------------------------------------------------------------------------------------------------

def classic_levels():
    levels = []

    # 0: the shooting tutorial: one crate in the open; the finger sits on it.
    lv = Level(1, "Classic_01", "First shot", 3, 2, 1)
    lv.floor(-20, 20)
    lv.cannon(-9, CANNON_REST, first=True)
    lv.target(5, 0, tutorial=CLASSIC_SHOOTING_TUTORIAL)
    lv.add(MARKER, 5, CRATE_REST, settings={"type": 1})
    levels.append(lv)

    # 1: a crate on a ledge, a gem over the arc.
    lv = Level(1, "Classic_02", "Up on the ledge", 4, 3, 2)
    lv.floor(-20, 20)
    lv.cannon(-9, CANNON_REST, first=True)
    lv.metal(6, 3)
    lv.target(6, 3 + PLANK_HALF)
    lv.gem(-1, 6.5)
    levels.append(lv)

    # 2: a wooden table with the crate on top: hit the crate or knock the table over.
    lv = Level(1, "Classic_03", "Wooden table", 4, 3, 2)
    lv.floor(-20, 20)
    lv.cannon(-9, CANNON_REST, first=True)
    lv.wood(4.4, 2, 90)
    lv.wood(7.6, 2, 90)
    lv.wood(6, 4 + PLANK_HALF)
    lv.target(6, 4 + 2 * PLANK_HALF)
    levels.append(lv)

    # 3: a wall between the cannon and the crate: arc over it.
    lv = Level(1, "Classic_04", "Over the wall", 4, 3, 2)
    lv.floor(-20, 20)
    lv.cannon(-9, CANNON_REST, first=True)
    lv.metal(0, 2, 90)
    lv.metal(0, 4, 90)
    lv.target(7, 0)
    lv.gem(0, 8.5)
    levels.append(lv)

    # 4: two crates, one low and one high: two shots for three stars.
    lv = Level(1, "Classic_05", "Two at once", 4, 3, 2)
    lv.floor(-20, 20)
    lv.cannon(-9, CANNON_REST, first=True)
    lv.target(3, 0)
    lv.metal(8, 5)
    lv.target(8, 5 + PLANK_HALF)
    levels.append(lv)

    # 5: a crate behind a tall wall; the trampoline in front of the wall springs the figure over.
    lv = Level(1, "Classic_06", "Springboard", 4, 2, 1)
    lv.floor(-20, 20)
    lv.cannon(-9, CANNON_REST, first=True)
    lv.add(TRAMPOLINE, -2, 0.3)
    lv.metal(2, 2, 90)
    lv.metal(2, 4, 90)
    lv.target(7, 0)
    lv.gem(-2, 4)
    levels.append(lv)

    # 6: the crate rides a moving plank.
    lv = Level(1, "Classic_07", "Moving shelf", 4, 3, 2)
    lv.floor(-20, 20)
    lv.cannon(-9, CANNON_REST, first=True)
    shelf = lv.add(DYNAMIC_PLANK, 4, 2, settings={
        "cycleType": YOYO, "speed": 2.0, "path": [{"position": vec(1, 2), "rotation": vec(0, 0, 0)}]})
    crate = lv.target(4, 2 + PLANK_HALF)
    lv.link(shelf, crate)
    lv.target(8, 0)
    levels.append(lv)

    # 7: three crates around a dynamite stick: light it and they all go.
    lv = Level(1, "Classic_08", "Powder keg", 4, 3, 1)
    lv.floor(-20, 20)
    lv.cannon(-9, CANNON_REST, first=True)
    lv.metal(5, 2.5)
    lv.add(DYNAMITE, 5, 2.5 + PLANK_HALF + 0.5, settings={"radius": 5, "power": 25000})
    lv.target(3.5, 2.5 + PLANK_HALF)
    lv.target(6.5, 2.5 + PLANK_HALF)
    lv.target(5, 0)
    levels.append(lv)

    # 8: a fan lifts the figure to the crate high above it.
    lv = Level(1, "Classic_09", "Updraft", 4, 3, 2)
    lv.floor(-20, 20)
    lv.cannon(-9, CANNON_REST, first=True)
    lv.add(FAN, 4, 0.5, settings={"activeZoneHeight": 8, "force": 240})
    lv.metal(7, 8)
    lv.target(7, 8 + PLANK_HALF)
    lv.target(0, 0)
    lv.gem(4, 6)
    levels.append(lv)

    # 9: the crate sits in a cage on a shelf; either button, on the cage's roof or below the shelf, opens it.
    lv = Level(1, "Classic_10", "Locked up", 4, 3, 2)
    lv.floor(-20, 20)
    lv.cannon(-9, CANNON_REST, first=True)
    caged_crate(lv, 7, YELLOW)
    levels.append(lv)

    # 10: a turning wheel guards the crate on its ledge.
    lv = Level(1, "Classic_11", "Mill", 4, 2, 1)
    lv.floor(-20, 20)
    lv.cannon(-9, CANNON_REST, first=True)
    lv.add(WHEEL, 2, 4.5, settings={"rotationSpeed": 40})
    lv.metal(8, 3.5)
    lv.target(8, 3.5 + PLANK_HALF)
    levels.append(lv)

    # 11: two crates between two walls; the portal over the cannon opens over them.
    lv = Level(1, "Classic_12", "Through the looking glass", 5, 4, 3)
    lv.floor(-20, 20)
    lv.cannon(-9, CANNON_REST, first=True)
    entry = lv.add(PORTAL, -5, 8, settings={"linkColor": PURPLE})
    exit_ = lv.add(PORTAL, 7, 7, settings={"linkColor": PURPLE})
    lv.link(entry, exit_)
    lv.link(exit_, entry)
    lv.metal(3, 2, 90)
    lv.metal(11, 2, 90)
    lv.target(8, 0)
    lv.target(6, 0)
    levels.append(lv)

    # 12: a crate on the edge over a pit, a tube at the bottom carries it off the world.
    lv = Level(1, "Classic_13", "Over the edge", 5, 2, 1)
    lv.floor(-20, 6)
    lv.floor(12, 20)
    lv.cannon(-9, CANNON_REST, first=True)
    lv.metal(6, 4)
    lv.target(6.5, 4 + PLANK_HALF, restricted=True)
    lv.target(5, 4 + PLANK_HALF, restricted=True)
    lv.add(TUBE, 9, -1, settings={"location": 1})
    lv.target(14, 0)
    levels.append(lv)
    return levels


# Multi-cannon ----------------------------------------------------------------------------------------------

def multicannon_levels():
    levels = []
    left = (-14, 6, -1.5, 9)

    # 0: land in the second cannon, which sees the crates. A roof over the first cannon keeps its arcs low and
    # a wall past the second cannon stops the flat ones, so only the second cannon's high arc reaches them.
    lv = Level(2, "MultiCannon_01", "Hand-off", 5, 4, 3)
    lv.floor(-20, 40)
    lv.cannon(-10, CANNON_REST, left, first=True)
    for x in (-12, -8, -4, -2):
        lv.metal(x, 5.5)
    lv.metal(2, 2.5)
    lv.cannon(2, 2.5 + PLANK_HALF + CANNON_REST, (-2, 24, -1.5, 12))
    for y in (2, 6, 7):
        lv.metal(9, y, 90)
    lv.target(16, 0)
    lv.target(20, 0)
    levels.append(lv)

    # 1: the switch turns the fan on; the fan lifts the figure to the high cannon.
    lv = Level(2, "MultiCannon_02", "Switchback", 5, 4, 3)
    lv.floor(-20, 40)
    lv.cannon(-10, CANNON_REST, left, first=True)
    switch = lv.add(SWITCH, -3, 0, settings={"messageType": SWITCH_ACTIVITY, "linkColor": GREEN})
    fan = lv.add(FAN, 2, 0.5, settings={"activeZoneHeight": 8, "force": 240}, active=False)
    lv.link(switch, fan)
    lv.metal(6, 7)
    lv.cannon(6, 7 + PLANK_HALF + CANNON_REST, (2, 28, -1.5, 13))
    lv.target(20, 0)
    lv.target(24, 0)
    lv.gem(2, 5)
    levels.append(lv)

    # 2: three cannons in a row, up a cliff.
    lv = Level(2, "MultiCannon_03", "Relay", 5, 4, 3)
    lv.floor(-20, 60)
    lv.cannon(-10, CANNON_REST, left, first=True)
    lv.metal(4, 3)
    lv.cannon(4, 3 + PLANK_HALF + CANNON_REST, (-2, 22, -1.5, 12))
    lv.metal(18, 6)
    lv.cannon(18, 6 + PLANK_HALF + CANNON_REST, (12, 40, -1.5, 13))
    lv.target(32, 0)
    lv.metal(36, 4)
    lv.target(36, 4 + PLANK_HALF)
    levels.append(lv)

    # 3: the second cannon faces back to the left, where a dynamite stick sits between the crates behind a
    # wall; a roof over the first cannon keeps its arcs too low to clear the wall.
    lv = Level(2, "MultiCannon_04", "About turn", 5, 4, 3)
    lv.floor(-30, 20)
    lv.cannon(-4, CANNON_REST, (-20, 12, -1.5, 10), first=True)
    lv.metal(-6, 3.6)
    lv.metal(-9, 2, 90)
    lv.metal(9, 3)
    lv.cannon(9, 3 + PLANK_HALF + CANNON_REST, (-20, 12, -1.5, 10), flipped=True)
    lv.target(-14, 0)
    lv.add(DYNAMITE, -15.5, 0.5, settings={"radius": 4, "power": 25000})
    lv.target(-17, 0)
    levels.append(lv)

    # 4: a caged crate far off; the second cannon sees the buttons that free it.
    lv = Level(2, "MultiCannon_05", "Jailbreak", 4, 3, 2)
    lv.floor(-20, 40)
    lv.cannon(-10, CANNON_REST, left, first=True)
    lv.metal(3, 2)
    lv.cannon(3, 2 + PLANK_HALF + CANNON_REST, (0, 28, -1.5, 10))
    caged_crate(lv, 22, RED)
    lv.gem(14, 6)
    levels.append(lv)

    # 5: wooden towers and a dynamite stick past the second cannon.
    lv = Level(2, "MultiCannon_06", "Demolition", 5, 4, 2)
    lv.floor(-20, 40)
    lv.cannon(-10, CANNON_REST, left, first=True)
    lv.metal(2, 3)
    lv.cannon(2, 3 + PLANK_HALF + CANNON_REST, (0, 28, -1.5, 11))
    lv.wood(16.4, 2, 90)
    lv.wood(19.6, 2, 90)
    lv.wood(18, 4 + PLANK_HALF)
    lv.target(18, 4 + 2 * PLANK_HALF)
    lv.add(DYNAMITE, 18, 0.5, settings={"radius": 4, "power": 25000})
    lv.target(25, 0)
    lv.gem(10, 8)
    levels.append(lv)
    return levels


# Ricochet --------------------------------------------------------------------------------------------------

def room(lv, x0, x1, top):
    """Floor, walls and ceiling: the ricochet figure bounces inside."""
    lv.floor(x0 - 1, x1 + 1)
    lv.add(FLOOR, x0 - 0.5, 0, settings={"scale": vec(1, top, 1.2)})
    lv.add(FLOOR, x1 + 0.5, 0, settings={"scale": vec(1, top, 1.2)})
    lv.add(FLOOR, (x0 + x1) / 2, top, settings={"scale": vec(x1 - x0 + 2, 1, 1.2)})


def ricochet_levels():
    levels = []

    # 0: straight at the crate.
    lv = Level(3, "Ricochet_01", "Straight line", 3, 2, 1)
    room(lv, -13, 13, 13)
    lv.cannon(-9, CANNON_REST, first=True, kind=RICOCHET_CANNON)
    lv.target(6, 0, tutorial=RICOCHET_SHOOTING_TUTORIAL)
    lv.add(MARKER, 6, CRATE_REST, settings={"type": 1})
    levels.append(lv)

    # 1: the button starts the lift that brings the crate down into view of the cannon.
    lv = Level(3, "Ricochet_02", "Lift", 5, 4, 2)
    room(lv, -13, 13, 13)
    lv.cannon(-9, CANNON_REST, first=True, kind=RICOCHET_CANNON)
    button = lv.button(10, 0, ACTIVATE, GREEN)
    lift = lv.add(DYNAMIC_PLANK, 4, 10, active=False, settings={
        "cycleType": YOYO, "speed": 2.5, "path": [{"position": vec(4, 3), "rotation": vec(0, 0, 0)}]})
    crate = lv.target(4, 10 + PLANK_HALF)
    lv.link(lift, crate)
    lv.link(button, lift)
    lv.metal(-2, 4, 90)
    lv.target(-5, 0, restricted=True)
    levels.append(lv)

    # 2: two crates on shelves left and right of the cannon.
    lv = Level(3, "Ricochet_03", "Both sides", 4, 3, 2)
    room(lv, -13, 13, 13)
    lv.cannon(0, CANNON_REST, first=True, kind=RICOCHET_CANNON)
    lv.metal(-9, 6)
    lv.target(-9, 6 + PLANK_HALF)
    lv.metal(9, 8)
    lv.target(9, 8 + PLANK_HALF)
    lv.gem(0, 9)
    levels.append(lv)

    # 3: two crates; the portals join the top left corner of the room to the top right.
    lv = Level(3, "Ricochet_04", "Wormhole", 4, 3, 2)
    room(lv, -13, 13, 13)
    lv.cannon(-9, CANNON_REST, first=True, kind=RICOCHET_CANNON)
    entry = lv.add(PORTAL, -4, 9, settings={"linkColor": YELLOW})
    exit_ = lv.add(PORTAL, 9, 9, settings={"linkColor": YELLOW})
    lv.link(entry, exit_)
    lv.link(exit_, entry)
    lv.target(8, 0)
    lv.target(11, 0)
    levels.append(lv)

    # 4: a wheel turns high between the cannon and the crates.
    lv = Level(3, "Ricochet_05", "Spinner", 4, 3, 2)
    room(lv, -13, 13, 13)
    lv.cannon(-9, CANNON_REST, first=True, kind=RICOCHET_CANNON)
    lv.add(WHEEL, 2, 10, settings={"rotationSpeed": 30})
    lv.metal(8, 5)
    lv.target(8, 5 + PLANK_HALF)
    lv.target(10, 0)
    levels.append(lv)

    # 5: a wall in the way: bounce off the ceiling.
    lv = Level(3, "Ricochet_06", "Bank shot", 3, 2, 1)
    room(lv, -13, 13, 13)
    lv.cannon(-9, CANNON_REST, first=True, kind=RICOCHET_CANNON)
    lv.metal(0, 2, 90)
    lv.target(7, 0)
    levels.append(lv)
    return levels


# Bonus -----------------------------------------------------------------------------------------------------

def arc(lv, x0, y0, x1, y1, height, count):
    """Gems along a parabola from (x0, y0) to (x1, y1) peaking `height` above the higher end."""
    for i in range(count):
        t = (i + 1) / (count + 1)
        x = x0 + (x1 - x0) * t
        y = y0 + (y1 - y0) * t + 4 * height * t * (1 - t)
        lv.gem(x, y)


def bonus_levels():
    levels = []

    lv = Level(4, "BonusBig_01", "Gem rainbow", 6, 5, 4)
    lv.floor(-20, 20)
    lv.cannon(-10, CANNON_REST, first=True)
    arc(lv, -8, 2, 8, 1, 8, 9)
    lv.target(9, 0)
    lv.target(11, 0)
    levels.append(lv)

    lv = Level(4, "BonusBig_02", "Fountain", 6, 5, 4)
    lv.floor(-20, 20)
    lv.cannon(-10, CANNON_REST, first=True)
    lv.add(FAN, 2, 0.5, settings={"activeZoneHeight": 9, "force": 240})
    for y in (3, 5, 7, 9):
        lv.gem(2, y)
    arc(lv, -8, 2, 0, 3, 5, 4)
    lv.metal(9, 5)
    lv.target(9, 5 + PLANK_HALF)
    lv.target(-4, 0)
    levels.append(lv)

    lv = Level(4, "BonusBig_03", "Bouncy castle", 6, 5, 4)
    lv.floor(-20, 20)
    lv.cannon(-10, CANNON_REST, first=True)
    lv.add(TRAMPOLINE, -4, 0.3)
    lv.add(TRAMPOLINE, 1, 0.3)
    arc(lv, -8, 2, -4, 1, 6, 3)
    arc(lv, -4, 1, 1, 1, 5, 4)
    lv.wood(9.4, 2, 90)
    lv.wood(12.6, 2, 90)
    lv.wood(11, 4 + PLANK_HALF)
    lv.target(11, 4 + 2 * PLANK_HALF)
    lv.target(8, 0)
    levels.append(lv)

    lv = Level(5, "BonusMedium_01", "Gem row", 5, 4, 3)
    lv.floor(-20, 20)
    lv.cannon(-10, CANNON_REST, first=True)
    arc(lv, -8, 2, 7, 1, 7, 6)
    lv.target(8, 0)
    levels.append(lv)

    lv = Level(5, "BonusMedium_02", "Stairway", 5, 4, 3)
    lv.floor(-20, 20)
    lv.cannon(-10, CANNON_REST, first=True)
    for i, (x, y) in enumerate(((-2, 2), (2, 4), (6, 6))):
        lv.metal(x, y)
        lv.gem(x, y + 1.5)
    lv.gem(10, 9)
    lv.target(6, 6 + PLANK_HALF)
    lv.target(11, 0)
    levels.append(lv)

    lv = Level(5, "BonusMedium_03", "Gem cage", 5, 4, 3)
    lv.floor(-20, 20)
    lv.cannon(-10, CANNON_REST, first=True)
    switch = lv.add(SWITCH, 0, 0, settings={"messageType": SWITCH_ACTIVITY, "linkColor": RED})
    plank = lv.add(DYNAMIC_PLANK, 7, 2, active=False, settings={
        "cycleType": CIRCLE, "speed": 2.0,
        "path": [{"position": vec(10, 5), "rotation": vec(0, 0, 0)},
                 {"position": vec(7, 8), "rotation": vec(0, 0, 0)},
                 {"position": vec(4, 5), "rotation": vec(0, 0, 0)}]})
    crate = lv.target(7, 2 + PLANK_HALF)
    lv.link(plank, crate)
    lv.link(switch, plank)
    arc(lv, -8, 2, 7, 4, 6, 5)
    lv.target(12, 0)
    levels.append(lv)
    return levels


def all_levels():
    return classic_levels() + multicannon_levels() + ricochet_levels() + bonus_levels()


def render():
    files = {}
    position = {}
    for lv in all_levels():
        order = position.get(lv.mode, 0) + 1
        position[lv.mode] = order
        files[f"Headers/{lv.name}.json"] = lv.header(order)
        files[f"Bodies/{lv.name}.json"] = lv.body()
    return {path: json.dumps(data, indent=2) + "\n" for path, data in files.items()}


# Difficulty -----------------------------------------------------------------------------------------------

DIFFICULTY = pathlib.Path(__file__).resolve().parent.parent / "docs" / "difficulty.md"
MODE_NAMES = {1: "Classic", 2: "MultiCannon", 3: "Ricochet", 4: "BonusBig", 5: "BonusMedium"}
# The aims of the measure: the centres of a 6 x 4 grid over the screen, row by row from the bottom left, as
# shares of the screen (x from the left, y from the bottom). Each is the first shot; the autoplayer plays on.
GRID_COLUMNS, GRID_ROWS = 6, 4
GRID = [((i + 0.5) / GRID_COLUMNS, (j + 0.5) / GRID_ROWS) for j in range(GRID_ROWS) for i in range(GRID_COLUMNS)]


def aims_argument(aim):
    return f"{aim[0]:.4g},{aim[1]:.4g}"


def play(binary, mode, index, aim):
    """One run from `aim`: '3', '2' or '1' for a win with that many stars, '0' for a loss, '-' when the
    cannon refused the touch (no shot), '!' when the run failed."""
    with tempfile.TemporaryDirectory(prefix="levelgen_") as data:
        run = subprocess.run([binary, "--headless", "--data", data, "--level", f"{MODE_NAMES[mode]}:{index}",
                              "--aims", aims_argument(aim)], capture_output=True, text=True, timeout=600)
    lines = [line for line in run.stdout.splitlines() if line.strip()]
    fields = dict(item.split("=", 1) for item in lines[-1].split() if "=" in item) if lines else {}
    if run.returncode not in (0, 1) or "outcome" not in fields:
        return "!"
    if fields.get("aims_fired") == "0":
        return "-"
    return fields["stars"] if fields["outcome"] == "victory" else "0"


def playable_levels():
    """(mode, index in its mode, level) of every enabled level that records stars: bonus levels do not."""
    position = {}
    for lv in all_levels():
        index = position.get(lv.mode, 0)
        position[lv.mode] = index + 1
        if lv.mode in (1, 2, 3):
            yield lv.mode, index, lv


def measure(binary, names):
    levels = [entry for entry in playable_levels() if not names or entry[2].name in names]
    jobs = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=int(os.environ.get("LEVELGEN_JOBS", "3"))) as pool:
        for mode, index, lv in levels:
            for k, aim in enumerate(GRID):
                jobs[(lv.name, k)] = pool.submit(play, binary, mode, index, aim)
        outcomes = {key: job.result() for key, job in jobs.items()}
    rows = read_difficulty()
    for mode, index, lv in levels:
        rows[lv.name] = (MODE_NAMES[mode], index, "".join(outcomes[(lv.name, k)] for k in range(len(GRID))))
    order = {lv.name: n for n, (_, _, lv) in enumerate(playable_levels())}
    rows = {name: row for name, row in rows.items() if name in order}
    write_difficulty(sorted(rows.items(), key=lambda item: order[item[0]]))
    return 1 if any("!" in row[2] for row in rows.values()) else 0


def fired(outcomes):
    return [int(c) for c in outcomes if c.isdigit()]


def share(outcomes):
    """The share of the grid's aims that fired a shot after which the level is won with three stars."""
    shots = fired(outcomes)
    return shots.count(3) / len(shots) if shots else 0.0


def read_difficulty():
    rows = {}
    if DIFFICULTY.exists():
        for line in DIFFICULTY.read_text(encoding="utf-8").splitlines():
            cells = [c.strip() for c in line.strip().strip("|").split("|")]
            if len(cells) == 6 and cells[2].isdigit():
                rows[cells[0]] = (cells[1], int(cells[2]), cells[5].strip("`"))
    return rows


def write_difficulty(rows):
    out = ["# How hard each level is", "",
           "Written by `python3 scripts/levelgen.py --measure BINARY`; do not edit by hand.", "",
           f"Each level is played from each aim of a {GRID_COLUMNS} x {GRID_ROWS} grid over the screen (the",
           "centres of its cells, as the `--aims` option of the executable takes them, row by row from the bottom",
           "left): the first shot touches that point, the autoplayer plays the rest. A touch the cannon refuses",
           "fires nothing and is left out. *Share* is the share of the aims that fired after which the level is",
           "won with three stars; *stars* the mean stars after them. Per aim: 3, 2, 1 stars won, 0 lost, - no",
           "shot.",
           "`tests/app/DifficultyTest.cpp` holds that the first third of each mode is easier than its last",
           "third, that no level of the last third is won by most aims, and replays a few aims.", "",
           "| level | mode | index | share | stars | per aim |", "|---|---|---|---|---|---|"]
    for name, (mode, index, outcomes) in rows:
        shots = fired(outcomes)
        stars = sum(shots) / len(shots) if shots else 0.0
        out.append(f"| {name} | {mode} | {index} | {share(outcomes):.2f} | {stars:.2f} | `{outcomes}` |")
    DIFFICULTY.write_text("\n".join(out) + "\n", encoding="utf-8")
    print(f"wrote {DIFFICULTY}")


def main(argv):
    if argv and argv[0] == "--measure":
        if len(argv) < 2:
            print("--measure needs the executable", file=sys.stderr)
            return 2
        return measure(str(pathlib.Path(argv[1]).resolve()), set(argv[2:]))
    files = render()
    if "--check" in argv:
        stale = [p for p, text in files.items()
                 if not (ROOT / p).exists() or (ROOT / p).read_text(encoding="utf-8") != text]
        for p in stale:
            print(f"stale: {p}", file=sys.stderr)
        return 1 if stale else 0
    for folder in ("Headers", "Bodies"):
        (ROOT / folder).mkdir(parents=True, exist_ok=True)
        for old in (ROOT / folder).glob("*.json"):
            if f"{folder}/{old.name}" not in files:
                old.unlink()
    for p, text in files.items():
        (ROOT / p).write_text(text, encoding="utf-8")
    print(f"wrote {len(files) // 2} levels to {ROOT}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
