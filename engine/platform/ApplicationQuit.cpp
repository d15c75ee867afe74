/*
 * Keeps one process-wide quit flag and an optional handler. A request raises the flag first and
 * then calls the handler, so the handler already sees the quit as requested; the callback
 * registered with the process state clears both.
 */
#include "engine/platform/ApplicationQuit.h"

#include "engine/base/ProcessState.h"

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

// Requests and the flag they leave go with the process state; registered from the first request or handler.
void RegisterReset() {
    static const ProcessState::Registration reset = ProcessState::OnReset([] {
        requested = false;
        ApplicationQuit::SetHandler(nullptr);
    });
}

} // namespace

void ApplicationQuit::Request() {
    RegisterReset();
    requested = true;
    Handler handler;
    {
        // The copy lets the handler run after the lock is released; a handler that calls
        // SetHandler would otherwise deadlock on this mutex.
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
    RegisterReset();
    std::lock_guard lock(handlerLock);
    Handler previous = std::move(CurrentHandler());
    CurrentHandler() = std::move(handler);
    return previous;
}

} // namespace Orvo
