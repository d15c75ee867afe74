#pragma once

#include "engine/json/Json.h"

#include <istream>
#include <ostream>
#include <string>
#include <string_view>

namespace Modules::Vrex::Serialization {

// How the serializers read into an existing value: nested objects and lists are replaced by the read ones
// (never merged), and colours take the colour converter's form.
struct JsonSerializerSettings {
    bool replaceObjectsOnRead = true;
    bool useColorConverter = true;
};

class ISerializer {
public:
    virtual ~ISerializer() = default;
};

// The documents travel as JSON values; the typed helpers below turn records into them through their field
// lists.
class IStreamSerializer : public virtual ISerializer {
public:
    virtual void Serialize(std::ostream& stream, const Orvo::Json& value) = 0;
    virtual Orvo::Json Deserialize(std::istream& stream) = 0;
};

class IStringSerializer : public virtual ISerializer {
public:
    virtual std::string Serialize(const Orvo::Json& value) = 0;
    virtual Orvo::Json Deserialize(std::string_view text) = 0;
};

class QuillsonJsonSerializerBase : public IStreamSerializer, public IStringSerializer {
public:
    QuillsonJsonSerializerBase() : serializerSettings(CreateDefaultSettings()) {}
    explicit QuillsonJsonSerializerBase(const JsonSerializerSettings* settings)
        : serializerSettings(settings ? *settings : CreateDefaultSettings()) {}

    static JsonSerializerSettings CreateDefaultSettings() { return {}; }
    const JsonSerializerSettings& Settings() const { return serializerSettings; }

    using IStreamSerializer::Deserialize;
    using IStreamSerializer::Serialize;
    using IStringSerializer::Deserialize;
    using IStringSerializer::Serialize;

    template <class T>
    std::string SerializeValue(const T& value) {
        return Serialize(Orvo::Json(Orvo::OrderedJson(value)));
    }
    // Throws Orvo::JsonError when the text or its members do not fit T.
    template <class T>
    T DeserializeValue(std::string_view text) {
        return Orvo::FromJson<T>(Deserialize(text));
    }

protected:
    JsonSerializerSettings serializerSettings;
};

// BSON documents; the text form is the BSON bytes in standard Base64 with padding. Malformed BSON or
// Base64 throws Orvo::JsonError.
class QuillsonBsonSerializer final : public QuillsonJsonSerializerBase {
public:
    using QuillsonJsonSerializerBase::QuillsonJsonSerializerBase;
    void Serialize(std::ostream& stream, const Orvo::Json& value) override;
    Orvo::Json Deserialize(std::istream& stream) override;
    std::string Serialize(const Orvo::Json& value) override;
    Orvo::Json Deserialize(std::string_view text) override;
};

// UTF-8 JSON text without a byte-order mark (one is skipped when read).
class QuillsonJsonSerializer final : public QuillsonJsonSerializerBase {
public:
    using QuillsonJsonSerializerBase::QuillsonJsonSerializerBase;
    void Serialize(std::ostream& stream, const Orvo::Json& value) override;
    Orvo::Json Deserialize(std::istream& stream) override;
    std::string Serialize(const Orvo::Json& value) override;
    Orvo::Json Deserialize(std::string_view text) override;
};

// Strict standard Base64: the length a multiple of 4, padding only at the end. Throws Orvo::JsonError.
std::string DecodeBase64(std::string_view text);

} // namespace Modules::Vrex::Serialization
