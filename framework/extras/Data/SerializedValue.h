#pragma once

#include "engine/json/MathJson.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>

namespace Modules::General {

enum class SerializedType {
    Boolean = 1,
    Integer = 2,
    Float = 3,
    String = 4,
    ObjectReference = 5,
    Vector2 = 6,
    Vector3 = 7,
    Vector4 = 8,
    Rect = 9,
    AnimationCurve = 10,
    Bounds = 11,
    Gradient = 12,
    Quaternion = 13,
    Generic = 14,
};

// A named parameter of one kind kept in authored content. Only the flag, number, text, object-reference
// and vector kinds hold a value; the other kinds are names without storage. An object reference is a
// live handle and is not part of the stored text.
class SerializedValue {
public:
    using Value = std::variant<std::monostate, bool, int32_t, float, std::string, Orvo::Ref<Orvo::Object>,
                               Orvo::Vector2, Orvo::Vector3>;

    // The kind a value of exact type T has; enumerations count as integers. Other types do not compile.
    template <typename T>
    static constexpr SerializedType TypeOf() {
        using U = std::remove_cvref_t<T>;
        if constexpr (std::is_same_v<U, bool>)
            return SerializedType::Boolean;
        else if constexpr (std::is_same_v<U, int32_t> || std::is_enum_v<U>)
            return SerializedType::Integer;
        else if constexpr (std::is_same_v<U, float>)
            return SerializedType::Float;
        else if constexpr (std::is_same_v<U, std::string>)
            return SerializedType::String;
        else if constexpr (std::is_same_v<U, Orvo::Ref<Orvo::Object>> || std::is_same_v<U, Orvo::Object*>)
            return SerializedType::ObjectReference;
        else if constexpr (std::is_same_v<U, Orvo::Vector2>)
            return SerializedType::Vector2;
        else if constexpr (std::is_same_v<U, Orvo::Vector3>)
            return SerializedType::Vector3;
        else
            static_assert(!sizeof(U), "no serialized kind for this type");
    }

    SerializedValue() = default;
    template <typename T>
    SerializedValue(const T& value, std::string name)
        : parameterType(TypeOf<T>()), parameterName(std::move(name)) {
        if constexpr (std::is_enum_v<T>)
            SetValue(static_cast<int32_t>(value));
        else if constexpr (std::is_same_v<T, Orvo::Object*>)
            SetValue(Orvo::Ref<Orvo::Object>(value));
        else
            SetValue(value);
    }
    SerializedValue(SerializedType pType, std::string name)
        : parameterType(pType), parameterName(std::move(name)) {}

    void SetParameterType(SerializedType pType) { parameterType = pType; }
    SerializedType ParameterType() const { return parameterType; }
    const std::string& ParameterName() const { return parameterName; }

    // The field of the kind; none for a kind without storage.
    Value GetValue() const;
    // Into the field of the kind; ignored for a kind without storage. A value of another type than the
    // kind's field is an InvalidCastException.
    void SetValue(const Value& value);

    ORVO_JSON_FIELDS(SerializedValue, boolValue, intValue, floatValue, stringValue, vector2Value,
                     vector3Value, parameterType, parameterName)

private:
    bool boolValue = false;
    int32_t intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
    Orvo::Ref<Orvo::Object> objectValue;
    Orvo::Vector2 vector2Value;
    Orvo::Vector3 vector3Value;
    SerializedType parameterType = SerializedType::Boolean;
    std::string parameterName;
};

} // namespace Modules::General
