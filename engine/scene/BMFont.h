#pragma once
// Bitmap fonts on screen: the process-wide cache of parsed font files (engine/codec reads them),
// the layout of a text (kerning, line height, alignment, width limit with word wrapping), and a
// label node that draws it from the font's page textures. All of it is CPU work and runs
// headless; the game's own bitmap-font label builds on the configuration and the cache.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/codec/BMFontConfiguration.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Label.h"
#include "engine/scene/NodeRGBA.h"

namespace engine {

class Texture2D;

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
