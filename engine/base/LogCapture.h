/*
 * Installs a sink that copies messages into a mutex-guarded list, which other threads may fill
 * while a test reads it. Nested captures must end in reverse order, since each puts back the sink
 * it found.
 */
#pragma once

#include "engine/base/Log.h"

#include <mutex>
#include <string>
#include <vector>

namespace Orvo {

// Collects log messages while it lives (tests). Restores the previous sink on destruction.
class LogCapture {
public:
    struct Entry {
        LogLevel level;
        std::string message;
    };

    LogCapture() {
        previous = Log::SetSink([this](LogLevel level, std::string_view message) {
            std::lock_guard lock(mutex);
            entries.push_back({level, std::string(message)});
        });
    }
    // SetSink waits for a Write in progress, so no thread can reach entries or mutex through the
    // captured this once they are destroyed.
    ~LogCapture() { Log::SetSink(std::move(previous)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Entry> Entries() const {
        std::lock_guard lock(mutex);
        return entries;
    }
    bool Contains(std::string_view text) const {
        std::lock_guard lock(mutex);
        for (const Entry& e : entries)
            if (e.message.find(text) != std::string::npos)
                return true;
        return false;
    }
    void Clear() {
        std::lock_guard lock(mutex);
        entries.clear();
    }

private:
    mutable std::mutex mutex;
    std::vector<Entry> entries;
    Log::Sink previous;
};

} // namespace Orvo
