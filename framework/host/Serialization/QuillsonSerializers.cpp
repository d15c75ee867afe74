/*
 * Converts JSON values to and from BSON or JSON text, over streams and strings. In each serializer
 * one form builds on the other or on shared helpers, so both carry the same document. BSON has to
 * pass through Base64 to become a string, and DecodeBase64 reverses that step. Exceptions from the
 * BSON library are rethrown as Orvo::JsonError, so callers have one type to catch.
 */
#include "framework/host/Serialization/QuillsonSerializers.h"

#include "engine/base/Hashing.h"

#include <iterator>
#include <vector>

namespace Modules::Vrex::Serialization {

namespace {

// Reads from the current position to the end. The stream buffer iterators skip no whitespace,
// which binary BSON depends on.
std::string ReadAll(std::istream& stream) {
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

Orvo::Json FromBson(const std::vector<uint8_t>& bytes) {
    try {
        return Orvo::Json::from_bson(bytes);
    } catch (const std::exception& error) {
        throw Orvo::JsonError(std::string("Malformed BSON: ") + error.what());
    }
}

std::vector<uint8_t> ToBson(const Orvo::Json& value) {
    try {
        return Orvo::Json::to_bson(value);
    } catch (const std::exception& error) {
        throw Orvo::JsonError(std::string("Cannot write BSON: ") + error.what());
    }
}

// Value 0 to 63 of a Base64 character, or -1 for anything else, '=' included.
int Sextet(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

} // namespace

std::string DecodeBase64(std::string_view text) {
    if (text.size() % 4 != 0)
        throw Orvo::JsonError("Invalid Base64 text: its length is not a multiple of 4");
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        int pad = 0;
        uint32_t group = 0;
        for (size_t j = 0; j < 4; ++j) {
            char c = text[i + j];
            int value = Sextet(c);
            // Padding is accepted only as the third or fourth character of the last group.
            // Elsewhere '=' falls to the next branch with value -1 and throws, as does a letter
            // after padding, such as "QQ=A".
            if (c == '=' && last && j >= 2) {
                ++pad;
                value = 0;
            } else if (value < 0 || pad > 0) {
                throw Orvo::JsonError("Invalid Base64 text");
            }
            group = group << 6 | static_cast<uint32_t>(value);
        }
        // Four sextets make 24 bits, cut into three bytes. "QUI=" gives 16, 20, 8 and 0, so group
        // is 0x414200; with one pad the bytes 0x41 and 0x42 are kept and the third is dropped.
        out += static_cast<char>(group >> 16 & 0xFF);
        if (pad < 2)
            out += static_cast<char>(group >> 8 & 0xFF);
        if (pad < 1)
            out += static_cast<char>(group & 0xFF);
    }
    return out;
}

// Written unformatted with an explicit length, because BSON contains zero bytes.
void QuillsonBsonSerializer::Serialize(std::ostream& stream, const Orvo::Json& value) {
    std::vector<uint8_t> bytes = ToBson(value);
    stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    stream.flush();
}

Orvo::Json QuillsonBsonSerializer::Deserialize(std::istream& stream) {
    std::string bytes = ReadAll(stream);
    return FromBson(std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

std::string QuillsonBsonSerializer::Serialize(const Orvo::Json& value) {
    return Orvo::Hashing::Base64Encode(ToBson(value));
}

Orvo::Json QuillsonBsonSerializer::Deserialize(std::string_view text) {
    std::string bytes = DecodeBase64(text);
    return FromBson(std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

void QuillsonJsonSerializer::Serialize(std::ostream& stream, const Orvo::Json& value) {
    stream << Serialize(value);
    stream.flush();
}

Orvo::Json QuillsonJsonSerializer::Deserialize(std::istream& stream) {
    return Deserialize(ReadAll(stream));
}

std::string QuillsonJsonSerializer::Serialize(const Orvo::Json& value) {
    return value.dump();
}

Orvo::Json QuillsonJsonSerializer::Deserialize(std::string_view text) {
    // On text shorter than three bytes substr returns what there is, so the comparison simply
    // fails. Only the local view is moved past the mark.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    return Orvo::ParseJson(text);
}

} // namespace Modules::Vrex::Serialization
