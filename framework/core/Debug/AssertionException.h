#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Modules::General {

// An assertion that failed. The stack is captured where it is thrown; its text leaves out the frames of the
// assertion machinery itself and is rendered once, on first read.
class AssertionException : public std::runtime_error {
public:
    explicit AssertionException(const std::string& message);
    const std::string& StackTrace() const;

private:
    std::vector<void*> frames;
    mutable std::optional<std::string> stacktrace;
};

struct ExceptionExtensions {
    // The filtered trace of an assertion; other exceptions carry no captured stack and give empty text.
    static std::string GetStackTraceWithoutHiddenMethods(const std::exception& e);
};

} // namespace Modules::General
