#pragma once

#include <string>
#include <vector>

namespace Orvo {

// The names of the component types in TypeRegistry::Global(), in the order they were first registered (a type
// registered again under a new name is listed once, under that name). Main thread only.
std::vector<std::string> RegisteredTypeNames();

} // namespace Orvo
