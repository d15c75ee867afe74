/*
 * Draws the interface pictures as layered signed-distance shapes on a Canvas and pairs each sheet
 * with a JSON table saying where its frames lie. Generate runs the sheet builders and the
 * single-picture functions, which append finished entries to one list. An icon painter receives
 * the shared canvas and a Frame that maps its own small coordinate system onto one cell and clips
 * to it. Fills land on top of one another, so the order of calls inside a painter is its layering:
 * shadow, rim, body, then details. The table in Icons() is shared by the sheet and by IconNames,
 * and its order decides the cell an icon gets.
 */
#include "tools/texgen/TextureTable.h"

#include "tools/texgen/Raster.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <functional>

namespace TexGen {

namespace {

using Orvo::Color;

constexpr int Cell = 128;     // pixels of one icon
// The span -1..1 is 112 of the cell's 128 pixels, which leaves 8 pixels on each side. Anything
// beyond about 1.14 units from the centre along x or y is cut off by the clip box.
constexpr float Unit = 56.0f; // pixels per icon unit: an icon spans -1..1 with room for its shadow
constexpr float Pi = 3.14159265358979f;

// Maps icon units to one cell of a sheet. Column 1, row 0 gives the origin at pixel (192, 64) and
// a clip box starting at x = 128, so a shape that reaches too far is cut instead of spilling into
// the neighbouring icon.
Frame IconFrame(int column, int row) {
    Frame f;
    f.cx = column * Cell + Cell * 0.5f;
    f.cy = row * Cell + Cell * 0.5f;
    f.unit = Unit;
    f.clipX = column * Cell;
    f.clipY = row * Cell;
    f.clipW = Cell;
    f.clipH = Cell;
    return f;
}

// ---- the icon styles ----

// A white glyph with a soft shadow: drawn on coloured buttons and tinted by them.
void Glyph(Canvas& c, const Frame& f, const Shape& shape) {
    // Frame y points up, so the negative offset drops the shadow, here by 0.07 * 56, or about 4
    // pixels. It has to be filled before the glyph, which then hides all but its lower fringe.
    c.Fill(f, Move(Grow(shape, 0.02f), {0.0f, -0.07f}), Solid(Hex(0x0B1B3A, 0.32f)), 1.0f, 5.0f);
    c.Fill(f, shape, Vertical(Hex(0xFFFFFF), Hex(0xE4ECF7), 0.8f, -0.8f));
}

// A coloured badge: a dark rim, a body shaded from top to bottom, and a soft ground shadow.
void Badge(Canvas& c, const Frame& f, const Shape& shape, unsigned rim, unsigned top, unsigned bottom) {
    c.Fill(f, Move(Grow(shape, 0.07f), {0.0f, -0.08f}), Solid(Hex(0x0B1B3A, 0.28f)), 1.0f, 5.0f);
    // The rim is the whole shape grown by 0.07, about 4 pixels, and the body then covers its
    // middle. Callers must therefore leave that much room outside the shape they pass, or the rim
    // reaches the clip box.
    c.Fill(f, Grow(shape, 0.07f), Solid(Hex(rim)));
    c.Fill(f, shape, Vertical(Hex(top), Hex(bottom), 0.9f, -0.9f));
}

// A small four-pointed glint.
void Glint(Canvas& c, const Frame& f, V2 at, float size, float opacity = 1.0f) {
    // Eight points at 45 degree steps, starting straight up: even ones are tips at the full size,
    // odd ones are notches at 28% of it. That puts the tips at 90, 180, 270 and 0 degrees.
    std::vector<V2> v;
    for (int i = 0; i < 8; ++i) {
        float a = Pi / 2.0f + i * Pi / 4.0f;
        float r = i % 2 == 0 ? size : size * 0.28f;
        v.push_back({at.x + r * std::cos(a), at.y + r * std::sin(a)});
    }
    c.Fill(f, Polygon(v), Solid(Hex(0xFFFFFF)), opacity);
}

void Gem(Canvas& c, const Frame& f) {
    // Five outline corners; the second row adds two points on the top edge and two on the widest
    // line, y = 0.12. The six facets below share these points and together cover the outline
    // exactly, so moving a point reshapes every facet that uses it without opening a gap.
    const V2 a{-0.5f, 0.55f}, b{0.5f, 0.55f}, cR{0.86f, 0.12f}, d{0.0f, -0.84f}, e{-0.86f, 0.12f};
    const V2 tl{-0.2f, 0.55f}, tr{0.2f, 0.55f}, gl{-0.34f, 0.12f}, gr{0.34f, 0.12f};
    Shape whole = Polygon({a, b, cR, d, e});
    c.Fill(f, Move(Grow(whole, 0.08f), {0.0f, -0.08f}), Solid(Hex(0x0B1B3A, 0.28f)), 1.0f, 5.0f);
    c.Fill(f, Grow(whole, 0.08f), Solid(Hex(0x0C4E9C)));
    // Facets, lit from the upper left.
    c.Fill(f, Polygon({tl, tr, gr, gl}), Vertical(Hex(0xC8F8FF), Hex(0x8CE9FF), 0.55f, 0.12f));
    c.Fill(f, Polygon({a, tl, gl, e}), Vertical(Hex(0x9DEEFF), Hex(0x5FD5FF), 0.55f, 0.12f));
    c.Fill(f, Polygon({tr, b, cR, gr}), Vertical(Hex(0x55C8FF), Hex(0x2FA8F5), 0.55f, 0.12f));
    c.Fill(f, Polygon({e, gl, d}), Vertical(Hex(0x3DB7FA), Hex(0x1E86E8), 0.12f, -0.84f));
    c.Fill(f, Polygon({gl, gr, d}), Vertical(Hex(0x5ACBFF), Hex(0x2A9AF0), 0.12f, -0.84f));
    c.Fill(f, Polygon({gr, cR, d}), Vertical(Hex(0x1F8CEB), Hex(0x1565C8), 0.12f, -0.84f));
    c.Fill(f, Capsule({-0.12f, 0.44f}, {0.1f, 0.44f}, 0.035f), Solid(Hex(0xFFFFFF)), 0.8f);
    Glint(c, f, {-0.5f, 0.32f}, 0.22f);
}

void StarIcon(Canvas& c, const Frame& f, bool lit) {
    // Both states share these two outlines and differ in colours and the glint, so switching
    // between the lit and the empty star does not shift or resize it.
    Shape star = Grow(Polygon(StarPoints(5, 0.8f, 0.36f, {0.0f, -0.04f})), 0.06f);
    Shape inner = Grow(Polygon(StarPoints(5, 0.5f, 0.22f, {0.0f, 0.0f})), 0.04f);
    if (lit) {
        Badge(c, f, star, 0xC25E00, 0xFFE45C, 0xFFA412);
        c.Fill(f, inner, Vertical(Hex(0xFFF6B8), Hex(0xFFCF3A), 0.5f, -0.4f), 0.9f);
        Glint(c, f, {-0.3f, 0.34f}, 0.16f, 0.9f);
    } else {
        Badge(c, f, star, 0x6E7885, 0xC9D0D9, 0xA2ABB7);
        c.Fill(f, inner, Vertical(Hex(0xE4E9EF), Hex(0xBEC6D0), 0.5f, -0.4f), 0.9f);
    }
}

void Coin(Canvas& c, const Frame& f) {
    Badge(c, f, Circle({0, 0}, 0.8f), 0xB5620A, 0xFFD84A, 0xF29A05);
    // A band from radius 0.555 to 0.645, engraved inside the coin's edge at 0.8.
    c.Fill(f, Outline(Circle({0, 0}, 0.6f), 0.045f), Solid(Hex(0xD98200)));
    Shape star = Grow(Polygon(StarPoints(5, 0.36f, 0.16f, {0.0f, -0.02f})), 0.03f);
    // The same star in a darker colour, 0.04 lower and filled first, shows as a thin edge under
    // the bright one and makes it look raised.
    c.Fill(f, Move(star, {0.0f, -0.04f}), Solid(Hex(0xC97300)));
    c.Fill(f, star, Vertical(Hex(0xFFF2A6), Hex(0xFFD23D), 0.4f, -0.4f));
    // The highlight runs from 93 to 157 degrees, the upper left of the coin.
    c.Fill(f, Arc({0, 0}, 0.7f, 0.035f, 125.0f, 32.0f), Solid(Hex(0xFFFFFF)), 0.75f);
}

void Lock(Canvas& c, const Frame& f) {
    // A half ring from 0 to 180 degrees with a straight leg under each end. The legs run down to y
    // = -0.05 while the body's top is at 0.08, so the body, drawn later, hides their round ends.
    Shape shackle = Union(Arc({0.0f, 0.22f}, 0.34f, 0.1f, 90.0f, 90.0f),
                          Union(Capsule({-0.34f, 0.22f}, {-0.34f, -0.05f}, 0.1f),
                                Capsule({0.34f, 0.22f}, {0.34f, -0.05f}, 0.1f)));
    Shape body = RoundBox({0.0f, -0.36f}, {0.6f, 0.44f}, 0.14f);
    c.Fill(f, Move(Grow(Union(shackle, body), 0.07f), {0.0f, -0.08f}), Solid(Hex(0x0B1B3A, 0.28f)), 1.0f,
           5.0f);
    c.Fill(f, Grow(shackle, 0.07f), Solid(Hex(0x4B5563)));
    c.Fill(f, shackle, Vertical(Hex(0xE6EAF0), Hex(0xA9B2BE), 0.6f, 0.0f));
    Badge(c, f, body, 0xA85A00, 0xFFD14A, 0xF09A10);
    // The round part reaches down to -0.38 and the slot begins at -0.31, so they overlap and read
    // as one keyhole.
    Shape hole = Union(Circle({0.0f, -0.26f}, 0.12f), RoundBox({0.0f, -0.47f}, {0.05f, 0.16f}, 0.04f));
    c.Fill(f, hole, Solid(Hex(0x7A3F00)));
    c.Fill(f, Capsule({-0.44f, -0.04f}, {0.3f, -0.04f}, 0.035f), Solid(Hex(0xFFFFFF)), 0.55f);
}

void Gift(Canvas& c, const Frame& f) {
    Shape box = RoundBox({0.0f, -0.4f}, {0.6f, 0.44f}, 0.1f);
    Shape lid = RoundBox({0.0f, 0.12f}, {0.74f, 0.17f}, 0.08f);
    Shape loop = RoundBox({0, 0}, {0.3f, 0.16f}, 0.15f);
    // Each loop is turned while still centred on the origin and only then moved; the other way
    // round, the turn would also swing it away from its place.
    Shape bows =
        Union(Move(Rotate(loop, 28.0f), {-0.24f, 0.46f}), Move(Rotate(loop, -28.0f), {0.24f, 0.46f}));
    Shape all = Union(Union(box, lid), bows);
    c.Fill(f, Move(Grow(all, 0.07f), {0.0f, -0.06f}), Solid(Hex(0x0B1B3A, 0.28f)), 1.0f, 4.0f);
    // One rim for the joined outline, so no dark line appears where the box, lid and bow overlap.
    // The bow is filled next, before the box and lid, so that the lid covers its lower part.
    c.Fill(f, Grow(all, 0.07f), Solid(Hex(0x8E1838)));
    c.Fill(f, bows, Vertical(Hex(0xFFE35A), Hex(0xFFB21E), 0.7f, 0.3f));
    // The loops' insides, so the bow reads as ribbon.
    c.Fill(f, Grow(bows, -0.08f), Solid(Hex(0xD9820A)));
    c.Fill(f, box, Vertical(Hex(0xFF6B86), Hex(0xE63B5C), -0.1f, -0.84f));
    c.Fill(f, lid, Vertical(Hex(0xFF8AA0), Hex(0xF2516F), 0.29f, -0.05f));
    // The ribbon strip spans y from -0.9 to 0.5; intersecting it with the box and lid trims it to
    // their outline, so it can be drawn too long without showing outside the gift.
    c.Fill(f, Intersect(RoundBox({0.0f, -0.2f}, {0.13f, 0.7f}, 0.0f), Union(box, lid)),
           Vertical(Hex(0xFFE35A), Hex(0xFFB21E), 0.3f, -0.84f));
    // The knot, drawn late to cover the ribbon's upper end and the place where the two loops meet.
    c.Fill(f, Circle({0.0f, 0.36f}, 0.13f), Solid(Hex(0xFFC72E)));
    c.Fill(f, Capsule({-0.6f, 0.2f}, {-0.25f, 0.2f}, 0.03f), Solid(Hex(0xFFFFFF)), 0.6f);
}

Shape Arrow(bool right) {
    // The sign mirrors the x coordinates, so both arrows come from one list of points.
    float s = right ? 1.0f : -1.0f;
    std::vector<V2> v = {{-0.62f * s, 0.17f}, {0.08f * s, 0.17f},  {0.08f * s, 0.52f},  {0.66f * s, 0.0f},
                         {0.08f * s, -0.52f}, {0.08f * s, -0.17f}, {-0.62f * s, -0.17f}};
    // Mirroring turns a clockwise outline into a counter-clockwise one; reversing the list gives
    // the left arrow the same winding as the right.
    if (!right)
        std::reverse(v.begin(), v.end());
    return Grow(Polygon(v), 0.07f);
}

Shape Gear() {
    // Each tooth is a box at the top, from y = 0.49 to 0.83, turned about the origin by a multiple
    // of 45 degrees. Its foot lies inside the 0.56 disc, so no gap opens between them. The hole is
    // cut last, through the joined shape.
    Shape gear = Circle({0, 0}, 0.56f);
    for (int i = 0; i < 8; ++i)
        gear = Union(gear, Rotate(RoundBox({0.0f, 0.66f}, {0.15f, 0.17f}, 0.06f), i * 45.0f));
    return Subtract(gear, Circle({0, 0}, 0.24f));
}

Shape Replay() {
    // The arc runs from 100 to 380 degrees, which leaves an 80 degree gap at the upper right for
    // the arrowhead.
    Shape ring = Arc({0.0f, -0.02f}, 0.5f, 0.13f, 240.0f, 140.0f);
    // The arrowhead at the arc's upper end, pointing on round it.
    float end = (240.0f + 140.0f) * Pi / 180.0f;
    // The arc ends at 380 degrees, the same as 20, so this point is about (0.47, 0.15). The centre
    // and radius repeat those of the ring above and must change with them.
    V2 at{0.5f * std::cos(end), -0.02f + 0.5f * std::sin(end)};
    // The tangent points counter-clockwise, on into the gap, and gives the head its tip; the
    // outward direction gives the two base corners, 0.3 either side of a ring that is 0.13 thick
    // each way.
    V2 tangent{-std::sin(end), std::cos(end)}, out{std::cos(end), std::sin(end)};
    Shape head = Grow(Polygon({at + out * 0.3f, at + tangent * 0.34f, at - out * 0.3f}), 0.04f);
    return Union(ring, head);
}

Shape Home() {
    Shape roof = Grow(Polygon({{-0.78f, 0.06f}, {0.0f, 0.76f}, {0.78f, 0.06f}}), 0.06f);
    Shape body = RoundBox({0.0f, -0.34f}, {0.52f, 0.44f}, 0.08f);
    // The door reaches y = -0.8, just below the body's bottom at -0.78, so the cut opens through
    // the lower edge instead of leaving a sill.
    Shape door = RoundBox({0.0f, -0.5f}, {0.15f, 0.3f}, 0.06f);
    return Subtract(Union(roof, body), door);
}

// A cannon on its wheel, the barrel raised `angle` degrees; `s` mirrors it (-1 faces left).
Shape Cannon(V2 at, float size, float angle, float s) {
    // The pivot is the origin: the barrel starts a little behind it and is turned about it before
    // the final Move. All lengths scale with the size. The sign applies to the x offset and to the
    // angle together, since mirroring only one would tilt the barrel the wrong way; the wheel is
    // centred and needs neither.
    Shape barrel =
        Rotate(RoundBox({0.32f * size * s, 0.0f}, {0.42f * size, 0.17f * size}, 0.12f * size), angle * s);
    Shape muzzle =
        Rotate(RoundBox({0.72f * size * s, 0.0f}, {0.08f * size, 0.22f * size}, 0.05f * size), angle * s);
    Shape wheel = Circle({0.0f, -0.2f * size}, 0.3f * size);
    return Move(Union(Union(barrel, muzzle), wheel), at);
}

// The modes' icons: one cannon, two cannons, and a ball bouncing off a wall.
void ModeClassic(Canvas& c, const Frame& f) {
    Badge(c, f, Cannon({-0.25f, -0.02f}, 1.15f, 40.0f, 1.0f), 0x0C3E82, 0x6EC1FF, 0x2F7FE0);
    Badge(c, f, Circle({0.6f, 0.66f}, 0.15f), 0x9A3A00, 0xFFB870, 0xFF7A2E);
}

void ModeMultiCannon(Canvas& c, const Frame& f) {
    Badge(c, f, Cannon({-0.52f, 0.0f}, 0.75f, 50.0f, 1.0f), 0x8A3A00, 0xFFC25A, 0xFF8A1E);
    // Drawn second, so the right cannon lies in front wherever the two badges overlap.
    Badge(c, f, Cannon({0.3f, -0.25f}, 0.75f, 50.0f, 1.0f), 0x8A3A00, 0xFFC25A, 0xFF8A1E);
}

void ModeRicochet(Canvas& c, const Frame& f) {
    Shape wall = RoundBox({0.7f, 0.0f}, {0.1f, 0.8f}, 0.06f);
    // Two strokes share the bend at (0.5, 0.02), and their round ends close the corner. The path
    // reaches x = 0.58, just short of the wall's face at 0.6.
    Shape path = Union(Capsule({-0.75f, -0.65f}, {0.5f, 0.02f}, 0.08f),
                       Capsule({0.5f, 0.02f}, {-0.12f, 0.42f}, 0.08f));
    c.Fill(f, Move(Grow(Union(wall, path), 0.06f), {0.0f, -0.06f}), Solid(Hex(0x0B1B3A, 0.28f)), 1.0f, 4.0f);
    Badge(c, f, wall, 0x3B2A78, 0xB9A6FF, 0x7B5CF0);
    // Filled after the wall so that the bend stays visible over the wall's rim, and before the
    // ball, which hides the path's far end.
    c.Fill(f, path, Solid(Hex(0x2F7FE0)), 0.9f);
    Badge(c, f, Circle({-0.3f, 0.56f}, 0.27f), 0x1E7A3A, 0x7CF0A0, 0x2FC060);
    Glint(c, f, {-0.4f, 0.66f}, 0.1f, 0.9f);
}

// ---- skin portraits: one head per hero skin, for the skins screen's panels ----

void Eyes(Canvas& c, const Frame& f, float y, unsigned colour = 0x1A1A2E) {
    // Two dots placed symmetrically at the given height. They must be filled after the head, and
    // in SkinNinja also after the strip of face they sit in.
    c.Fill(f, Circle({-0.24f, y}, 0.09f), Solid(Hex(colour)));
    c.Fill(f, Circle({0.24f, y}, 0.09f), Solid(Hex(colour)));
}

void SkinClassic(Canvas& c, const Frame& f) {
    Badge(c, f, Circle({0, 0}, 0.76f), 0xA84E00, 0xFFB347, 0xF07C12);
    Eyes(c, f, 0.12f);
    // Facing -90 with 55 degrees either side takes the bottom of a circle, from -145 to -35
    // degrees, which reads as a smile.
    c.Fill(f, Arc({0.0f, -0.02f}, 0.36f, 0.05f, -90.0f, 55.0f), Solid(Hex(0x1A1A2E)));
    Glint(c, f, {-0.42f, 0.44f}, 0.14f, 0.8f);
}

void SkinNinja(Canvas& c, const Frame& f) {
    Badge(c, f, Circle({0, 0}, 0.76f), 0x0B0E16, 0x3A4256, 0x1C2130);
    c.Fill(f, RoundBox({0.0f, 0.1f}, {0.6f, 0.17f}, 0.12f), Solid(Hex(0xF2C79A)));
    Eyes(c, f, 0.1f);
    c.Fill(f, RoundBox({0.0f, 0.44f}, {0.66f, 0.07f}, 0.05f), Solid(Hex(0xD8342C)));
    c.Fill(f, Capsule({0.62f, 0.44f}, {0.86f, 0.22f}, 0.06f), Solid(Hex(0xD8342C)));
}

void SkinPirate(Canvas& c, const Frame& f) {
    Badge(c, f, Circle({0, 0}, 0.76f), 0xA86B3C, 0xF6D2A8, 0xE2AE78);
    // The scarf is a disc of radius 0.83, the head's 0.76 plus the badge's 0.07 rim, so it hides
    // the rim as well. The box keeps the part above y = 0.28.
    c.Fill(f, Intersect(Circle({0, 0}, 0.83f), RoundBox({0.0f, 0.62f}, {0.9f, 0.34f}, 0.0f)),
           Vertical(Hex(0xF0463C), Hex(0xB8231C), 0.9f, 0.3f));
    // The strap passes through the patch's centre: at x = 0.24 its height is about 0.08. Moving
    // the patch means moving the strap with it.
    c.Fill(f, Capsule({-0.66f, 0.32f}, {0.62f, -0.02f}, 0.035f), Solid(Hex(0x1A1A2E)));
    c.Fill(f, Circle({0.24f, 0.08f}, 0.15f), Solid(Hex(0x1A1A2E)));
    c.Fill(f, Circle({-0.24f, 0.08f}, 0.09f), Solid(Hex(0x1A1A2E)));
    c.Fill(f, Arc({0.0f, -0.1f}, 0.3f, 0.045f, -90.0f, 45.0f), Solid(Hex(0x6B3A1E)));
}

void SkinRobot(Canvas& c, const Frame& f) {
    // The antenna comes before the head. Its round foot reaches down to y = 0.55, below the top of
    // the head's rim at 0.61, so the head covers the joint.
    c.Fill(f, Capsule({0.0f, 0.6f}, {0.0f, 0.82f}, 0.05f), Solid(Hex(0x3C5A78)));
    c.Fill(f, Circle({0.0f, 0.86f}, 0.1f), Solid(Hex(0xFF5A4A)));
    Badge(c, f, RoundBox({0.0f, -0.04f}, {0.66f, 0.58f}, 0.16f), 0x2C4560, 0xB4D4F0, 0x5F8DB8);
    c.Fill(f, RoundBox({-0.26f, 0.12f}, {0.13f, 0.11f}, 0.03f), Solid(Hex(0xFFE45C)));
    c.Fill(f, RoundBox({0.26f, 0.12f}, {0.13f, 0.11f}, 0.03f), Solid(Hex(0xFFE45C)));
    c.Fill(f, RoundBox({0.0f, -0.3f}, {0.34f, 0.06f}, 0.03f), Solid(Hex(0x2C4560)));
}

void SkinAstronaut(Canvas& c, const Frame& f) {
    Badge(c, f, Circle({0, 0}, 0.78f), 0x7A8698, 0xFFFFFF, 0xCDD5E0);
    Shape visor = RoundBox({0.0f, 0.04f}, {0.5f, 0.36f}, 0.3f);
    c.Fill(f, Grow(visor, 0.05f), Solid(Hex(0x8A96A6)));
    c.Fill(f, visor, Vertical(Hex(0x3F7BD0), Hex(0x132A54), 0.4f, -0.3f));
    c.Fill(f, Arc({0.0f, 0.04f}, 0.3f, 0.04f, 130.0f, 28.0f), Solid(Hex(0xFFFFFF)), 0.8f);
    Glint(c, f, {0.26f, -0.12f}, 0.1f, 0.9f);
}

void SkinKnight(Canvas& c, const Frame& f) {
    // The plume starts inside the helmet's outline and is filled first, so the helmet hides its
    // root.
    c.Fill(f, Capsule({0.0f, 0.62f}, {-0.3f, 0.86f}, 0.1f), Solid(Hex(0xD8342C)));
    Badge(c, f, RoundBox({0.0f, -0.02f}, {0.58f, 0.68f}, 0.42f), 0x4A525D, 0xE4E9EF, 0x8E98A4);
    c.Fill(f, RoundBox({0.0f, 0.12f}, {0.46f, 0.07f}, 0.04f), Solid(Hex(0x1A1A2E)));
    c.Fill(f, RoundBox({0.0f, -0.28f}, {0.04f, 0.22f}, 0.02f), Solid(Hex(0x5B6470)));
    Glint(c, f, {-0.32f, 0.4f}, 0.12f, 0.8f);
}

using IconDraw = std::function<void(Canvas&, const Frame&)>;

// One entry of the icon table: the name becomes the frame's name in the JSON, and the function
// paints the icon into whatever cell the frame describes.
struct IconSpec {
    const char* name;
    IconDraw draw;
};

// Built on the first call and kept for the whole run. Position is meaning here: entry 6,
// ArrowLeft, goes to column 2, row 1. Inserting an entry moves all later icons to other cells,
// while appending leaves the earlier cells where they are.
const std::vector<IconSpec>& Icons() {
    static const std::vector<IconSpec> icons = {
        {"Gem", Gem},
        {"Star", [](Canvas& c, const Frame& f) { StarIcon(c, f, true); }},
        {"StarEmpty", [](Canvas& c, const Frame& f) { StarIcon(c, f, false); }},
        {"Coin", Coin},
        {"Lock", Lock},
        {"Gift", Gift},
        {"ArrowLeft", [](Canvas& c, const Frame& f) { Glyph(c, f, Arrow(false)); }},
        {"ArrowRight", [](Canvas& c, const Frame& f) { Glyph(c, f, Arrow(true)); }},
        {"Close",
         [](Canvas& c, const Frame& f) {
             Glyph(c, f,
                   Union(Capsule({-0.5f, -0.5f}, {0.5f, 0.5f}, 0.16f),
                         Capsule({-0.5f, 0.5f}, {0.5f, -0.5f}, 0.16f)));
         }},
        {"Pause",
         [](Canvas& c, const Frame& f) {
             Glyph(c, f,
                   Union(RoundBox({-0.27f, 0}, {0.15f, 0.6f}, 0.1f),
                         RoundBox({0.27f, 0}, {0.15f, 0.6f}, 0.1f)));
         }},
        {"Play",
         [](Canvas& c, const Frame& f) {
             // The triangle reaches further right than left because its centre of mass, at x of
             // about -0.03, is what sits near the middle.
             Glyph(c, f, Grow(Polygon({{-0.36f, 0.56f}, {0.62f, 0.0f}, {-0.36f, -0.56f}}), 0.1f));
         }},
        {"Replay", [](Canvas& c, const Frame& f) { Glyph(c, f, Replay()); }},
        {"Home", [](Canvas& c, const Frame& f) { Glyph(c, f, Home()); }},
        {"Settings", [](Canvas& c, const Frame& f) { Glyph(c, f, Gear()); }},
        {"Check",
         [](Canvas& c, const Frame& f) {
             // Both strokes share the corner (-0.17, -0.4), and their round ends make the joint
             // smooth.
             Glyph(c, f,
                   Union(Capsule({-0.55f, 0.02f}, {-0.17f, -0.4f}, 0.15f),
                         Capsule({-0.17f, -0.4f}, {0.6f, 0.48f}, 0.15f)));
         }},
        {"Plus",
         [](Canvas& c, const Frame& f) {
             Glyph(c, f,
                   Union(Capsule({-0.55f, 0}, {0.55f, 0}, 0.16f), Capsule({0, -0.55f}, {0, 0.55f}, 0.16f)));
         }},
        {"ModeClassic", ModeClassic},
        {"ModeMultiCannon", ModeMultiCannon},
        {"ModeRicochet", ModeRicochet},
        {"SkinClassic", SkinClassic},
        {"SkinNinja", SkinNinja},
        {"SkinPirate", SkinPirate},
        {"SkinRobot", SkinRobot},
        {"SkinAstronaut", SkinAstronaut},
        {"SkinKnight", SkinKnight},
    };
    return icons;
}

// ---- frame tables ----

struct SheetFrame {
    // Filled by position in brace lists, so the member order matters: the four borders are left,
    // bottom, right, top. Leaving them out means zero, a frame without slicing.
    std::string name;
    int x, y, width, height; // pixels from the picture's top-left
    int left = 0, bottom = 0, right = 0, top = 0;
};

std::string FrameTable(const std::string& texture, int pictureHeight, const std::vector<SheetFrame>& frames) {
    // The ordered variant writes keys in the order they are inserted, so the table's layout
    // follows the code.
    nlohmann::ordered_json table;
    table["texture"] = texture;
    table["pixelsPerUnit"] = 100;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const SheetFrame& f : frames) {
        // The rows are flipped here: in the 256-pixel panel picture, BarBack at y = 160 with
        // height 48 gets y = 256 - 160 - 48 = 48. The height passed in must be that of the picture
        // the frames were drawn on, or every rectangle shifts.
        nlohmann::ordered_json entry;
        entry["name"] = f.name;
        // Sprites count rows from the bottom.
        entry["rect"] = {
            {"x", f.x}, {"y", pictureHeight - f.y - f.height}, {"width", f.width}, {"height", f.height}};
        // A border is written as soon as one side is non-zero; frames such as Circle and Ring get
        // no such key.
        if (f.left || f.bottom || f.right || f.top)
            entry["border"] = {{"left", f.left}, {"bottom", f.bottom}, {"right", f.right}, {"top", f.top}};
        list.push_back(std::move(entry));
    }
    table["frames"] = std::move(list);
    return table.dump(2) + "\n";
}

void IconSheet(std::vector<TextureFile>& out) {
    // Rounds up to whole rows: 25 icons give (25 + 3) / 4 = 7 rows, a picture of 512 by 896 with
    // three empty cells at the end. A new row also changes the bottom-up y of every frame, so the
    // picture and its table belong together.
    const int columns = 4, rows = (static_cast<int>(Icons().size()) + columns - 1) / columns;
    Canvas canvas(columns * Cell, rows * Cell);
    std::vector<SheetFrame> frames;
    for (size_t i = 0; i < Icons().size(); ++i) {
        int column = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        Icons()[i].draw(canvas, IconFrame(column, row));
        frames.push_back({Icons()[i].name, column * Cell, row * Cell, Cell, Cell});
    }
    out.push_back(
        {"Icons.png", "inline icons of labels and the icons of buttons and counters", canvas.ToImage(), ""});
    // Picture entries carry an image and no text; table entries leave the image at its default and
    // carry the JSON as text.
    out.push_back({"IconsSheet.json",
                   "the icon sheet's frames, by name",
                   {},
                   FrameTable("textures/Icons", rows * Cell, frames)});
}

// A frame in pixels with its origin at the centre of a box of the picture.
Frame PixelFrame(int x, int y, int width, int height) {
    // Shapes drawn with this frame are measured in pixels, y up: in a 128 by 128 box the edges lie
    // at -64 and 64.
    Frame f;
    f.cx = x + width * 0.5f;
    f.cy = y + height * 0.5f;
    f.unit = 1.0f;
    f.clipX = x;
    f.clipY = y;
    f.clipW = width;
    f.clipH = height;
    return f;
}

void PanelSheet(std::vector<TextureFile>& out) {
    // The layout is set by hand: each box is given once to PixelFrame and again in the frame list,
    // and the two must agree. Boxes must not overlap, since the clip box only keeps a drawing
    // inside its own.
    Canvas c(512, 256);
    std::vector<SheetFrame> frames;

    // A rounded panel, white so its image colour tints it, with a faint inner rim.
    {
        Frame f = PixelFrame(0, 0, 128, 128);
        // Leaves 4 clear pixels around the panel. Margin plus corner radius is 34, so the curves
        // lie wholly within the 40-pixel borders and are not stretched.
        Shape panel = RoundBox({0, 0}, {60, 60}, 30);
        c.Fill(f, panel, Vertical(Hex(0xFFFFFF), Hex(0xEEF2F8), 60, -60));
        c.Fill(f, Outline(Grow(panel, -3.0f), 1.0f), Solid(Hex(0xD6DDE8)), 0.8f);
        frames.push_back({"Panel", 0, 0, 128, 128, 40, 40, 40, 40});
    }
    // A button: a face over a darker lip at its bottom edge.
    {
        Frame f = PixelFrame(128, 0, 128, 128);
        // Lip and face share their top at y = 56, but the lip ends at -58 and the face at -46, so
        // 12 pixels of lip show below it.
        c.Fill(f, RoundBox({0, -1}, {58, 57}, 30), Solid(Hex(0xB9C3D1)));
        Shape face = RoundBox({0, 5}, {58, 51}, 28);
        c.Fill(f, face, Vertical(Hex(0xFFFFFF), Hex(0xE7ECF3), 56, -46));
        c.Fill(f, Intersect(Outline(Grow(face, -4.0f), 1.5f), RoundBox({0, 40}, {64, 20}, 0)),
               Solid(Hex(0xFFFFFF)), 0.9f);
        frames.push_back({"Button", 128, 0, 128, 128, 40, 44, 40, 36});
    }
    // A rounded frame: an outline only, for a selection ring.
    {
        Frame f = PixelFrame(256, 0, 128, 128);
        c.Fill(f, Outline(RoundBox({0, 0}, {56, 56}, 28), 4.0f), Solid(Hex(0xFFFFFF)));
        frames.push_back({"Frame", 256, 0, 128, 128, 40, 40, 40, 40});
    }
    // A disc and a ring, for radial fills (timers) and their track.
    {
        Frame f = PixelFrame(384, 0, 128, 128);
        c.Fill(f, Circle({0, 0}, 62), Solid(Hex(0xFFFFFF)));
        frames.push_back({"Circle", 384, 0, 128, 128});
        Frame g = PixelFrame(384, 128, 128, 128);
        // The band runs from radius 46 to 62, so its outer edge matches the disc of Circle and the
        // two line up when stacked.
        c.Fill(g, Outline(Circle({0, 0}, 54), 8.0f), Solid(Hex(0xFFFFFF)));
        frames.push_back({"Ring", 384, 128, 128, 128});
    }
    // A progress bar's track (shaded inside) and its fill (glossy), both pills.
    {
        Frame f = PixelFrame(0, 160, 128, 48);
        // A radius equal to half the height makes the ends full half circles. The top and bottom
        // borders of 24 add up to the full 48 pixels, which leaves no middle rows to stretch; the
        // side borders of 26 hold the 2-pixel margin and the 22-pixel ends.
        Shape pill = RoundBox({0, 0}, {62, 22}, 22);
        c.Fill(f, pill, Vertical(Hex(0xC9D0DA), Hex(0xFFFFFF), 22, -22));
        frames.push_back({"BarBack", 0, 160, 128, 48, 26, 24, 26, 24});
        Frame g = PixelFrame(128, 160, 128, 48);
        // Two pixels slimmer than the track above and below, so the track shows around it.
        Shape fill = RoundBox({0, 0}, {62, 20}, 20);
        c.Fill(g, fill, Vertical(Hex(0xFFFFFF), Hex(0xDCE3EC), 20, -20));
        c.Fill(g, Capsule({-48, 9}, {48, 9}, 5), Solid(Hex(0xFFFFFF)), 0.85f);
        frames.push_back({"BarFill", 128, 160, 128, 48, 26, 24, 26, 24});
    }
    // A soft round shadow to lay under popups.
    {
        Frame f = PixelFrame(256, 128, 128, 128);
        // The box stops 24 pixels short of the cell's edges to give the wide soft edge room before
        // the clip box.
        c.Fill(f, RoundBox({0, 0}, {40, 40}, 28), Solid(Hex(0x000000, 0.5f)), 1.0f, 44.0f);
        frames.push_back({"Shadow", 256, 128, 128, 128, 56, 56, 56, 56});
    }
    out.push_back({"Panels.png", "nine-sliced panels, buttons, bars and radial-fill discs", c.ToImage(), ""});
    out.push_back({"PanelsSheet.json",
                   "the panel sheet's frames with their slice borders",
                   {},
                   FrameTable("textures/Panels", 256, frames)});
}

// The level HUD's own pictures, 128 pixels each: the hero's head that counts the shots left, the crosshair
// under the finger (white, tinted by its image) and the tutorial's pointing hand.
void HudSheet(std::vector<TextureFile>& out) {
    Canvas c(3 * Cell, Cell);
    std::vector<SheetFrame> frames;
    {
        Frame f = IconFrame(0, 0);
        Shape head = Circle({0.0f, 0.0f}, 0.74f);
        Badge(c, f, head, 0xA2420A, 0xFFB85C, 0xF2761A);
        // Cheeks and a shine, so the round reads as a face.
        c.Fill(f, Circle({-0.46f, -0.2f}, 0.13f), Solid(Hex(0xFF8A5C)), 0.7f);
        c.Fill(f, Circle({0.46f, -0.2f}, 0.13f), Solid(Hex(0xFF8A5C)), 0.7f);
        c.Fill(f, Arc({0.0f, 0.0f}, 0.6f, 0.05f, 130.0f, 28.0f), Solid(Hex(0xFFFFFF)), 0.7f);
        // Pupils and their shines are offset to the same side in both eyes instead of being
        // mirrored, so the eyes look in one direction.
        for (float x : {-0.25f, 0.25f}) {
            c.Fill(f, RoundBox({x, 0.14f}, {0.13f, 0.18f}, 0.13f), Solid(Hex(0xFFFFFF)));
            c.Fill(f, Circle({x + 0.03f, 0.1f}, 0.085f), Solid(Hex(0x1B2440)));
            c.Fill(f, Circle({x + 0.06f, 0.15f}, 0.03f), Solid(Hex(0xFFFFFF)));
        }
        c.Fill(f, Arc({0.0f, -0.2f}, 0.24f, 0.05f, 270.0f, 55.0f), Solid(Hex(0x6B2205)));
        frames.push_back({"Zubbo", 0, 0, Cell, Cell});
    }
    {
        Frame f = IconFrame(1, 0);
        Shape ring = Outline(Circle({0, 0}, 0.5f), 0.07f);
        // The ticks' round ends start at 0.555, inside the ring's outer edge at 0.57, so they join
        // it. Everything goes to Glyph as one shape and casts a single shadow.
        Shape ticks = Union(Union(Capsule({0.0f, 0.62f}, {0.0f, 0.86f}, 0.065f),
                                  Capsule({0.0f, -0.62f}, {0.0f, -0.86f}, 0.065f)),
                            Union(Capsule({0.62f, 0.0f}, {0.86f, 0.0f}, 0.065f),
                                  Capsule({-0.62f, 0.0f}, {-0.86f, 0.0f}, 0.065f)));
        Glyph(c, f, Union(Union(ring, ticks), Circle({0, 0}, 0.11f)));
        frames.push_back({"Crosshair", Cell, 0, Cell, Cell});
    }
    {
        Frame f = IconFrame(2, 0);
        // The fingertip is at (-0.12, 0.85), about pixel (57, 16) of the cell and not its centre;
        // whoever places this picture has to allow for that offset.
        Shape finger = Capsule({-0.12f, -0.05f}, {-0.12f, 0.7f}, 0.15f);
        Shape folded = Union(Union(Capsule({0.12f, 0.02f}, {0.12f, 0.18f}, 0.13f),
                                   Capsule({0.36f, -0.02f}, {0.36f, 0.1f}, 0.12f)),
                             Capsule({0.56f, -0.08f}, {0.56f, 0.0f}, 0.11f));
        Shape palm = RoundBox({0.2f, -0.36f}, {0.42f, 0.36f}, 0.2f);
        Shape thumb = Capsule({-0.3f, -0.5f}, {-0.46f, -0.12f}, 0.13f);
        // Joining the parts gives one rim around the whole hand, but it also erases the lines
        // between the fingers, which is why creases are drawn on top afterwards.
        Shape hand = Union(Union(finger, folded), Union(palm, thumb));
        c.Fill(f, Move(Grow(hand, 0.07f), {0.04f, -0.08f}), Solid(Hex(0x0B1B3A, 0.3f)), 1.0f, 5.0f);
        c.Fill(f, Grow(hand, 0.07f), Solid(Hex(0x1B2A4A)));
        c.Fill(f, hand, Vertical(Hex(0xFFFFFF), Hex(0xDCE4EF), 0.85f, -0.72f));
        // The nail and the creases between the folded fingers.
        c.Fill(f, RoundBox({-0.12f, 0.62f}, {0.075f, 0.09f}, 0.07f), Solid(Hex(0xF3D3C4)));
        c.Fill(f, Capsule({0.24f, -0.06f}, {0.24f, 0.06f}, 0.018f), Solid(Hex(0x9AA7BA)));
        c.Fill(f, Capsule({0.46f, -0.1f}, {0.46f, 0.0f}, 0.018f), Solid(Hex(0x9AA7BA)));
        frames.push_back({"Finger", 2 * Cell, 0, Cell, Cell});
    }
    out.push_back(
        {"Hud.png", "the level HUD's shot counter head, crosshair and tutorial hand", c.ToImage(), ""});
    out.push_back(
        {"HudSheet.json", "the HUD sheet's frames, by name", {}, FrameTable("textures/Hud", Cell, frames)});
}

Orvo::Image VerticalGradient(unsigned top, unsigned middle, unsigned bottom) {
    Canvas c(4, 256);
    Frame f = PixelFrame(0, 0, 4, 256);
    Color t = Hex(top), m = Hex(middle), b = Hex(bottom);
    c.Shade(f, [=](V2 p) {
        // The 128 and 256 are half and all of the canvas height and must follow it if it changes.
        float k = (128.0f - p.y) / 256.0f; // 0 at the top, 1 at the bottom
        // Smooth through the middle colour.
        auto mix = [](Color x, Color y, float s) {
            // Eases each half so that its slope is zero at both ends; the two halves then meet at
            // the middle colour without a visible crease. An input of 0.25 becomes about 0.16, and
            // 0.5 stays 0.5.
            s = s * s * (3.0f - 2.0f * s);
            return Color(x.r + (y.r - x.r) * s, x.g + (y.g - x.g) * s, x.b + (y.b - x.b) * s, 1.0f);
        };
        return k < 0.5f ? mix(t, m, k * 2.0f) : mix(m, b, (k - 0.5f) * 2.0f);
    });
    return c.ToImage();
}

Orvo::Image Glow() {
    Canvas c(128, 128);
    c.Shade(PixelFrame(0, 0, 128, 128), [](V2 p) {
        // Reaches 1 a pixel before the picture's edge. The cap matters in the corners: beyond 1
        // the square below would grow again and light them up.
        float r = std::min(1.0f, std::sqrt(p.x * p.x + p.y * p.y) / 63.0f);
        float a = (1.0f - r) * (1.0f - r);
        return Color(1, 1, 1, a * (3.0f - 2.0f * a) * 0.95f + 0.0f);
    });
    return c.ToImage();
}

Orvo::Image Shine() {
    Canvas c(256, 256);
    c.Shade(PixelFrame(0, 0, 256, 256), [](V2 p) {
        float r = std::sqrt(p.x * p.x + p.y * p.y) / 127.0f;
        if (r >= 1.0f)
            return Color(1, 1, 1, 0);
        float angle = std::atan2(p.y, p.x);
        // Twelve rays, since the cosine peaks twelve times per turn. A whole number is needed: any
        // other would leave a seam where the angle jumps from pi to -pi.
        float ray = 0.5f + 0.5f * std::cos(angle * 12.0f);
        // Cubing narrows the rays: a value of 0.5 falls to 0.125 while the peak stays at 1.
        ray = std::pow(ray, 3.0f);
        // Fades outwards, and also towards the centre within the first sixth of the radius, where
        // the rays would crowd together. The small extra term below keeps a faint glow there.
        // Halfway out on a ray's middle the alpha is 0.45 + 0.075 = 0.525.
        float fade = (1.0f - r) * std::min(1.0f, r * 6.0f);
        return Color(1, 1, 1, std::clamp(ray * fade * 0.9f + (1.0f - r) * 0.15f, 0.0f, 1.0f));
    });
    return c.ToImage();
}

// Four particle pictures in a 2x2 grid, for the sheet frames of effects: a soft dot, a glint, a shard and
// a ring.
Orvo::Image Particles() {
    // No frame table is written for this sheet, so users depend on the fixed places: dot and glint
    // in the upper row, shard and ring in the lower.
    Canvas c(256, 256);
    c.Shade(PixelFrame(0, 0, 128, 128), [](V2 p) {
        float r = std::min(1.0f, std::sqrt(p.x * p.x + p.y * p.y) / 60.0f);
        float a = 1.0f - r;
        return Color(1, 1, 1, a * a * (3.0f - 2.0f * a));
    });
    Frame glint = PixelFrame(128, 0, 128, 128);
    // Overrides the pixel scale so the shapes can be given in icon-like units; the glint's tips
    // then reach 0.95 * 60 = 57 of the 64 pixels available.
    glint.unit = 60.0f;
    c.Fill(glint, Circle({0, 0}, 0.5f), Solid(Hex(0xFFFFFF, 0.35f)), 1.0f, 30.0f);
    Glint(c, glint, {0, 0}, 0.95f);
    Frame shard = PixelFrame(0, 128, 128, 128);
    shard.unit = 56.0f;
    c.Fill(shard, Grow(Polygon({{-0.55f, 0.5f}, {0.6f, 0.62f}, {0.1f, -0.8f}}), 0.04f),
           Vertical(Hex(0xFFFFFF), Hex(0xD9E6F5), 0.6f, -0.8f));
    // A lighter facet along the shard's upper edge; it reuses two of the shard's corners and must
    // move with them.
    c.Fill(shard, Polygon({{-0.55f, 0.5f}, {0.6f, 0.62f}, {0.05f, 0.1f}}), Solid(Hex(0xFFFFFF)));
    Frame ring = PixelFrame(128, 128, 128, 128);
    c.Fill(ring, Outline(Circle({0, 0}, 50), 7.0f), Solid(Hex(0xFFFFFF)), 1.0f, 3.0f);
    return c.ToImage();
}

} // namespace

