#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Orvo {

class JavaObject;
class JavaProxy;
using JavaObjectRef = std::shared_ptr<JavaObject>;
using JavaProxyRef = std::shared_ptr<JavaProxy>;

// String[]: a slot may hold null.
using JavaStringArray = std::vector<std::optional<std::string>>;

// The declared kind of a parameter, result or field.
enum class JavaKind { Void, Boolean, Int, Long, Float, Double, String, StringArray, Object };

// A declared Java type. For Object, `className` names the class or interface (dotted, as
// "com.nxtoolset.NxActivity.INxToolsetCallback"); empty means java.lang.Object, which takes any reference.
struct JavaType {
    JavaKind kind = JavaKind::Void;
    std::string className;

    JavaType() = default;
    JavaType(JavaKind kind) : kind(kind) {}
    static JavaType Object(std::string className) {
        JavaType type(JavaKind::Object);
        type.className = std::move(className);
        return type;
    }
    bool operator==(const JavaType&) const = default;
};

// Java spelling of a type: "int", "java.lang.String[]", "com.x.Y".
std::string ToString(const JavaType& type);
std::string ToString(JavaKind kind);

// One value crossing the bridge. int and long stay distinct: 5 is an int, 5L (int64_t) a long.
class JavaValue {
public:
    JavaValue() = default;
    JavaValue(std::nullptr_t) {}
    JavaValue(bool value) : value(value) {}
    JavaValue(int32_t value) : value(value) {}
    JavaValue(int64_t value) : value(value) {}
    JavaValue(float value) : value(value) {}
    JavaValue(double value) : value(value) {}
    JavaValue(std::string value) : value(std::move(value)) {}
    JavaValue(std::string_view value) : value(std::string(value)) {}
    JavaValue(const char* value) : value(std::string(value)) {}
    JavaValue(JavaStringArray value) : value(std::move(value)) {}
    JavaValue(JavaObjectRef value);
    JavaValue(JavaProxyRef value);

    bool IsNull() const { return std::holds_alternative<std::monostate>(value); }
    bool IsBool() const { return std::holds_alternative<bool>(value); }
    bool IsInt() const { return std::holds_alternative<int32_t>(value); }
    bool IsLong() const { return std::holds_alternative<int64_t>(value); }
    bool IsFloat() const { return std::holds_alternative<float>(value); }
    bool IsDouble() const { return std::holds_alternative<double>(value); }
    bool IsString() const { return std::holds_alternative<std::string>(value); }
    bool IsStringArray() const { return std::holds_alternative<JavaStringArray>(value); }
    bool IsObject() const { return std::holds_alternative<JavaObjectRef>(value); }
    bool IsProxy() const { return std::holds_alternative<JavaProxyRef>(value); }

    // Typed reads; reading the wrong kind is a programming error (std::logic_error).
    bool AsBool() const { return Get<bool>("boolean"); }
    int32_t AsInt() const { return Get<int32_t>("int"); }
    int64_t AsLong() const { return Get<int64_t>("long"); }
    float AsFloat() const { return Get<float>("float"); }
    double AsDouble() const { return Get<double>("double"); }
    const std::string& AsString() const { return Get<std::string>("java.lang.String"); }
    const JavaStringArray& AsStringArray() const { return Get<JavaStringArray>("java.lang.String[]"); }
    const JavaObjectRef& AsObject() const { return Get<JavaObjectRef>("object"); }
    const JavaProxyRef& AsProxy() const { return Get<JavaProxyRef>("proxy"); }
    // A String or null, as Java code sees a String reference.
    std::optional<std::string> AsNullableString() const;

    // Whether Java would accept this value where `type` is declared (null fits every reference type).
    bool Fits(const JavaType& type) const;

    // Objects and proxies compare by identity, as Java references do.
    bool operator==(const JavaValue& other) const { return value == other.value; }

    // Readable form for logs, journals and test messages: null, true, 5, 5L, 1.5f, "text", ["a", null].
    std::string ToString() const;

private:
    template <typename T>
    const T& Get(const char* expected) const {
        if (const T* held = std::get_if<T>(&value))
            return *held;
        ThrowWrongKind(expected);
    }
    [[noreturn]] void ThrowWrongKind(const char* expected) const;

    std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string, JavaStringArray,
                 JavaObjectRef, JavaProxyRef>
        value;
};

using JavaArgs = std::vector<JavaValue>;

std::string ToString(const JavaArgs& args);

// Lets test frameworks print values in failure messages.
inline void PrintTo(const JavaValue& value, std::ostream* out) {
    *out << value.ToString();
}

} // namespace Orvo
