#pragma once

#include "engine/json/Json.h"
#include "engine/math/Color.h"
#include "framework/core/Reflection/Type.h"

namespace Modules::Vrex::Serialization::QuillsonJson {

// The fixed JSON form of the engine's colours: {"a", "r", "g", "b"} as floats in [0, 1]. A byte colour is
// written as fractions (each byte / 255) and read back scaled by 255, so it returns as the same bytes.
class ColorConverter {
public:
    static bool CanConvert(General::Reflection::Type type);
    static bool CanRead() { return true; }
    static bool CanWrite() { return true; }

    static Orvo::OrderedJson WriteJson(const Orvo::Color& value);
    static Orvo::OrderedJson WriteJson(const Orvo::Color32& value);
    // JSON null gives a colour with every component 0. A missing or non-numeric component throws
    // Orvo::JsonError; any order of the members reads the same.
    template <class C>
    static C ReadJson(const Orvo::Json& json);
};

template <>
Orvo::Color ColorConverter::ReadJson<Orvo::Color>(const Orvo::Json& json);
template <>
Orvo::Color32 ColorConverter::ReadJson<Orvo::Color32>(const Orvo::Json& json);

} // namespace Modules::Vrex::Serialization::QuillsonJson
