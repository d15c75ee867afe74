#pragma once

#include <stdexcept>
#include <string>

namespace Orvo {

// A Java exception that reached native code: the Java class name and the message, as Throwable has them.
class JavaException : public std::runtime_error {
public:
    static constexpr const char* ClassNotFound = "java.lang.ClassNotFoundException";
    static constexpr const char* NoSuchMethod = "java.lang.NoSuchMethodError";
    static constexpr const char* NoSuchField = "java.lang.NoSuchFieldError";
    static constexpr const char* IllegalArgument = "java.lang.IllegalArgumentException";
    static constexpr const char* IllegalState = "java.lang.IllegalStateException";
    static constexpr const char* NullPointer = "java.lang.NullPointerException";

    JavaException(std::string className, std::string message)
        : std::runtime_error(message.empty() ? className : className + ": " + message),
          className(std::move(className)), message(std::move(message)) {}

    const std::string& ClassName() const { return className; }
    const std::string& Message() const { return message; }

private:
    std::string className;
    std::string message;
};

} // namespace Orvo
