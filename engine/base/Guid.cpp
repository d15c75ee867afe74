/*
 * Makes random GUIDs and converts them to and from text through one 16-byte array, kept in the
 * order of the hex digits. Parse relies on TryParse and only turns its empty result into an
 * exception. ToString writes forms that TryParse reads back to the same bytes. The generator in
 * NewGuid is shared by all threads, so a mutex guards it.
 */
#include "engine/base/Guid.h"

#include <mutex>
#include <random>
#include <stdexcept>

namespace Orvo {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string_view Trim(std::string_view text) {
    auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

Guid Guid::NewGuid() {
    // One generator seeded from the system's entropy; a GUID must not repeat with the engine's seed.
    static std::mutex mutex;
    static std::mt19937_64 engine{[] {
        std::random_device device;
        std::seed_seq seq{device(), device(), device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seq);
    }()};
    std::array<uint8_t, 16> bytes;
    {
        std::lock_guard lock(mutex);
        uint64_t a = engine(), b = engine();
        for (int i = 0; i < 8; ++i) {
            bytes[i] = static_cast<uint8_t>(a >> (8 * i));
            bytes[8 + i] = static_cast<uint8_t>(b >> (8 * i));
        }
    }
    // Keeps the low four bits and forces the high ones: 0xB7 becomes 0x47, so the 13th hex digit
    // is always 4.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    return Guid(bytes);
}

std::optional<Guid> Guid::TryParse(std::string_view text) {
    text = Trim(text);
    // 38 is the 36-character dashed form plus a matching pair of brackets. 32 bare digits in
    // brackets fail the length check below.
    if (text.size() == 38 &&
        ((text.front() == '{' && text.back() == '}') || (text.front() == '(' && text.back() == ')')))
        text = text.substr(1, 36);
    bool dashed = text.size() == 36;
    if (!dashed && text.size() != 32)
        return std::nullopt;
    std::array<uint8_t, 16> bytes{};
    // Counts hex digits apart from i, which also passes the dashes. Both accepted lengths leave 32
    // digits, so digit / 2 stays within 0 to 15.
    size_t digit = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (dashed && (i == 8 || i == 13 || i == 18 || i == 23)) {
            if (text[i] != '-')
                return std::nullopt;
            continue;
        }
        int value = HexValue(text[i]);
        if (value < 0)
            return std::nullopt;
        // The first digit of a pair fills the high half and the second is ORed in: "4f" gives
        // 0x40, then 0x4F. This needs bytes to start at zero.
        bytes[digit / 2] = static_cast<uint8_t>(bytes[digit / 2] | (digit % 2 == 0 ? value << 4 : value));
        ++digit;
    }
    return Guid(bytes);
}

Guid Guid::Parse(std::string_view text) {
    if (auto guid = TryParse(text))
        return *guid;
    throw std::invalid_argument("Guid: unrecognised text \"" + std::string(text) + "\"");
}

std::string Guid::ToString(std::string_view format) const {
    bool dashed;
    if (format.empty() || format == "D" || format == "d")
        dashed = true;
    else if (format == "N" || format == "n")
        dashed = false;
    else
        throw std::invalid_argument("Guid: unknown format \"" + std::string(format) + "\"");
    static const char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (size_t i = 0; i < 16; ++i) {
        // Dashes before these bytes land at text positions 8, 13, 18 and 23, where TryParse
        // expects them.
        if (dashed && (i == 4 || i == 6 || i == 8 || i == 10))
            text += '-';
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0x0F];
    }
    return text;
}

} // namespace Orvo
