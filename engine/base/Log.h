#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Orvo {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

// The engine log. Every layer writes here; the default sink prints to stderr.
// Thread-safe: messages may come from worker and simulated Java threads.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // Replaces the sink; returns the previous one so a scope can put it back. An empty sink means stderr.
    static Sink SetSink(Sink sink);
    // Messages below this level are dropped (default Info: everything).
    static void SetMinimumLevel(LogLevel level);
};

const char* ToString(LogLevel level);

} // namespace Orvo
