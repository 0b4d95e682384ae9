#pragma once
// A text label drawn from an AngelCode BMFont file (the engine's cached font configurations):
// one sprite per character on the font's page texture, kerning, optional wrapping to a width (at spaces, or anywhere for Chinese) and left,
// centre or right alignment of the lines. Positions are font pixels divided by the content
// scale factor (1: one page pixel is one point).

#include <string>

#include "engine/render/Texture2D.h"
#include "engine/scene/Label.h"
#include "engine/scene/NodeRGBA.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/BMFont.h"

namespace vantorel {

class VnLabelBMFont : public engine::NodeRGBA, public engine::LabelProtocol {
public:
    // An empty label without a font.
    static VnLabelBMFont* create();
    // Null when the font file cannot be loaded. A width of -1 does not wrap.
    static VnLabelBMFont* create(const std::string& text, const std::string& fntFile, float width = -1,
                                 engine::TextHAlignment alignment = engine::TextHAlignment::Left,
                                 const engine::Point& imageOffset = {});
    // Empties the shared font configuration cache.
    static void purgeCachedData();
    ~VnLabelBMFont() override;

    bool init() override;
    bool initWithString(const std::string& text, const std::string& fntFile, float width,
                        engine::TextHAlignment alignment, const engine::Point& imageOffset);

    void setString(const std::string& text) override { setString(text, true); }
    // With `update` the text is stored as the label's text and wrapped and aligned again;
    // without, it is only laid out as it is.
    void setString(const std::string& text, bool update);
    void setCString(const char* text) { setString(text ? text : ""); }
    [[nodiscard]] const std::string& getString() const override { return string_; }

    // A different font: loads it and rebuilds the letters (none when it cannot be loaded).
    void setFntFile(const std::string& fntFile);
    [[nodiscard]] const std::string& getFntFile() const { return fntFile_; }
    [[nodiscard]] engine::BMFontConfiguration* getConfiguration() const { return configuration_; }

    void setAlignment(engine::TextHAlignment alignment);
    [[nodiscard]] engine::TextHAlignment getAlignment() const { return alignment_; }
    void setWidth(float width);
    [[nodiscard]] float getWidth() const { return width_; }
    void setLineBreakWithoutSpace(bool breakWithoutSpace);
    [[nodiscard]] bool isLineBreakWithoutSpace() const { return lineBreakWithoutSpace_; }
    void setScale(float scale) override;
    void setScaleX(float scaleX) override;
    void setScaleY(float scaleY) override;
    void setAnchorPoint(const engine::Point& anchor) override;
    // Extra points between letters, between lines, and the width of a space.
    void setLetterKerning(float kerning);
    void setLineKerning(float kerning);
    void setSpaceWidth(float width);

    void updateDisplayedColor(const engine::Color3B& parentColor) override;
    void updateDisplayedOpacity(std::uint8_t parentOpacity) override;
    void setOpacityModifyRGB(bool modify) override;

    // Lays the displayed text out (unwrapped).
    void createFontChars();
    // Lays the text out, wraps it to the width and aligns the lines.
    void updateLabel();

    // The letters (tag and z-order = character index in the displayed text).
    [[nodiscard]] engine::Node* getLettersNode() const { return letters_; }
    // The letter drawn for character `index` of the displayed text, or null.
    [[nodiscard]] engine::Sprite* letterAt(std::size_t index) const;
    [[nodiscard]] const std::u16string& getDisplayedText() const { return displayed_; }

    // Points per font pixel divisor; the game's textures are drawn one pixel per point.
    static constexpr float kContentScaleFactor = 1.0f;

protected:
    VnLabelBMFont() = default;
    bool loadFont(const std::string& fntFile);
    // Shows `text` laid out as it is (no wrapping, no alignment).
    void layOut(std::u16string text);
    // Wraps the laid-out initial text to the width.
    std::u16string wrappedText() const;
    void alignLines();

private:
    std::u16string displayed_;  // after wrapping
    std::string fntFile_;
    std::u16string initial_;    // as set
    std::string string_;        // UTF-8 as set
    engine::TextHAlignment alignment_ = engine::TextHAlignment::Left;
    float width_ = -1;          // points; not positive: no wrapping
    engine::BMFontConfiguration* configuration_ = nullptr;  // retained
    bool lineBreakWithoutSpace_ = false;
    engine::Point imageOffset_;  // added to every glyph rectangle's origin
    engine::Texture2D* texture_ = nullptr;  // retained
    engine::Node* letters_ = nullptr;       // child
    float lineKerning_ = 0, letterKerning_ = 0, spaceWidth_ = 0;  // points x content scale
    bool spaceWidthSet_ = false;
    bool ready_ = false;  // set once initialised, so setters called during set-up do not lay out
};

}  // namespace vantorel
