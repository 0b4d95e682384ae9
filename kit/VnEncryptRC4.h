#pragma once
// RC4 as the archive files use it: the standard key schedule over 256 bytes (key byte i mod key
// length) and output generator, XORed onto the data; the cipher text is as long as the plain
// text. Archive entries carry the cipher text in Base64.

#include <string>
#include <string_view>

#include "engine/core/Value.h"

namespace vantorel {

class VnEncryptRC4 {
public:
    // Base64(RC4(text, key)); null when either is null.
    static engine::String* encrypt(const char* text, const char* key);
    // RC4(Base64-decoded text, key) as a string of bytes; null when either is null. Text that
    // does not decode gives an empty string.
    static engine::String* decrypt(const char* base64Text, const char* key);

    // The same without boxes. An empty key leaves the data as it is.
    static std::string encryptToBase64(std::string_view text, std::string_view key);
    static std::string decryptFromBase64(std::string_view base64Text, std::string_view key);
    // Enciphers (or deciphers: the same operation) in place.
    static void apply(std::string& data, std::string_view key);
};

}  // namespace vantorel
