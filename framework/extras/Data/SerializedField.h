#pragma once

#include "engine/json/Json.h"
#include "framework/core/Reflection/Type.h"

#include <memory>
#include <string>
#include <type_traits>

namespace Modules::General {

namespace SerializeDetail {

// An Object that does not own the caller's object, typed as its run-time class when that class is known.
template <class T>
Reflection::Object ViewOf(const T& object) {
    using U = std::remove_cv_t<T>;
    return Reflection::Object::From(std::shared_ptr<U>(std::shared_ptr<U>(), const_cast<U*>(&object)));
}

template <class T>
concept PlainObject = !std::is_same_v<std::remove_cv_t<T>, Reflection::Object>;

} // namespace SerializeDetail

// One recorded field value: the field's name and the JSON text of its value.
struct SerializedField {
    std::string field;
    std::string jsonValue;

    // Writes the value into the field of that name (on the object's type or a base). A missing field, a
    // field with no JSON form, or JSON that reads as null or as another type changes nothing; text the
    // reader cannot parse throws Orvo::JsonError.
    void ApplyValue(const Reflection::Object& obj) const;
    template <SerializeDetail::PlainObject T>
    void ApplyValue(T& obj) const {
        ApplyValue(SerializeDetail::ViewOf(obj));
    }

    ORVO_JSON_FIELDS(SerializedField, field, jsonValue)
};

} // namespace Modules::General
