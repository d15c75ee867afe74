/*
 * A second name for std::unordered_set with its default hash and equality.
 */
#pragma once

#include <unordered_set>

namespace Modules::General {

template <typename T>
using HashSet_Flash = std::unordered_set<T>;

} // namespace Modules::General
