#pragma once

#include <cstdint>

namespace Orvo {

// Grows whenever any transform gets a new parent or a new place among its siblings, so that a list built by
// walking a hierarchy (a canvas's graphics) knows when to walk it again. Main thread only.
std::uint64_t HierarchyChanges();

// Grows with every write of a transform's local pose (whatever the value), every new parent and every
// change of an object's layer: a layer that mirrors poses knows that no transform moved without looking at
// each.
std::uint64_t TransformWrites();
void NoteLayerChange();

// Grows whenever what a walk of a hierarchy finds may have changed beyond parents and sibling order: an
// object switched on or off or going, a behaviour enabled or disabled, a component added or removed.
std::uint64_t StructureChanges();
void NoteStructureChange();

} // namespace Orvo
