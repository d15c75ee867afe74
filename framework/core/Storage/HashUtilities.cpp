/*
 * Produces salted digests as text on top of the engine's Hashing. Md5Hash and Sha1Hash only pick
 * the algorithm; text input is viewed as bytes, and both kinds of input end in the byte overload
 * of Hash. SHA256HMAC stands apart: it takes a key instead of a salt.
 */
#include "framework/core/Storage/HashUtilities.h"

#include "engine/base/Hashing.h"

#include <vector>

namespace Modules::General {

using Orvo::Hashing;

std::string HashUtilities::Md5Hash(std::string_view textData, std::string_view salt) {
    return Hash(textData, salt, HashAlgorithm::Md5);
}

std::string HashUtilities::Md5Hash(std::span<const uint8_t> byteData, std::string_view salt) {
    return Hash(byteData, salt, HashAlgorithm::Md5);
}

std::string HashUtilities::Sha1Hash(std::string_view textData, std::string_view salt) {
    return Hash(textData, salt, HashAlgorithm::Sha1);
}

std::string HashUtilities::Sha1Hash(std::span<const uint8_t> byteData, std::string_view salt) {
    return Hash(byteData, salt, HashAlgorithm::Sha1);
}

std::string HashUtilities::Hash(std::string_view textData, std::string_view salt,
                                HashAlgorithm hashAlgorithm) {
    return Hash(Hashing::Bytes(textData), salt, hashAlgorithm);
}

std::string HashUtilities::Hash(std::span<const uint8_t> byteData, std::string_view salt,
                                HashAlgorithm hashAlgorithm) {
    // The digest call takes one contiguous buffer, hence the copy. Data "ab" with salt "cd" is
    // digested as "abcd"; an empty salt leaves the plain digest of the data.
    std::vector<uint8_t> data(byteData.begin(), byteData.end());
    data.insert(data.end(), salt.begin(), salt.end());
    return Hashing::ToHex(hashAlgorithm == HashAlgorithm::Md5 ? Hashing::Md5(data) : Hashing::Sha1(data));
}

std::string HashUtilities::SHA256HMAC(std::string_view textData, std::string_view key) {
    // The key goes first here, the reverse of this method's own parameter order.
    return Hashing::Base64Encode(Hashing::HmacSha256(Hashing::Bytes(key), Hashing::Bytes(textData)));
}

} // namespace Modules::General
