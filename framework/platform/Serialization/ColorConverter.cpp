/*
 * Turns colours with float or byte components into a JSON object and back. Both writers end in one
 * helper that fixes the member order; both readers take null first, then insist on an object and
 * fetch the components by name.
 */
#include "framework/platform/Serialization/ColorConverter.h"

#include <algorithm>
#include <cmath>

namespace Modules::Vrex::Serialization::QuillsonJson {

namespace {

// An integer counts as a number, so 1 reads as 1.0, while "1" in quotes throws.
float Component(const Orvo::Json& json, const char* name) {
    auto it = json.find(name);
    if (it == json.end() || !it->is_number())
        throw Orvo::JsonError(std::string("Colour component '") + name + "' is missing or not a number");
    return it->get<float>();
}

uint8_t ToByte(float fraction) {
    // Clamped first, as a result outside 0 to 255 would not fit the byte. Rounded rather than cut,
    // so a small float error cannot lower a byte: 128 / 255 is about 0.50196 and returns as 128
    // even if the product falls just short of it.
    return static_cast<uint8_t>(std::lround(std::clamp(fraction, 0.0f, 1.0f) * 255.0f));
}

Orvo::OrderedJson Write(float a, float r, float g, float b) {
    // The ordered type keeps members as they are added, which fixes the order a, r, g, b.
    Orvo::OrderedJson json = Orvo::OrderedJson::object();
    json["a"] = Orvo::JsonDetail::ShortestFloat(a);
    json["r"] = Orvo::JsonDetail::ShortestFloat(r);
    json["g"] = Orvo::JsonDetail::ShortestFloat(g);
    json["b"] = Orvo::JsonDetail::ShortestFloat(b);
    return json;
}

void RequireObject(const Orvo::Json& json) {
    if (!json.is_object())
        throw Orvo::JsonError("A colour is a JSON object with the members a, r, g and b");
}

} // namespace

bool ColorConverter::CanConvert(General::Reflection::Type type) {
    return type == General::Reflection::Type::Of<Orvo::Color>() ||
           type == General::Reflection::Type::Of<Orvo::Color32>();
}

Orvo::OrderedJson ColorConverter::WriteJson(const Orvo::Color& value) {
    return Write(value.a, value.r, value.g, value.b);
}

Orvo::OrderedJson ColorConverter::WriteJson(const Orvo::Color32& value) {
    return Write(value.a / 255.0f, value.r / 255.0f, value.g / 255.0f, value.b / 255.0f);
}

template <>
Orvo::Color ColorConverter::ReadJson<Orvo::Color>(const Orvo::Json& json) {
    if (json.is_null())
        return Orvo::Color(0, 0, 0, 0);
    RequireObject(json);
    // The constructor takes alpha last, unlike Write, which takes it first. Nothing is clamped
    // here: 1.5 stays 1.5.
    return Orvo::Color(Component(json, "r"), Component(json, "g"), Component(json, "b"),
                       Component(json, "a"));
}

template <>
Orvo::Color32 ColorConverter::ReadJson<Orvo::Color32>(const Orvo::Json& json) {
    if (json.is_null())
        return Orvo::Color32(0, 0, 0, 0);
    RequireObject(json);
    return Orvo::Color32(ToByte(Component(json, "r")), ToByte(Component(json, "g")),
                         ToByte(Component(json, "b")), ToByte(Component(json, "a")));
}

} // namespace Modules::Vrex::Serialization::QuillsonJson
