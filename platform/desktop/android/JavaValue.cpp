#include "platform/desktop/android/JavaValue.h"

#include "platform/desktop/android/JavaObject.h"
#include "platform/desktop/android/JavaProxy.h"

#include <sstream>
#include <stdexcept>

namespace Orvo {

std::string ToString(JavaKind kind) {
    switch (kind) {
    case JavaKind::Void:
        return "void";
    case JavaKind::Boolean:
        return "boolean";
    case JavaKind::Int:
        return "int";
    case JavaKind::Long:
        return "long";
    case JavaKind::Float:
        return "float";
    case JavaKind::Double:
        return "double";
    case JavaKind::String:
        return "java.lang.String";
    case JavaKind::StringArray:
        return "java.lang.String[]";
    case JavaKind::Object:
        return "java.lang.Object";
    }
    return "?";
}

std::string ToString(const JavaType& type) {
    if (type.kind == JavaKind::Object && !type.className.empty())
        return type.className;
    return ToString(type.kind);
}

JavaValue::JavaValue(JavaObjectRef object) {
    if (object)
        value = std::move(object);
}

JavaValue::JavaValue(JavaProxyRef proxy) {
    if (proxy)
        value = std::move(proxy);
}

std::optional<std::string> JavaValue::AsNullableString() const {
    if (IsNull())
        return std::nullopt;
    return AsString();
}

bool JavaValue::Fits(const JavaType& type) const {
    switch (type.kind) {
    case JavaKind::Void:
        return false;
    case JavaKind::Boolean:
        return IsBool();
    case JavaKind::Int:
        return IsInt();
    case JavaKind::Long:
        return IsLong();
    case JavaKind::Float:
        return IsFloat();
    case JavaKind::Double:
        return IsDouble();
    case JavaKind::String:
        return IsNull() || IsString();
    case JavaKind::StringArray:
        return IsNull() || IsStringArray();
    case JavaKind::Object:
        if (IsNull())
            return true;
        if (type.className.empty() || type.className == "java.lang.Object")
            return IsObject() || IsProxy() || IsString() || IsStringArray();
        if (IsObject())
            return AsObject()->ClassName() == type.className;
        if (IsProxy())
            return AsProxy()->InterfaceName() == type.className;
        return IsString() && type.className == "java.lang.String";
    }
    return false;
}

namespace {

void Quote(std::ostringstream& out, const std::string& text) {
    out << '"';
    for (char c : text) {
        if (c == '"' || c == '\\')
            out << '\\';
        out << c;
    }
    out << '"';
}

} // namespace

std::string JavaValue::ToString() const {
    std::ostringstream out;
    if (IsNull())
        out << "null";
    else if (IsBool())
        out << (AsBool() ? "true" : "false");
    else if (IsInt())
        out << AsInt();
    else if (IsLong())
        out << AsLong() << 'L';
    else if (IsFloat())
        out << AsFloat() << 'f';
    else if (IsDouble())
        out << AsDouble() << 'd';
    else if (IsString())
        Quote(out, AsString());
    else if (IsStringArray()) {
        out << '[';
        const JavaStringArray& items = AsStringArray();
        for (size_t i = 0; i < items.size(); ++i) {
            if (i > 0)
                out << ", ";
            if (items[i])
                Quote(out, *items[i]);
            else
                out << "null";
        }
        out << ']';
    } else if (IsObject())
        out << '<' << AsObject()->ClassName() << '>';
    else
        out << "<proxy " << AsProxy()->InterfaceName() << '>';
    return out.str();
}

void JavaValue::ThrowWrongKind(const char* expected) const {
    throw std::logic_error(std::string("Java value ") + ToString() + " read as " + expected);
}

std::string ToString(const JavaArgs& args) {
    std::string text = "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i > 0)
            text += ", ";
        text += args[i].ToString();
    }
    return text + ")";
}

} // namespace Orvo
