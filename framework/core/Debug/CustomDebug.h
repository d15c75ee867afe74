/*
 * Turns messages of any streamable type into text and passes them to the engine log when the debug
 * flag is on. The plain and context overloads meet in Write, which checks the flag, converts the
 * message and adds the context's name. The format overloads check the flag themselves and go
 * straight to the engine log, without a context prefix.
 */
#pragma once

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "framework/core/Debug/BuildInfo.h"

#include <sstream>
#include <string>
#include <type_traits>

namespace Modules::General {

// The logging front end of the framework and the game: forwards to the engine log only in debug builds.
class CustomDebug {
public:
    static constexpr const char* DEFINE_DEBUG = "DEBUG_TARGET";

    // Asked again for every message, so BuildInfo::SetDebugBuild takes effect at once, without a
    // restart.
    static bool Enable() { return BuildInfo::IsDebugBuild(); }

    template <typename M>
    static void Log(const M& message) {
        Write(Orvo::LogLevel::Info, message);
    }
    template <typename M>
    static void LogWarning(const M& message) {
        Write(Orvo::LogLevel::Warning, message);
    }
    template <typename M>
    static void LogError(const M& message) {
        Write(Orvo::LogLevel::Error, message);
    }
    // With the engine object the message refers to; its name is put in front.
    template <typename M, typename C>
    static void Log(const M& message, const C& context) {
        Write(Orvo::LogLevel::Info, message, &context);
    }
    template <typename M, typename C>
    static void LogWarning(const M& message, const C& context) {
        Write(Orvo::LogLevel::Warning, message, &context);
    }
    template <typename M, typename C>
    static void LogError(const M& message, const C& context) {
        Write(Orvo::LogLevel::Error, message, &context);
    }

    template <typename... Args>
    static void LogFormat(std::string_view format, const Args&... args) {
        // The check comes before Format, so a disabled log pays nothing for building the string;
        // the caller's arguments are still evaluated.
        if (Enable())
            Orvo::Log::Info(Orvo::Format(format, args...));
    }
    template <typename... Args>
    static void LogWarningFormat(std::string_view format, const Args&... args) {
        if (Enable())
            Orvo::Log::Warning(Orvo::Format(format, args...));
    }
    template <typename... Args>
    static void LogErrorFormat(std::string_view format, const Args&... args) {
        if (Enable())
            Orvo::Log::Error(Orvo::Format(format, args...));
    }

private:
    template <typename M>
    static std::string Text(const M& message) {
        // Text-like messages are copied directly; other types need an operator<< for std::ostream,
        // or the call does not compile.
        if constexpr (std::is_convertible_v<const M&, std::string_view>) {
            return std::string(std::string_view(message));
        } else {
            std::ostringstream out;
            out << message;
            return out.str();
        }
    }
    // Engine objects name themselves through name(); a context may also be passed by pointer.
    template <typename C>
    static std::string ContextName(const C* context) {
        // The public overloads pass &context, so a caller's Door* arrives here as a pointer to a
        // pointer. One level is removed per recursion, and a null pointer gives an empty name
        // instead of being dereferenced.
        if constexpr (std::is_pointer_v<C>)
            return *context ? ContextName(&**context) : std::string();
        else if constexpr (requires { context->name(); })
            return std::string(context->name());
        else if constexpr (requires { context->Name(); })
            return std::string(context->Name());
        else if constexpr (requires { std::string(context->name); })
            return std::string(context->name);
        else
            return {};
    }
    // C defaults to int because the calls without a context give the compiler nothing to deduce it
    // from; the pointer is then null and no name is looked up.
    template <typename M, typename C = int>
    static void Write(Orvo::LogLevel level, const M& message, const C* context = nullptr) {
        if (!Enable())
            return;
        std::string text = Text(message);
        // A context named "Door" turns "stuck" into "[Door] stuck". A context with no usable name
        // leaves the message without brackets.
        if (context) {
            std::string name = ContextName(context);
            if (!name.empty())
                text = "[" + name + "] " + text;
        }
        Orvo::Log::Write(level, text);
    }
};

} // namespace Modules::General
