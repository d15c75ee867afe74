#include "engine/base/Hashing.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <memory>
#include <stdexcept>

namespace Orvo {

namespace {

std::vector<uint8_t> Digest(const EVP_MD* type, std::span<const uint8_t> data) {
    std::vector<uint8_t> out(EVP_MAX_MD_SIZE);
    unsigned int size = 0;
    if (EVP_Digest(data.data(), data.size(), out.data(), &size, type, nullptr) != 1)
        throw std::runtime_error("digest failed");
    out.resize(size);
    return out;
}

} // namespace

std::vector<uint8_t> Hashing::Md5(std::span<const uint8_t> data) {
    return Digest(EVP_md5(), data);
}

std::vector<uint8_t> Hashing::Sha1(std::span<const uint8_t> data) {
    return Digest(EVP_sha1(), data);
}

std::vector<uint8_t> Hashing::HmacSha256(std::span<const uint8_t> key, std::span<const uint8_t> data) {
    // The context goes with the scope, also when a step fails.
    std::unique_ptr<EVP_MAC, decltype(&EVP_MAC_free)> mac(EVP_MAC_fetch(nullptr, "HMAC", nullptr),
                                                          &EVP_MAC_free);
    if (!mac)
        throw std::runtime_error("HMAC unavailable");
    std::unique_ptr<EVP_MAC_CTX, decltype(&EVP_MAC_CTX_free)> context(EVP_MAC_CTX_new(mac.get()),
                                                                      &EVP_MAC_CTX_free);
    char digestName[] = "SHA256";
    OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string("digest", digestName, 0),
                           OSSL_PARAM_construct_end()};
    static const uint8_t emptyKey = 0;
    const uint8_t* keyBytes = key.empty() ? &emptyKey : key.data();
    std::vector<uint8_t> out(EVP_MAX_MD_SIZE);
    size_t size = 0;
    if (!context || EVP_MAC_init(context.get(), keyBytes, key.size(), params) != 1 ||
        EVP_MAC_update(context.get(), data.data(), data.size()) != 1 ||
        EVP_MAC_final(context.get(), out.data(), &size, out.size()) != 1)
        throw std::runtime_error("HMAC-SHA256 failed");
    out.resize(size);
    return out;
}

std::string Hashing::Base64Encode(std::span<const uint8_t> data) {
    std::string out(4 * ((data.size() + 2) / 3) + 1, '\0');
    int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data.data(),
                                  static_cast<int>(data.size()));
    out.resize(static_cast<size_t>(written));
    return out;
}

std::string Hashing::ToHex(std::span<const uint8_t> data) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(data.size() * 2);
    for (uint8_t b : data) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 0x0F]);
    }
    return out;
}

} // namespace Orvo
