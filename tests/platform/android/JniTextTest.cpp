/*
 * Checks the two converters between the game's UTF-8 and Java's UTF-16 on tables of literal byte
 * sequences. Well-formed rows run in both directions and must come back unchanged. Broken rows run
 * in one direction, because a replacement character cannot tell what it replaced.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/android/JniText.h"

using slots::android::utf16FromUtf8;
using slots::android::utf8FromUtf16;

namespace {

using namespace std::string_literals;

// Well-formed texts convert both ways unchanged, across every encoding length and its borders.
TEST(JniText, WellFormedTextsConvertBothWays) {
    // The s suffix on the row with a NUL keeps the whole length of 3; without it the string would
    // end at the NUL.
    struct Case {
        std::string utf8;
        std::u16string utf16;
    } cases[] = {
        {"", u""},
        {"Spin 100", u"Spin 100"},
        {"a\0b"s, u"a\0b"s},                                  // NUL is an ordinary character
        {"\x7F", u"\x7F"},                                    // last one-byte form
        {"\xC2\x80", u"\x80"},                                // first two-byte form
        {"caf\xC3\xA9", u"caf\u00E9"},
        {"\xDF\xBF", u"\u07FF"},                              // last two-byte form
        {"\xE0\xA0\x80", u"\u0800"},                          // first three-byte form
        {"\xE8\x80\x81\xE8\x99\x8E\xE6\x9C\xBA", u"\u8001\u864E\u673A"},
        {"\xEF\xBF\xBF", u"\uFFFF"},                          // last three-byte form
        {"\xF0\x90\x80\x80", u"\U00010000"},                  // first four-byte form: a surrogate pair
        {"\xF0\x9F\x8E\xB0 x", u"\U0001F3B0 x"},
        {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},                  // last code point
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf16FromUtf8(c.utf8), c.utf16) << testing::PrintToString(c.utf8);
        EXPECT_EQ(utf8FromUtf16(c.utf16), c.utf8) << testing::PrintToString(c.utf8);
    }
}

// Each broken sequence becomes one U+FFFD and the text after it is kept.
TEST(JniText, MalformedUtf8BecomesReplacementCharacters) {
    // The number of U+FFFD depends on how far a sequence was valid. E8 80 is a correct start that
    // was cut off, so it gives one. After E0 the byte 80 is out of range, so E0 80 AF gives three,
    // one for each byte.
    struct Case {
        const char* what;
        std::string utf8;
        std::u16string utf16;
    } cases[] = {
        {"byte never used", "a\xFF" "b", u"a\uFFFDb"},
        {"continuation alone", "\x80", u"\uFFFD"},
        {"overlong two-byte", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"modified UTF-8 NUL", "\xC0\x80", u"\uFFFD\uFFFD"},
        {"overlong three-byte", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
        {"surrogate written as UTF-8", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"cut at the end", "ok\xE8\x80", u"ok\uFFFD"},
        {"cut by ASCII", "\xF0\x9F\x8E" "x", u"\uFFFDx"},
        {"cut by a new lead", "\xE8\xC3\xA9", u"\uFFFD\u00E9"},
    };
    for (const Case& c : cases) EXPECT_EQ(utf16FromUtf8(c.utf8), c.utf16) << c.what;
}

// UTF-16 needs a high surrogate followed directly by a low one. In D83C D83C DFB0 the first high
// has no partner and becomes EF BF BD, while the second pairs with DFB0 to give U+1F3B0. Some
// literals are split so that a following letter b is not read as another hex digit.
TEST(JniText, LoneSurrogatesBecomeReplacementCharacters) {
    struct Case {
        const char* what;
        std::u16string utf16;
        std::string utf8;
    } cases[] = {
        {"high alone", u"a\xD83C" "b", "a\xEF\xBF\xBD" "b"},
        {"high at the end", u"a\xD83C", "a\xEF\xBF\xBD"},
        {"low alone", u"\xDFB0", "\xEF\xBF\xBD"},
        {"pair in the wrong order", u"\xDFB0\xD83C", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"two highs, then a low", u"\xD83C\xD83C\xDFB0", "\xEF\xBF\xBD\xF0\x9F\x8E\xB0"},
    };
    for (const Case& c : cases) EXPECT_EQ(utf8FromUtf16(c.utf16), c.utf8) << c.what;
}

}  // namespace
