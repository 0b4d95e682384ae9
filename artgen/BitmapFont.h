#pragma once
// Bitmap fonts in the AngelCode BMFont text format with one page PNG beside the .fnt file.

#include <set>
#include <string>

#include "artgen/Canvas.h"
#include "artgen/Params.h"

namespace artgen {

struct BitmapFont {
    std::string fnt;  // the .fnt text
    Pixels page;      // straight RGBA
    int glyphs = 0;
};

// Characters every font carries whatever the text tables hold: printable ASCII and the usual
// Chinese punctuation.
std::set<char32_t> baseCharacters();

// Renders the characters (those the face has) at `pixelSize` in the style of the parameters
// (style=gold|white|cream|..., outline, shadow); pageFile is the page's name beside the .fnt.
bool buildBitmapFont(const std::set<char32_t>& chars, double pixelSize, const Params& style,
                     const std::string& pageFile, BitmapFont& out, std::string& error);

}  // namespace artgen
