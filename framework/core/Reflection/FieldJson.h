#pragma once

#include "engine/json/Json.h"

#include <any>
#include <string>
#include <type_traits>

namespace Modules::General::Reflection::FieldJson {

// A field value that has a JSON form both ways (numbers, texts, records with ORVO_JSON_FIELDS, lists of
// them, ...).
template <class V>
concept HasJsonForm = std::is_default_constructible_v<V> &&
    std::is_constructible_v<Orvo::OrderedJson, const V&> && requires(const Orvo::Json& json, V& value) {
    json.get_to(value);
};

template <class V>
std::string Write(const V& value) {
    return Orvo::ToJsonText(Orvo::JsonDetail::WriteValue(value));
}

// The reader would turn true into 1 and 2.5 into 2; a field keeps only values of its own kind.
template <class V>
bool FitsKind(const Orvo::Json& json) {
    if constexpr (std::is_same_v<V, bool>)
        return json.is_boolean();
    else if constexpr (std::is_integral_v<V> || std::is_enum_v<V>)
        return json.is_number_integer();
    else if constexpr (std::is_floating_point_v<V>)
        return json.is_number();
    else
        return true;
}

// The value read as V, or empty for null or JSON of another shape.
template <class V>
std::any Read(const Orvo::Json& json) {
    if (json.is_null() || !FitsKind<V>(json))
        return {};
    try {
        return std::any(Orvo::FromJson<V>(json));
    } catch (const Orvo::JsonError&) {
        return {};
    }
}

} // namespace Modules::General::Reflection::FieldJson
