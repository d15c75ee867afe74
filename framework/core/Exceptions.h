#pragma once

#include <stdexcept>
#include <string>

namespace Modules::General {

// Failure kinds of the framework. Programming errors throw these with their fixed messages.

class InvalidOperationException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class NotSupportedException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class InvalidCastException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class NotImplementedException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class ArgumentException : public std::invalid_argument {
public:
    explicit ArgumentException(const std::string& message, std::string paramName = {})
        : std::invalid_argument(message), paramName(std::move(paramName)) {}
    const std::string& ParamName() const { return paramName; }

private:
    std::string paramName;
};

class ArgumentOutOfRangeException : public ArgumentException {
public:
    explicit ArgumentOutOfRangeException(std::string paramName)
        : ArgumentException("Specified argument was out of the range of valid values. (Parameter '" +
                                paramName + "')",
                            paramName) {}
    // With a message of its own, kept as it is.
    ArgumentOutOfRangeException(std::string paramName, const std::string& message)
        : ArgumentException(message, std::move(paramName)) {}
};

// Raised by an object used after its Dispose; names the contract through which it was reached.
class ObjectDisposedException : public InvalidOperationException {
public:
    explicit ObjectDisposedException(std::string objectName)
        : InvalidOperationException("Cannot access a disposed object. Object name: '" + objectName + "'."),
          objectName(std::move(objectName)) {}
    const std::string& ObjectName() const { return objectName; }

private:
    std::string objectName;
};

} // namespace Modules::General
