#include "framework/extras/Data/SerializedValue.h"

#include "framework/core/Exceptions.h"

namespace Modules::General {

SerializedValue::Value SerializedValue::GetValue() const {
    switch (parameterType) {
    case SerializedType::Boolean:
        return boolValue;
    case SerializedType::Integer:
        return intValue;
    case SerializedType::Float:
        return floatValue;
    case SerializedType::String:
        return stringValue;
    case SerializedType::ObjectReference:
        return objectValue;
    case SerializedType::Vector2:
        return vector2Value;
    case SerializedType::Vector3:
        return vector3Value;
    default:
        return std::monostate();
    }
}

namespace {

template <typename T>
const T& As(const SerializedValue::Value& value) {
    if (const T* held = std::get_if<T>(&value))
        return *held;
    throw InvalidCastException("SerializedValue: the value does not fit the parameter's kind");
}

} // namespace

void SerializedValue::SetValue(const Value& value) {
    switch (parameterType) {
    case SerializedType::Boolean:
        boolValue = As<bool>(value);
        break;
    case SerializedType::Integer:
        intValue = As<int32_t>(value);
        break;
    case SerializedType::Float:
        floatValue = As<float>(value);
        break;
    case SerializedType::String:
        stringValue = As<std::string>(value);
        break;
    case SerializedType::ObjectReference:
        objectValue = As<Orvo::Ref<Orvo::Object>>(value);
        break;
    case SerializedType::Vector2:
        vector2Value = As<Orvo::Vector2>(value);
        break;
    case SerializedType::Vector3:
        vector3Value = As<Orvo::Vector3>(value);
        break;
    default:
        break;
    }
}

} // namespace Modules::General
