#pragma once

#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "framework/core/Reflection/TypeName.h"

#include <optional>
#include <string>

namespace Modules::General {

// A value kept in authored content as its JSON text and its type's full name, rebuilt after loading.
// The field's declared type is the type the text is read as; a stored name of another type is reported
// and leaves the value empty.
template <typename T>
class JSONSerializedValue {
public:
    const std::optional<T>& Value() const { return _value; }
    // Keeps the value and refreshes the type name and the text.
    void SetValue(T value) {
        _value = std::move(value);
        type = Reflection::TypeNameOf<T>();
        json = Orvo::ToJsonText(*_value);
    }

    const std::string& Json() const { return json; }
    const std::string& TypeName() const { return type; }

    void OnBeforeSerialize() {
        if (_value)
            json = Orvo::ToJsonText(*_value);
    }
    // Text the reader cannot take throws Orvo::JsonError.
    void OnAfterDeserialize() {
        if (json.empty())
            return;
        if (!type.empty() && type != Reflection::TypeNameOf<T>()) {
            Orvo::Log::Warning("JSONSerializedValue: stored type " + type + " is not " +
                               Reflection::TypeNameOf<T>());
            _value.reset();
            return;
        }
        SetValue(Orvo::FromJsonTextLenient<T>(json));
    }

    template <typename BasicJson, std::enable_if_t<::Orvo::JsonDetail::IsJson<BasicJson>, int> = 0>
    friend void to_json(BasicJson& out, const JSONSerializedValue& value) {
        JSONSerializedValue copy = value;
        copy.OnBeforeSerialize();
        out = BasicJson::object();
        out["json"] = copy.json;
        out["type"] = copy.type;
    }
    template <typename BasicJson, std::enable_if_t<::Orvo::JsonDetail::IsJson<BasicJson>, int> = 0>
    friend void from_json(const BasicJson& in, JSONSerializedValue& value) {
        ::Orvo::JsonDetail::RequireObject(in.is_object(), "JSONSerializedValue");
        value = JSONSerializedValue();
        ::Orvo::JsonDetail::ReadField(in, "json", value.json);
        ::Orvo::JsonDetail::ReadField(in, "type", value.type);
        value.OnAfterDeserialize();
    }

private:
    std::string json;
    std::string type;
    std::optional<T> _value;
};

} // namespace Modules::General
