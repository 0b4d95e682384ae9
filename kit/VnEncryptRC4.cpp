/*
 * Applies the RC4 stream cipher to strings and pairs it with Base64: encryption enciphers and then
 * encodes, decryption decodes and then deciphers, both through apply.
 */
#include "kit/VnEncryptRC4.h"

#include <cstdint>
#include <utility>

#include "kit/VnBase64Encode.h"

namespace vantorel {

void VnEncryptRC4::apply(std::string& data, std::string_view key) {
    // Also keeps i % key.size() below from dividing by zero.
    if (key.empty()) return;
    // The state is rebuilt on each call, so the key stream starts over; data split over two calls
    // gives a different result from one call on the whole.
    std::uint8_t s[256];
    for (int i = 0; i < 256; ++i) s[i] = static_cast<std::uint8_t>(i);
    std::uint8_t j = 0;
    for (std::size_t i = 0; i < 256; ++i) {
        // The 8-bit casts supply the modulo 256: a sum of 300 wraps to 44.
        j = static_cast<std::uint8_t>(j + s[i] + static_cast<std::uint8_t>(key[i % key.size()]));
        std::swap(s[i], s[j]);
    }
    std::uint8_t x = 0, y = 0;
    for (char& ch : data) {
        x = static_cast<std::uint8_t>(x + 1);
        y = static_cast<std::uint8_t>(y + s[x]);
        std::swap(s[x], s[y]);
        ch = static_cast<char>(static_cast<std::uint8_t>(ch) ^ s[static_cast<std::uint8_t>(s[x] + s[y])]);
    }
}

std::string VnEncryptRC4::encryptToBase64(std::string_view text, std::string_view key) {
    std::string data(text);
    apply(data, key);
    return VnBase64Encode::encode(data);
}

std::string VnEncryptRC4::decryptFromBase64(std::string_view base64Text, std::string_view key) {
    std::string data;
    if (!VnBase64Encode::decode(base64Text, &data)) return {};
    apply(data, key);
    return data;
}

engine::String* VnEncryptRC4::encrypt(const char* text, const char* key) {
    if (!text || !key) return nullptr;
    // Both pointers are read up to their first zero byte, so text containing zero bytes needs the
    // string_view form.
    return engine::String::create(encryptToBase64(text, key));
}

engine::String* VnEncryptRC4::decrypt(const char* base64Text, const char* key) {
    if (!base64Text || !key) return nullptr;
    return engine::String::create(decryptFromBase64(base64Text, key));
}

}  // namespace vantorel
