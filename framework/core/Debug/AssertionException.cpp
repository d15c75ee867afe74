/*
 * Records raw return addresses while an assertion is being constructed and turns them into
 * readable text on demand. Symbol lookup and demangling wait for StackTrace(), which keeps its
 * result inside the exception. The extension function reaches that text from a general
 * std::exception through a dynamic cast.
 */
#include "framework/core/Debug/AssertionException.h"

#include <cstdlib>
#include <cxxabi.h>
#include <execinfo.h>
#include <memory>

namespace Modules::General {

namespace {
// Frames to leave out: the constructor itself (the capture call is not listed by backtrace).
constexpr int kHiddenFrames = 1;

std::string Demangle(const char* symbol) {
    // backtrace_symbols gives "binary(mangled+0x12) [0xaddr]".
    std::string text(symbol);
    size_t open = text.find('('), plus = text.find('+', open);
    // "app(_Z3foov+0x12)" goes on with "_Z3foov" and ends as "foo()". In "app(+0x12)" the name is
    // empty, plus equals open + 1, and the whole line is returned as it came.
    if (open == std::string::npos || plus == std::string::npos || plus == open + 1)
        return text;
    std::string mangled = text.substr(open + 1, plus - open - 1);
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : mangled;
}
} // namespace

AssertionException::AssertionException(const std::string& message) : std::runtime_error(message) {
    void* buffer[64];
    // backtrace lists the innermost frame first, so a stack deeper than 64 frames loses its
    // outermost callers.
    int n = backtrace(buffer, 64);
    for (int i = kHiddenFrames; i < n; ++i)
        frames.push_back(buffer[i]);
}

const std::string& AssertionException::StackTrace() const {
    if (!stacktrace) {
        std::string text;
        // The array and its strings are one allocation, so a single free releases both. If it
        // fails, the loop is skipped and empty text is cached.
        std::unique_ptr<char*, void (*)(void*)> symbols(
            backtrace_symbols(frames.data(), static_cast<int>(frames.size())), std::free);
        for (size_t i = 0; symbols && i < frames.size(); ++i)
            text += "  at " + Demangle(symbols.get()[i]) + "\n";
        stacktrace = std::move(text);
    }
    return *stacktrace;
}

std::string ExceptionExtensions::GetStackTraceWithoutHiddenMethods(const std::exception& e) {
    if (auto* assertion = dynamic_cast<const AssertionException*>(&e))
        return assertion->StackTrace();
    return {};
}

} // namespace Modules::General
