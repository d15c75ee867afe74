#pragma once

#include <cstdint>

namespace Orvo {

// Grows whenever any transform gets a new parent or a new place among its siblings, so that a list built by
// walking a hierarchy (a canvas's graphics) knows when to walk it again. Main thread only.
std::uint64_t HierarchyChanges();

} // namespace Orvo
