#pragma once
// Text. LabelProtocol is what every label offers (the game's sprite-frame and bitmap-font
// labels implement it with RGBAProtocol). LabelTTF draws a system font: the rendering backend
// installs a text renderer that rasterises the text into a texture; without one (headless) the
// label measures its text with fixed metrics (advance 0.6 x font size per character, line height
// 1.2 x font size) and draws nothing.

#include <functional>
#include <string>

#include "engine/scene/Sprite.h"

namespace engine {

class LabelProtocol {
public:
    virtual ~LabelProtocol() = default;
    virtual void setString(const std::string& text) = 0;
    [[nodiscard]] virtual const std::string& getString() const = 0;
};

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

struct TextDefinition {
    std::string text;       // UTF-8
    std::string fontName;   // empty: the system font
    float fontSize = 12;    // points
    Size dimensions;        // zero: as large as the text
    TextHAlignment hAlignment = TextHAlignment::Center;
    TextVAlignment vAlignment = TextVAlignment::Top;
};

class LabelTTF : public Sprite, public LabelProtocol {
public:
    // Rasterises a definition into a texture (its size is the label's); null on failure.
    using TextRenderer = std::function<Texture2D*(const TextDefinition& definition)>;
    static void setTextRenderer(TextRenderer renderer);

    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment = TextVAlignment::Top);

    void setString(const std::string& text) override;
    [[nodiscard]] const std::string& getString() const override { return definition_.text; }
    void setFontName(const std::string& name);
    [[nodiscard]] const std::string& getFontName() const { return definition_.fontName; }
    void setFontSize(float size);
    [[nodiscard]] float getFontSize() const { return definition_.fontSize; }
    void setDimensions(const Size& dimensions);
    [[nodiscard]] const Size& getDimensions() const { return definition_.dimensions; }
    void setHorizontalAlignment(TextHAlignment alignment);
    [[nodiscard]] TextHAlignment getHorizontalAlignment() const { return definition_.hAlignment; }
    void setVerticalAlignment(TextVAlignment alignment);
    [[nodiscard]] TextVAlignment getVerticalAlignment() const { return definition_.vAlignment; }
    [[nodiscard]] const TextDefinition& getTextDefinition() const { return definition_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    // The headless measure of a text (longest line x line count).
    [[nodiscard]] static Size measure(const TextDefinition& definition);

private:
    LabelTTF() = default;
    void refresh();

    TextDefinition definition_;
};

}  // namespace engine
