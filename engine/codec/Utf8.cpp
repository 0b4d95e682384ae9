/*
 * Turns UTF-8 bytes into code points and back, and tells where a line of text may break. Decoding
 * reads a lead byte, gathers its continuation bytes and then checks the result, so malformed input
 * yields replacement characters and raises no error. Encoding passes each code point to
 * appendUtf8.
 */
#include "engine/codec/Utf8.h"

namespace engine {

std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        if (i + std::size_t(extra) >= s.size()) {  // cut off at the end
            out += U'\uFFFD';
            break;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(s[i + std::size_t(k)]);
            if ((b & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // Each continuation byte adds six low bits: E2 82 AC starts at 0x2, becomes 0x82 and
            // then 0x20AC.
            cp = (cp << 6) | (b & 0x3F);
        }
        if (!ok) {
            // Only the lead byte is skipped, so the byte that broke the sequence is decoded
            // afresh: C3 41 gives U+FFFD and then A.
            out += U'\uFFFD';
            ++i;
            continue;
        }
        // Overlong forms, surrogates and values past U+10FFFF are not text.
        static const char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        // C0 80 decodes to 0, below the two-byte minimum of 0x80, so the pair becomes one U+FFFD.
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) cp = U'\uFFFD';
        out += cp;
        i += std::size_t(extra) + 1;
    }
    return out;
}

std::string encodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text) appendUtf8(out, cp);
    return out;
}

bool breaksAnywhere(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) ||   // CJK radicals, kana, ideographs, punctuation
           (cp >= 0xAC00 && cp <= 0xD7AF) ||   // hangul
           (cp >= 0xF900 && cp <= 0xFAFF) ||   // compatibility ideographs
           (cp >= 0xFF00 && cp <= 0xFFEF) ||   // full-width forms
           (cp >= 0x20000 && cp <= 0x2FFFF);   // more ideographs
}

}  // namespace engine
