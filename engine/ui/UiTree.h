#pragma once

#include <cstdint>

namespace Orvo::UiTree {

// Something a canvas keeps a list of (a graphic, a layout group, a size fitter) became enabled and active.
void Joined();
// Grows with every join and every change of parent or sibling order anywhere: a canvas walks its tree
// again only when this has moved on. Leaving needs no count: the lists are read through live checks.
std::uint64_t Version();

} // namespace Orvo::UiTree
