#pragma once
// Bitmap font files in the AngelCode BMFont text format (docs/formats.md, section 5): glyph cells,
// kerning pairs, line metrics and page file names, read on the CPU. The engine's font cache and
// label (engine/scene/BMFont.h) and the art generator's checks build on it.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

// One glyph, in page pixels (origin top-left of the page).
struct BMFontGlyph {
    char32_t id = 0;
    Rect rect;            // the glyph's cell on its page (x, y from the top-left)
    float xOffset = 0;    // pen position to the cell's left edge
    float yOffset = 0;    // top of the line to the cell's top edge
    float xAdvance = 0;   // pen advance after the glyph
    int page = 0;
};

class BMFontConfiguration : public Ref {
public:
    // Reads a .fnt file (a name resolved through FileUtils); null with a log line when it cannot
    // be read or is no BMFont text file.
    static BMFontConfiguration* create(const std::string& fntFile);
    // Parses text; page files are taken relative to `folder` (empty or ending in "/"). Null with
    // a reason when the text is no usable font.
    static BMFontConfiguration* createWithText(const std::string& text, const std::string& folder,
                                               std::string* error = nullptr);

    [[nodiscard]] const std::string& getFace() const { return face_; }
    [[nodiscard]] float getFontSize() const { return fontSize_; }
    // Distance between baselines and from a line's top to its baseline, page pixels.
    [[nodiscard]] float getCommonHeight() const { return lineHeight_; }
    [[nodiscard]] float getBase() const { return base_; }
    // Page files with the font's folder; the first page is the font's atlas.
    [[nodiscard]] const std::vector<std::string>& getPageFiles() const { return pages_; }
    [[nodiscard]] const std::string& getAtlasName() const;
    // Padding added around every cell: left, top, right, bottom.
    [[nodiscard]] const int* getPadding() const { return padding_; }

    [[nodiscard]] const BMFontGlyph* glyph(char32_t codePoint) const;
    [[nodiscard]] bool hasCharacter(char32_t codePoint) const { return glyphs_.count(codePoint) > 0; }
    [[nodiscard]] std::size_t glyphCount() const { return glyphs_.size(); }
    // What the pair adds to the advance between `first` and `second` (0 when none).
    [[nodiscard]] float kerning(char32_t first, char32_t second) const;
    [[nodiscard]] std::size_t kerningCount() const { return kernings_.size(); }

private:
    BMFontConfiguration() = default;
    bool parse(const std::string& text, const std::string& folder, std::string* error);

    std::string face_;
    float fontSize_ = 0;
    float lineHeight_ = 0;
    float base_ = 0;
    int padding_[4] = {0, 0, 0, 0};
    std::vector<std::string> pages_;
    std::unordered_map<char32_t, BMFontGlyph> glyphs_;
    std::unordered_map<std::uint64_t, float> kernings_;  // (first << 32) | second
};

}  // namespace engine
