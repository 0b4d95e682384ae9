#pragma once
// Text between the game (UTF-8) and Java (UTF-16). JNI's own "UTF" functions speak modified
// UTF-8, which writes U+0000 as two bytes and a character beyond U+FFFF as two three-byte
// surrogate halves, so game texts with emoji or a NUL would not survive them. The bridge
// converts through UTF-16 itself. Malformed input never fails: each broken sequence (or lone
// surrogate) becomes one U+FFFD.

#include <string>
#include <string_view>

namespace slots::android {

[[nodiscard]] std::u16string utf16FromUtf8(std::string_view text);
[[nodiscard]] std::string utf8FromUtf16(std::u16string_view text);

}  // namespace slots::android
