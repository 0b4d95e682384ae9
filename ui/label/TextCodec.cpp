/*
 * Converts label text between UTF-8 and UTF-16 units on top of the engine's codec.
 */
#include "ui/label/TextCodec.h"

#include "engine/codec/Utf8.h"

namespace vantorel {

std::u16string utf8ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (char32_t c : engine::decodeUtf8(text)) {
        if (c >= 0x10000) {
            c -= 0x10000;
            // U+1F600 less 0x10000 is 0xF600; its upper ten bits give 0xD83D and its lower ten
            // 0xDE00.
            out += char16_t(0xd800 + (c >> 10));
            out += char16_t(0xdc00 + (c & 0x3ff));
        } else {
            out += char16_t(c);
        }
    }
    return out;
}

std::string utf16UnitToUtf8(char16_t unit) {
    std::string out;
    engine::appendUtf8(out, unit >= 0xd800 && unit <= 0xdfff ? char32_t(0xfffd) : char32_t(unit));
    return out;
}

}  // namespace vantorel
