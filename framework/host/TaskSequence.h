#pragma once

#include "framework/core/Tasks/Task.h"

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace Modules::Vrex {

// Runs task-returning steps one after another, each awaited before the next starts; continuations resume
// on the main thread. The first step that throws or faults ends the run and faults the returned task.
General::Task RunSequentially(std::vector<std::function<General::Task()>> steps);

// Helper for type names in messages: "Modules.Vrex.StorageServicePlugin".
std::string DisplayTypeName(const std::type_info& type);

} // namespace Modules::Vrex
