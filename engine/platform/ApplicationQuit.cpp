#include "engine/platform/ApplicationQuit.h"

#include <atomic>
#include <mutex>

namespace Orvo {

namespace {

std::atomic<bool> requested{false};
std::mutex handlerLock;
ApplicationQuit::Handler& CurrentHandler() {
    static ApplicationQuit::Handler handler;
    return handler;
}

} // namespace

void ApplicationQuit::Request() {
    requested = true;
    Handler handler;
    {
        std::lock_guard lock(handlerLock);
        handler = CurrentHandler();
    }
    if (handler)
        handler();
}

bool ApplicationQuit::IsRequested() {
    return requested;
}

ApplicationQuit::Handler ApplicationQuit::SetHandler(Handler handler) {
    std::lock_guard lock(handlerLock);
    Handler previous = std::move(CurrentHandler());
    CurrentHandler() = std::move(handler);
    return previous;
}

void ApplicationQuit::ResetForTests() {
    requested = false;
    SetHandler(nullptr);
}

} // namespace Orvo
