#pragma once
// Base64 with the standard alphabet and "=" padding, no line breaks. Decoding is tolerant:
// characters outside the alphabet are skipped and decoding stops at the first "=".

#include <cstddef>
#include <string>
#include <string_view>

namespace vantorel {

class VnBase64Encode {
public:
    static std::string encode(const unsigned char* bytes, std::size_t length);
    static std::string encode(std::string_view bytes);
    // Replaces *bytes with the decoded bytes. A lone character before "=" is an error: false and
    // no bytes at all. An incomplete last group at the end of the text (no "=") is dropped.
    static bool decode(std::string_view text, std::string* bytes);
};

}  // namespace vantorel
