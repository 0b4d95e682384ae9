#pragma once
// UTF-8 to code points and back: labels, the kit's JSON reader, the Android bridge's text and
// the art generator all encode through appendUtf8. Malformed bytes become U+FFFD instead of
// stopping the text.

#include <string>
#include <string_view>

namespace engine {

// Inline, so that the JNI bridge (a shared library that takes no static engine code) can use it.
inline void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view text);
// Scripts written without spaces between words (CJK ideographs, kana, hangul, full-width forms)
// may break a line after any character.
bool breaksAnywhere(char32_t codePoint);

}  // namespace engine
