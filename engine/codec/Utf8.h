#pragma once
// UTF-8 to code points and back, for labels. Malformed bytes become U+FFFD instead of stopping
// the text.

#include <string>
#include <string_view>

namespace engine {

std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view text);
void appendUtf8(std::string& out, char32_t codePoint);
// Scripts written without spaces between words (CJK ideographs, kana, hangul, full-width forms)
// may break a line after any character.
bool breaksAnywhere(char32_t codePoint);

}  // namespace engine
