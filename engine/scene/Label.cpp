/*
 * Keeps a text definition and turns it into a sprite's texture and size. The setters change the
 * definition and call refresh(), which asks the installed text renderer for a texture. Without a
 * renderer, or when it returns null, the label takes its size from measure() and has no texture,
 * so draw() skips it. Layout code thus gets a usable size in both cases.
 */
#include "engine/scene/Label.h"

#include <algorithm>

#include "engine/render/Texture2D.h"

namespace engine {

namespace {
LabelTTF::TextRenderer& textRenderer() {
    static LabelTTF::TextRenderer renderer;
    return renderer;
}

// Code points in a UTF-8 line (continuation bytes are not counted).
std::size_t codePoints(const std::string& s, std::size_t from, std::size_t to) {
    std::size_t n = 0;
    for (std::size_t i = from; i < to; ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) ++n;
    return n;
}
}  // namespace

// Existing labels are not redrawn: each keeps its texture or measured size until its next
// refresh().
void LabelTTF::setTextRenderer(TextRenderer renderer) { textRenderer() = std::move(renderer); }

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, {}, TextHAlignment::Center);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    auto* label = new LabelTTF();
    label->Sprite::init();
    label->definition_ = {text, fontName, fontSize, dimensions, hAlignment, vAlignment};
    label->refresh();
    return autoreleased(label);
}

// At font size 10, "ab\ncde" has a longest line of 3 characters and 2 lines, which gives 18 by 24.
// Width and height are overridden separately, so a fixed width can go with a natural height.
Size LabelTTF::measure(const TextDefinition& d) {
    std::size_t longest = 0, lines = 0, start = 0;
    const std::string& t = d.text;
    // The <= lets an empty last line count: "a\n" has two lines, and an empty text has one.
    while (start <= t.size()) {
        std::size_t end = t.find('\n', start);
        if (end == std::string::npos) end = t.size();
        longest = std::max(longest, codePoints(t, start, end));
        ++lines;
        start = end + 1;
    }
    Size natural{float(longest) * d.fontSize * 0.6f, float(lines) * d.fontSize * 1.2f};
    if (t.empty()) natural = {0, d.fontSize * 1.2f};
    return {d.dimensions.width > 0 ? d.dimensions.width : natural.width,
            d.dimensions.height > 0 ? d.dimensions.height : natural.height};
}

void LabelTTF::refresh() {
    // Calling an empty std::function would throw, so it is tested first.
    if (textRenderer()) {
        if (Texture2D* texture = textRenderer()(definition_)) {
            setTexture(texture);
            setTextureRect({0, 0, float(texture->getPixelsWide()), float(texture->getPixelsHigh())});
            return;
        }
    }
    // Drops the texture of an earlier successful refresh, which would otherwise be drawn with
    // outdated text.
    setTexture(nullptr);
    Size s = measure(definition_);
    setTextureRect({0, 0, s.width, s.height});
}

void LabelTTF::draw(Renderer& renderer, const AffineTransform& world) {
    if (getTexture()) Sprite::draw(renderer, world);
}

void LabelTTF::setString(const std::string& text) {
    // Skips the costly rasterising when nothing changed; EditBox relies on this when it sets the
    // string on every refresh.
    if (text == definition_.text) return;
    definition_.text = text;
    refresh();
}

void LabelTTF::setFontName(const std::string& name) {
    definition_.fontName = name;
    refresh();
}

void LabelTTF::setFontSize(float size) {
    definition_.fontSize = size;
    refresh();
}

void LabelTTF::setDimensions(const Size& dimensions) {
    definition_.dimensions = dimensions;
    refresh();
}

void LabelTTF::setHorizontalAlignment(TextHAlignment alignment) {
    definition_.hAlignment = alignment;
    refresh();
}

void LabelTTF::setVerticalAlignment(TextVAlignment alignment) {
    definition_.vAlignment = alignment;
    refresh();
}

}  // namespace engine
