/*
 * Draws text with one sprite per glyph of a bitmap font, wrapping and aligning it by measuring
 * sprites already placed. setString keeps the full text in initial_, and updateLabel lays that out
 * unwrapped, derives line breaks from the letter positions, lays out the broken text and shifts
 * its lines. displayed_ holds the text now on the sprites, whose tags are its UTF-16 indexes. Most
 * setters end in updateLabel, which does nothing until initWithString sets ready_.
 */
#include "ui/label/VnLabelBMFont.h"

#include <algorithm>

#include "config/VnLanguageHelper.h"
#include "engine/render/TextureCache.h"
#include "ui/label/LabelSprites.h"
#include "ui/label/TextCodec.h"

namespace vantorel {

namespace {

constexpr float kMissingPageSize = 1024;  // pixels

bool isChinese() {
    const VnLanguageType language = VnLanguageHelper::getCurrentLanguage();
    return language == VnLanguageTypeChinese || language == VnLanguageTypeTraditionalChinese;
}

void trimTrailingSpaces(std::u16string& s) {
    while (!s.empty() && s.back() == u' ') s.pop_back();
}

}  // namespace

VnLabelBMFont* VnLabelBMFont::create() {
    auto* label = new VnLabelBMFont();
    if (!label->init()) {
        delete label;
        return nullptr;
    }
    return engine::autoreleased(label);
}

VnLabelBMFont* VnLabelBMFont::create(const std::string& text, const std::string& fntFile, float width,
                                     engine::TextHAlignment alignment, const engine::Point& imageOffset) {
    auto* label = new VnLabelBMFont();
    if (!label->initWithString(text, fntFile, width, alignment, imageOffset)) {
        delete label;
        return nullptr;
    }
    return engine::autoreleased(label);
}

// Labels already made keep working, as each holds its own reference to its font configuration.
void VnLabelBMFont::purgeCachedData() { engine::FNTConfigRemoveCache(); }

VnLabelBMFont::~VnLabelBMFont() {
    if (configuration_) configuration_->release();
    if (texture_) texture_->release();
}

bool VnLabelBMFont::init() { return initWithString({}, {}, -1, engine::TextHAlignment::Left, {}); }

bool VnLabelBMFont::loadFont(const std::string& fntFile) {
    engine::BMFontConfiguration* config = fntFile.empty() ? nullptr : engine::FNTConfigLoadFile(fntFile);
    // Fails before any member changes, so the caller still has the old font and decides what
    // becomes of it.
    if (!fntFile.empty() && !config) return false;
    engine::Texture2D* texture = nullptr;
    if (config) {
        engine::TextureCache* textures = engine::TextureCache::getInstance();
        texture = textures->addImage(config->getAtlasName());
        // Without the page the letters still lay out, on a stand-in texture of a nominal page size.
        if (!texture) texture = textures->registerTexture(config->getAtlasName(), {kMissingPageSize, kMissingPageSize});
    }
    // The new object is retained before the old one is released: both may be the same object,
    // which could otherwise be destroyed in between.
    if (config) config->retain();
    if (configuration_) configuration_->release();
    configuration_ = config;
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
    fntFile_ = fntFile;
    return true;
}

bool VnLabelBMFont::initWithString(const std::string& text, const std::string& fntFile, float width,
                                   engine::TextHAlignment alignment, const engine::Point& imageOffset) {
    if (!engine::NodeRGBA::init()) return false;
    if (!loadFont(fntFile)) return false;
    letters_ = engine::Node::create();
    letters_->setAnchorPoint({0, 0});
    letters_->setPosition(0, 0);
    addChild(letters_);
    width_ = width;
    alignment_ = alignment;
    setColor(engine::Color3B::white());
    setOpacity(255);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setContentSize({0, 0});
    engine::NodeRGBA::setAnchorPoint({0.5f, 0.5f});
    imageOffset_ = imageOffset;
    // With premultiplied alpha the colour has to be scaled by opacity as well, or fading letters
    // would look too bright.
    engine::NodeRGBA::setOpacityModifyRGB(texture_ && texture_->hasPremultipliedAlpha());
    // The language is read once, here; a later change of language does not alter how this label
    // breaks lines.
    lineBreakWithoutSpace_ = isChinese();
    // From here on setters lay the text out. It must follow the creation of letters_, which the
    // layout uses without a null check.
    ready_ = true;
    setString(text, true);
    return true;
}

engine::Sprite* VnLabelBMFont::letterAt(std::size_t index) const {
    if (!letters_) return nullptr;
    auto* sprite = dynamic_cast<engine::Sprite*>(letters_->getChildByTag(int(index)));
    // Hidden sprites are leftovers of an earlier, longer text, so they count as no letter at all.
    return sprite && sprite->isVisible() ? sprite : nullptr;
}

void VnLabelBMFont::setString(const std::string& text, bool update) {
    std::u16string utf16 = utf8ToUtf16(text);
    // Without update the text is only shown: string_ and initial_ keep their values, no wrapping
    // or alignment is done, and the next updateLabel brings the stored text back.
    if (!update) {
        layOut(std::move(utf16));
        return;
    }
    string_ = text;
    initial_ = std::move(utf16);
    updateLabel();
}

void VnLabelBMFont::layOut(std::u16string text) {
    displayed_ = std::move(text);
    if (!ready_) return;
    forEachSprite(letters_, [](engine::Sprite* s) { s->setVisible(false); });
    createFontChars();
}

// Places the letters of displayed_ and sets the label's size. Glyph metrics, kerning and the pen
// position x, y are in pixels; rectangles, sprite positions and content sizes are divided by the
// content scale factor.
void VnLabelBMFont::createFontChars() {
    const float csf = kContentScaleFactor;
    if (!configuration_ || !texture_) {
        setContentSize({0, 0});
        letters_->setContentSize({0, 0});
        return;
    }
    const float common = configuration_->getCommonHeight();
    const std::size_t n = displayed_.size();
    int lines = 1;
    // A newline as the very last character opens no further line: "a\n" counts as one.
    for (std::size_t i = 0; i + 1 < n; ++i)
        if (displayed_[i] == u'\n') ++lines;

    // A positive line kerning opens the lines apart: each gap grows by it, and the label's
    // height with it, so the last line still rests on the bottom.
    const float lineStep = common + lineKerning_;
    // The pen starts at the top line and moves down to y = 0 for the last. With a common height of
    // 40 and a line kerning of 5, two lines sit at y = 45 and 0, and the label is 85 high.
    float x = 0, y = lineStep * float(lines - 1);
    float longestLine = 0;
    char32_t previous = 0;
    bool hasPrevious = false;
    const engine::BMFontGlyph* lastGlyph = nullptr;

    for (std::size_t i = 0; i < n; ++i) {
        const char16_t c = displayed_[i];
        if (c == u'\n') {
            x = 0;
            y -= lineStep;
            hasPrevious = false;  // no kerning pair spans a line break
            continue;
        }
        const engine::BMFontGlyph* glyph = configuration_->glyph(c);
        // A character without a glyph takes no room and leaves previous alone, so the letters on
        // either side of it are kerned as neighbours.
        if (!glyph) continue;
        const float kerning = hasPrevious ? configuration_->kerning(previous, c) : 0.0f;
        engine::Rect rect(glyph->rect.origin.x / csf + imageOffset_.x, glyph->rect.origin.y / csf + imageOffset_.y,
                          glyph->rect.size.width / csf, glyph->rect.size.height / csf);

        // Sprites are reused by index. Only new ones need colour and opacity here, since the
        // updateDisplayed methods reach the hidden ones as well.
        auto* letter = dynamic_cast<engine::Sprite*>(letters_->getChildByTag(int(i)));
        if (letter) {
            letter->setTextureRect(rect);
            letter->setVisible(true);
        } else {
            letter = engine::Sprite::createWithTexture(texture_, rect);
            if (!letter) continue;
            letters_->addChild(letter, int(i), int(i));
            letter->setOpacityModifyRGB(isOpacityModifyRGB());
            letter->updateDisplayedColor(getDisplayedColor());
            letter->updateDisplayedOpacity(getDisplayedOpacity());
        }
        // The font measures yOffset downwards from the top of the line, while y grows upwards. At
        // scale factor 1, a common height of 40, an offset of 5 and a glyph 30 high put the centre
        // at 40 - 5 - 15 = 20 above the line's base.
        const float yOffset = common - glyph->yOffset;
        letter->setPosition((x + glyph->xOffset + rect.size.width * 0.5f + kerning) / csf,
                            (y + yOffset - rect.size.height * 0.5f * csf) / csf);

        const float advance = (c == u' ' && spaceWidthSet_ ? spaceWidth_ : glyph->xAdvance) + kerning;
        x += advance + letterKerning_;
        longestLine = std::max(longestLine, x);
        previous = c;
        hasPrevious = true;
        lastGlyph = glyph;
    }

    float width = longestLine;
    // Makes room for a last glyph that reaches past its advance: a width of 30 with an advance of
    // 24 adds 6.
    if (lastGlyph && lastGlyph->rect.size.width > lastGlyph->xAdvance)
        width += lastGlyph->rect.size.width - lastGlyph->xAdvance;
    const float height = float(lines) * common + float(lines - 1) * lineKerning_;
    const engine::Size size(width / csf, height / csf);
    letters_->setContentSize(size);
    setContentSize(size);
}

// Returns initial_ with newlines put in where lines grow wider than width_. It looks letters up by
// their index in initial_, so that text must have been laid out unwrapped just before. line holds
// finished words and word the one being read; lineStart and wordStart are their left edges in the
// unwrapped layout, scaled so that width_ limits the width after scaling.
std::u16string VnLabelBMFont::wrappedText() const {
    const float scale = getScaleX();
    std::u16string out, line, word;
    bool lineStarted = false;
    float lineStart = 0, wordStart = 0;
    // Closes the line so far (trailing spaces trimmed) with a newline.
    auto endLine = [&] {
        trimTrailingSpaces(line);
        out += line;
        out += u'\n';
        line.clear();
    };
    for (std::size_t i = 0; i < initial_.size(); ++i) {
        const char16_t c = initial_[i];
        if (c == u'\n') {
            line += word;
            word.clear();
            endLine();
            // The layout restarts x after a newline, so the next letter has to supply a new
            // lineStart.
            lineStarted = false;
            continue;
        }
        engine::Sprite* letter = letterAt(i);
        if (!letter) {  // no glyph: kept, but takes no room
            word += c;
            continue;
        }
        const float half = letter->getContentSize().width * 0.5f * scale;
        const float left = letter->getPositionX() * scale - half;
        const float right = letter->getPositionX() * scale + half;
        if (!lineStarted) {
            lineStarted = true;
            lineStart = left;
        }
        if (c == u' ') {  // a space ends a word
            line += word;
            line += c;
            word.clear();
            continue;
        }
        if (word.empty()) wordStart = left;
        // The first letter of a line always stays on it, however wide it is.
        const bool firstOfLine = line.empty() && word.empty();
        // With width_ 100 and every character 20 wide, "aaa bbb" overflows at the second b, whose
        // right edge is 120. "aaa" is closed without its space, lineStart moves to 80, where "bbb"
        // began, and the result is "aaa\nbbb".
        if (!firstOfLine && right - lineStart > width_) {
            if (lineBreakWithoutSpace_) {  // break right before this letter
                line += word;
                word.clear();
                endLine();
                lineStart = wordStart = left;
            } else {  // the word moves to the next line, unless it is all the line has
                trimTrailingSpaces(line);
                if (!line.empty()) {
                    endLine();
                    lineStart = wordStart;
                }
            }
        }
        word += c;
    }
    line += word;
    out += line;
    return out;
}

void VnLabelBMFont::alignLines() {
    const float labelWidth = getContentSize().width;
    std::size_t start = 0;
    while (start <= displayed_.size()) {
        std::size_t end = displayed_.find(u'\n', start);
        if (end == std::u16string::npos) end = displayed_.size();
        engine::Sprite* last = nullptr;
        // Trailing spaces are skipped, so they do not push a centred or right-aligned line to the
        // left.
        for (std::size_t i = end; i > start; --i)
            if (displayed_[i - 1] != u' ' && (last = letterAt(i - 1))) break;
        if (last) {
            const float lineRight = last->getPositionX() + last->getContentSize().width * 0.5f;
            // In a label 200 wide, a line ending at 120 moves by 100 - 60 = 40 when centred and by
            // 80 when right-aligned.
            const float shift = alignment_ == engine::TextHAlignment::Center ? labelWidth * 0.5f - lineRight * 0.5f
                                                                            : labelWidth - lineRight;
            for (std::size_t i = start; i < end; ++i)
                if (engine::Sprite* letter = letterAt(i)) letter->setPositionX(letter->getPositionX() + shift);
        }
        start = end + 1;
    }
}

void VnLabelBMFont::updateLabel() {
    if (!ready_) return;
    // This pass restores the one-to-one match between sprites and initial_ that wrappedText
    // depends on. Alignment comes last because each layout sets the positions anew.
    layOut(initial_);
    if (width_ > 0) layOut(wrappedText());
    if (alignment_ != engine::TextHAlignment::Left) alignLines();
}

void VnLabelBMFont::setFntFile(const std::string& fntFile) {
    if (fntFile == fntFile_) return;
    if (!loadFont(fntFile)) {
        // An unloadable font leaves the label without letters.
        if (configuration_) configuration_->release();
        // With no configuration, createFontChars places nothing and sets the size to zero.
        configuration_ = nullptr;
        fntFile_ = fntFile;
    }
    // The letters were created on the old font's texture and reuse changes only their rectangle,
    // so they have to be made anew.
    letters_->removeAllChildren();
    updateLabel();
}

void VnLabelBMFont::setAlignment(engine::TextHAlignment alignment) {
    alignment_ = alignment;
    updateLabel();
}

void VnLabelBMFont::setWidth(float width) {
    width_ = width;
    updateLabel();
}

void VnLabelBMFont::setLineBreakWithoutSpace(bool breakWithoutSpace) {
    lineBreakWithoutSpace_ = breakWithoutSpace;
    updateLabel();
}

void VnLabelBMFont::setScale(float scale) {
    engine::NodeRGBA::setScale(scale);
    // Wrapping compares scaled widths with width_, so a new scale can move the line breaks.
    updateLabel();
}

void VnLabelBMFont::setScaleX(float scaleX) {
    engine::NodeRGBA::setScaleX(scaleX);
    updateLabel();
}

void VnLabelBMFont::setScaleY(float scaleY) {
    engine::NodeRGBA::setScaleY(scaleY);
    updateLabel();
}

void VnLabelBMFont::setAnchorPoint(const engine::Point& anchor) {
    if (anchor == getAnchorPoint()) return;
    engine::NodeRGBA::setAnchorPoint(anchor);
    updateLabel();
}

void VnLabelBMFont::setLetterKerning(float kerning) {
    // Stored in pixels like the glyph metrics and divided again at layout: with a scale factor of
    // 2, a kerning of 3 is kept as 6 and shows as 3.
    letterKerning_ = kerning * kContentScaleFactor;
    updateLabel();
}

void VnLabelBMFont::setLineKerning(float kerning) {
    lineKerning_ = kerning * kContentScaleFactor;
    updateLabel();
}

void VnLabelBMFont::setSpaceWidth(float width) {
    spaceWidth_ = width * kContentScaleFactor;
    // The flag, not the value, marks the width as set, so 0 is a valid width. It applies only if
    // the font has a glyph for the space.
    spaceWidthSet_ = true;
    updateLabel();
}

void VnLabelBMFont::updateDisplayedColor(const engine::Color3B& parentColor) {
    engine::NodeRGBA::updateDisplayedColor(parentColor);
    // Hidden letters are updated too, which is why createFontChars can show them again without
    // recolouring.
    forEachSprite(letters_, [this](engine::Sprite* s) { s->updateDisplayedColor(getDisplayedColor()); });
}

void VnLabelBMFont::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    engine::NodeRGBA::updateDisplayedOpacity(parentOpacity);
    forEachSprite(letters_, [this](engine::Sprite* s) { s->updateDisplayedOpacity(getDisplayedOpacity()); });
}

void VnLabelBMFont::setOpacityModifyRGB(bool modify) {
    engine::NodeRGBA::setOpacityModifyRGB(modify);
    forEachSprite(letters_, [modify](engine::Sprite* s) { s->setOpacityModifyRGB(modify); });
}

}  // namespace vantorel
