#pragma once
// Font faces for drawing: Noto Sans CJK (Latin and Chinese) and Noto Color Emoji. FreeType faces
// are not safe to share between threads, so every drawing thread opens its own set.

#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

namespace artgen {

enum class FontRole {
    Bold,     // captions, titles, digits
    Regular,  // longer texts
    Emoji,    // symbol art
};

struct FontFiles {
    std::string cjkBold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
    std::string cjkRegular = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    std::string emoji = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
};
const FontFiles& fontFiles();

// The calling thread's cairo face for the role; language 2 (traditional Chinese) picks the
// traditional glyph forms, every other language the simplified ones. Null if the file is missing.
cairo_font_face_t* fontFace(FontRole role, int language);
// The calling thread's FreeType face behind it (for glyph metrics), or null.
FT_Face freetypeFace(FontRole role, int language);
// True when the face has a glyph for the character.
bool hasGlyph(FontRole role, int language, char32_t c);

}  // namespace artgen
