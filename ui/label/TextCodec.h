#pragma once
// UTF-8 and UTF-16 conversions for the labels, which walk their text by UTF-16 unit.

#include <string>
#include <string_view>

namespace vantorel {

// Malformed bytes become U+FFFD; characters beyond U+FFFF become surrogate pairs.
std::u16string utf8ToUtf16(std::string_view text);
// One UTF-16 unit in UTF-8 (a lone surrogate gives U+FFFD).
std::string utf16UnitToUtf8(char16_t unit);

}  // namespace vantorel
