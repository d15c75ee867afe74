#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Orvo {

// Digests and encodings over raw bytes. Failures of the crypto library throw std::runtime_error.
struct Hashing {
    static std::vector<uint8_t> Md5(std::span<const uint8_t> data);
    static std::vector<uint8_t> Sha1(std::span<const uint8_t> data);
    static std::vector<uint8_t> HmacSha256(std::span<const uint8_t> key, std::span<const uint8_t> data);

    // Standard alphabet with '=' padding.
    static std::string Base64Encode(std::span<const uint8_t> data);
    // Two lower-case digits per byte, in byte order.
    static std::string ToHex(std::span<const uint8_t> data);

    static std::span<const uint8_t> Bytes(std::string_view text) {
        return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
    }
};

} // namespace Orvo
