#pragma once

namespace Tumblix::PhysicalSystem {

// Field table entries of the physical interaction system's behaviours, for templates and level scenes:
// PhysicalBodyPart, CollisionNotifier, PhysicalBody, DestructionInfo, DestructionSystem, ExplosionSystem and
// Explosion. Clips are authored by name (the game's sounds folder), tags as their numbers. Call once at
// start-up; calling again is harmless.
void RegisterPhysicalSystemTypes();

} // namespace Tumblix::PhysicalSystem
