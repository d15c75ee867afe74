/*
 * Sends each message that passes the level filter to one process-wide sink, or to stderr when none
 * is set. Write holds the sink mutex during the call, so SetSink returns only once no thread is
 * still inside the old sink.
 */
#include "engine/base/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace Orvo {

namespace {
std::mutex& SinkMutex() {
    static std::mutex m;
    return m;
}
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
std::atomic<int> minimumLevel{0};
} // namespace

const char* ToString(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
    if (static_cast<int>(level) < minimumLevel.load(std::memory_order_relaxed))
        return;
    // Held while the sink runs and not recursive, so a sink must not log or call SetSink itself.
    std::lock_guard lock(SinkMutex());
    if (CurrentSink()) {
        CurrentSink()(level, message);
        return;
    }
    std::fprintf(stderr, "[%s] %.*s\n", ToString(level), static_cast<int>(message.size()), message.data());
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void Log::SetMinimumLevel(LogLevel level) {
    minimumLevel.store(static_cast<int>(level));
}

} // namespace Orvo
