#pragma once

#include <cstdint>

namespace Orvo::UiTree {

// Something a canvas keeps a list of (a graphic, a layout group, a size fitter) became enabled and active.
void Joined();
// Grows with every join and every change of parent or sibling order anywhere: a canvas walks its tree
// again only when this has moved on. Leaving needs no count: the lists are read through live checks.
std::uint64_t Version();

// Something a layout reads beyond the tree's shape changed: a rectangle's geometry, a label's text or look,
// an image's sprite. With the scene's counts of transform changes and of structure, a canvas knows when its
// layout has something new to work from.
void LayoutInputChanged();
std::uint64_t LayoutInputs();

} // namespace Orvo::UiTree
