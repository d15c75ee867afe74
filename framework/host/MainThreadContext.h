#pragma once

#include <functional>

namespace Modules::Vrex {

// Where awaited work of the host framework resumes: at once when already on the main thread, else handed
// to the main thread through the framework scheduler.
struct MainThreadContext {
    static void Post(std::function<void()> action);
};

} // namespace Modules::Vrex