const std::vector<std::string>& IconNames() {
    // Copies the names once, in table order, so an index here is also the icon's cell index in the
    // sheet. The returned reference stays valid between calls.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const IconSpec& icon : Icons())
            v.push_back(icon.name);
        return v;
    }();
    return names;
}

std::vector<TextureFile> Generate() {
    // The pictures are drawn anew on each call; only the icon table and the name list are kept.
    // The builders do not depend on one another, so their order decides nothing but the order of
    // the list.
    std::vector<TextureFile> out;
    IconSheet(out);
    PanelSheet(out);
    HudSheet(out);
    out.push_back({"SkyGradient.png", "the level's sky behind the play field",
                   VerticalGradient(0x4FA8F5, 0x86CBFF, 0xD4F0FF), ""});
    out.push_back(
        {"MenuGradient.png", "the menus' backdrop", VerticalGradient(0x5B4BDB, 0x4E7BF0, 0x45B8F5), ""});
    out.push_back({"Glow.png", "soft light behind rewards and in effects", Glow(), ""});
    out.push_back({"Shine.png", "turning rays behind a reward", Shine(), ""});
    out.push_back(
        {"Particles.png", "effect particles as a 2x2 sheet: dot, glint, shard, ring", Particles(), ""});
    return out;
}

} // namespace TexGen
