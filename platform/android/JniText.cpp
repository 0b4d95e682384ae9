/*
 * Converts text by decoding each character to a code point and encoding it again. From UTF-8, the
 * lead byte sets the length and the range allowed for the second byte, and code points past U+FFFF
 * are split into surrogate pairs. From UTF-16, pairs are joined and engine::appendUtf8 writes the
 * bytes.
 */
#include "platform/android/JniText.h"

#include "engine/codec/Utf8.h"

namespace slots::android {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool isHighSurrogate(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

std::u16string utf16FromUtf8(std::string_view text) {
    std::u16string out;
    // Enough for the whole result: a sequence of one to three bytes gives one unit, four bytes
    // give two, and a replacement uses up at least one byte.
    out.reserve(text.size());
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out += static_cast<char16_t>(lead);
            ++i;
            continue;
        }
        // The sequence's length and the range its second byte must lie in; the narrower ranges
        // shut out overlong forms, UTF-16 surrogates written as UTF-8, and values past U+10FFFF.
        std::size_t length = 0;
        char32_t cp = 0;
        unsigned char low = 0x80, high = 0xBF;
        // C0 and C1 could only begin overlong forms, so they fall to the last branch with stray
        // continuation bytes and F5 to FF.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            cp = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            cp = lead & 0x0F;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            cp = lead & 0x07;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            out += kReplacement;
            ++i;
            continue;
        }
        std::size_t taken = 1;
        for (; taken < length && i + taken < n; ++taken) {
            const auto next = static_cast<unsigned char>(text[i + taken]);
            if (next < low || next > high) break;
            // Only the second byte has a narrowed range; later ones may be anything from 80 to BF.
            low = 0x80;
            high = 0xBF;
            cp = (cp << 6) | (next & 0x3F);
        }
        // For E2 82 41 the loop stops with taken at 2: one U+FFFD is written and 41 is read next
        // as "A".
        i += taken;
        if (taken < length) {
            // The valid start of a broken sequence is replaced as one; what broke it is read anew.
            out += kReplacement;
        } else if (cp >= 0x10000) {
            // U+1F600 leaves F600 here, which splits into 3D and 200 and is written as D83D DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string utf8FromUtf16(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (isHighSurrogate(cp) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            // D83D DE00 gives 10000 + F400 + 200, which is U+1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (isHighSurrogate(cp) || isLowSurrogate(cp)) {
            cp = kReplacement;
        }
        engine::appendUtf8(out, cp);
    }
    return out;
}

}  // namespace slots::android
