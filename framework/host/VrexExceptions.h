/*
 * Brings the core exception types into this namespace and adds argument, stream, format and
 * aggregate errors, which callers tell apart by type.
 */
#pragma once

#include "framework/core/Exceptions.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

namespace Modules::Vrex {

using General::InvalidCastException;
using General::InvalidOperationException;
using General::NotImplementedException;
using General::NotSupportedException;

class ArgumentNullException : public General::ArgumentException {
public:
    // For "path" the text reads: Value cannot be null. (Parameter 'path'). The bare name also goes
    // to the base class.
    explicit ArgumentNullException(const std::string& paramName)
        : General::ArgumentException("Value cannot be null. (Parameter '" + paramName + "')", paramName) {}
};

class EndOfStreamException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class FormatException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Several faults thrown as one, in the order they were collected.
class AggregateException : public std::runtime_error {
public:
    // what() gives only the general message; to learn the causes, go through InnerExceptions and
    // rethrow each pointer.
    explicit AggregateException(std::vector<std::exception_ptr> innerExceptions,
                                const std::string& message = "One or more errors occurred.")
        : std::runtime_error(message), innerExceptions(std::move(innerExceptions)) {}
    const std::vector<std::exception_ptr>& InnerExceptions() const { return innerExceptions; }

private:
    std::vector<std::exception_ptr> innerExceptions;
};

} // namespace Modules::Vrex
