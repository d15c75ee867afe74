#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Modules::General {

enum class HashAlgorithm { Md5, Sha1 };

// Digests as lower-case hexadecimal text. A salt that is not empty is appended (as UTF-8) after the data.
struct HashUtilities {
    static std::string Md5Hash(std::string_view textData, std::string_view salt = {});
    static std::string Md5Hash(std::span<const uint8_t> byteData, std::string_view salt = {});
    static std::string Sha1Hash(std::string_view textData, std::string_view salt = {});
    static std::string Sha1Hash(std::span<const uint8_t> byteData, std::string_view salt = {});
    static std::string Hash(std::string_view textData, std::string_view salt, HashAlgorithm hashAlgorithm);
    static std::string Hash(std::span<const uint8_t> byteData, std::string_view salt,
                            HashAlgorithm hashAlgorithm);
    // HMAC-SHA256 keyed with `key`, as padded standard Base64.
    static std::string SHA256HMAC(std::string_view textData, std::string_view key);
};

} // namespace Modules::General
