#pragma once
// Bitmap fonts in the AngelCode BMFont text format (docs/formats.md, section 5): the parsed
// configuration and its process-wide cache, the layout of a text (kerning, line height,
// alignment, width limit with word wrapping), and a label node that draws it from the font's
// page textures. All of it is CPU work and runs headless; the game's own bitmap-font label
// builds on the configuration and the cache.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Label.h"
#include "engine/scene/NodeRGBA.h"

namespace engine {

class Texture2D;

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

// The cached configuration of a font file (loaded on first use); null when it cannot be loaded.
BMFontConfiguration* FNTConfigLoadFile(const std::string& fntFile);
// Empties the cache (labels keep the configurations they hold).
void FNTConfigRemoveCache();

// --- layout --------------------------------------------------------------------------------------

struct BMFontLayoutOptions {
    TextHAlignment alignment = TextHAlignment::Left;
    float width = 0;          // points; > 0 wraps lines at this width and aligns within it
    float lineHeight = 0;     // points; 0 takes the font's
    float letterSpacing = 0;  // points added after every glyph
    // Break long words anywhere rather than only between words (CJK text breaks anywhere anyway).
    bool breakWithoutSpace = false;
};

struct PlacedGlyph {
    std::size_t index = 0;     // in the text's code points
    const BMFontGlyph* glyph = nullptr;
    Rect quad;                 // where the cell is drawn, label points (origin bottom-left)
    int line = 0;
};

struct BMFontLayout {
    std::vector<PlacedGlyph> glyphs;
    Size size;                 // the label's content size
    std::vector<float> lineWidths;
};

// Lays out UTF-8 text; characters the font lacks are skipped (and logged once per font).
BMFontLayout layoutBMFontText(const BMFontConfiguration& font, const std::string& text,
                              const BMFontLayoutOptions& options);

// --- the label -----------------------------------------------------------------------------------

class LabelBMFont : public NodeRGBA, public LabelProtocol {
public:
    // Null when the font cannot be loaded.
    static LabelBMFont* create(const std::string& text, const std::string& fntFile, float width = 0,
                               TextHAlignment alignment = TextHAlignment::Left);
    ~LabelBMFont() override;

    void setString(const std::string& text) override;
    [[nodiscard]] const std::string& getString() const override { return text_; }
    // False (the label unchanged) when the font cannot be loaded.
    bool setFntFile(const std::string& fntFile);
    [[nodiscard]] const std::string& getFntFile() const { return fntFile_; }
    [[nodiscard]] BMFontConfiguration* getConfiguration() const { return config_; }

    void setAlignment(TextHAlignment alignment);
    void setWidth(float width);
    void setLineHeight(float lineHeight);
    void setLetterSpacing(float spacing);
    void setLineBreakWithoutSpace(bool breaks);
    [[nodiscard]] const BMFontLayoutOptions& getOptions() const { return options_; }
    [[nodiscard]] const BMFontLayout& getLayout() const { return layout_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    LabelBMFont() = default;
    void relayout();

    std::string text_;
    std::string fntFile_;
    BMFontConfiguration* config_ = nullptr;  // retained
    std::vector<Texture2D*> pages_;          // retained, by page id
    BMFontLayoutOptions options_;
    BMFontLayout layout_;
};

}  // namespace engine
