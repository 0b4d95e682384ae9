/*
 * Draws a text with one sprite per character, each taken from the sprite frame cache by a name
 * built from prefix, infix and character. A change of text or offsets hides the old sprites and
 * lays the text out again, reusing sprites by their tag, the character's index in the UTF-16 text.
 * Lines are placed downwards from y = 0, and the holder node is then raised so that they fit the
 * label's content size.
 */
#include "ui/label/VnLabelSpriteFrame.h"

#include <algorithm>

#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "ui/label/LabelSprites.h"
#include "ui/label/TextCodec.h"

namespace vantorel {

VnLabelSpriteFrame* VnLabelSpriteFrame::create(const std::string& text, const std::string& prefix,
                                               const std::string& textureFile, const std::string& infix) {
    auto* label = new VnLabelSpriteFrame();
    if (!label->initWithString(text, prefix, textureFile, infix)) {
        delete label;
        return nullptr;
    }
    return engine::autoreleased(label);
}

VnLabelSpriteFrame::~VnLabelSpriteFrame() = default;

bool VnLabelSpriteFrame::initWithString(const std::string& text, const std::string& prefix,
                                        const std::string& textureFile, const std::string& infix) {
    if (!init()) return false;
    // The colour and opacity updates walk the holder's sprites, so it is created before those are
    // set. Prefix, infix and offsets must in turn be in place before setString(), which lays the
    // text out at once.
    batch_ = createCharacterHolder(textureFile);
    addChild(batch_);
    setColor(engine::Color3B::white());
    setOpacity(255);
    setContentSize({0, 0});
    setAnchorPoint({0.5f, 0.5f});
    prefix_ = prefix;
    infix_ = infix;
    offsets_ = {engine::Point(0, 1)};
    setString(text);
    return true;
}

void VnLabelSpriteFrame::setString(const std::string& text) {
    if (text == string_) return;
    string_ = text;
    utf16_ = utf8ToUtf16(text);
    updateFontChars();
}

void VnLabelSpriteFrame::updateFontChars() {
    forEachSprite(batch_, [](engine::Sprite* s) { s->setVisible(false); });
    createFontChars();
}

// The index counts spaces and newlines too. Characters beyond the list take its first offset, so a
// single entry serves the whole text.
engine::Point VnLabelSpriteFrame::getOffsetPoint(std::size_t index) const {
    if (offsets_.empty()) return {0, 1};
    return index < offsets_.size() ? offsets_[index] : offsets_.front();
}

void VnLabelSpriteFrame::setCharacterOffset(const engine::Point& offset) {
    if (!offsets_.empty() && offsets_.front() == offset) return;
    offsets_ = {offset};
    updateFontChars();
}

void VnLabelSpriteFrame::setCharacterOffset(const std::vector<engine::Point>& offsets) {
    offsets_ = offsets;
    updateFontChars();
}

// Expects updateFontChars() to have hidden the old sprites: only those with a frame in the new
// text are shown again, and an empty text returns early.
void VnLabelSpriteFrame::createFontChars() {
    if (utf16_.empty()) {
        setContentSize({0, 0});
        return;
    }
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    float penX = 0, lineY = 0;
    float widestChar = 0, lineHeight = 0, lineWidth = 0;
    int charsInLine = 0;
    float widestLine = 0, totalHeight = 0, firstLineHeight = 0;
    bool sawNewline = false;

    for (std::size_t i = 0; i < utf16_.size(); ++i) {
        const char16_t c = utf16_[i];
        const engine::Point offset = getOffsetPoint(i);
        if (c == u'\n') {
            // Each line is stepped down by the height of the line above it plus the offset.
            lineY -= lineHeight + offset.y;
            if (!sawNewline) {
                totalHeight += lineHeight;
                firstLineHeight = lineHeight;
            }
            totalHeight += lineHeight + offset.y;
            sawNewline = true;
            widestLine = std::max(widestLine, lineWidth);
            penX = lineHeight = widestChar = lineWidth = 0;
            charsInLine = 0;
            continue;
        }
        // Prefix "num_", infix "b" and the character 7 give "num_b7.png".
        const std::string name = prefix_ + infix_ + utf16UnitToUtf8(c) + ".png";
        engine::SpriteFrame* frame = c != u' ' && frames->hasSpriteFrame(name) ? frames->spriteFrameByName(name) : nullptr;
        if (!frame) {
            // Spaces and characters the atlas lacks take the widest character of the line so far.
            penX += widestChar;
            lineWidth += widestChar + offset.x;
            continue;
        }
        // Tags count newlines and spaces, so in "A\nB" the sprites have tags 0 and 2. Sprites left
        // from a longer text stay hidden in the holder for later use.
        auto* sprite = dynamic_cast<engine::Sprite*>(batch_->getChildByTag(int(i)));
        if (sprite) {
            sprite->setDisplayFrame(frame);
            sprite->setVisible(true);
            sprite->setOpacity(255);
        } else {
            sprite = engine::Sprite::createWithSpriteFrame(frame);
            batch_->addChild(sprite, 0, int(i));
        }
        sprite->setColor(getDisplayedColor());
        // A reused sprite was reset to 255 above, so only a lower opacity has to be applied here.
        if (getDisplayedOpacity() != 255) sprite->setOpacity(getDisplayedOpacity());
        sprite->setOpacityModifyRGB(isOpacityModifyRGB());
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(penX, lineY);
        const engine::Size size = sprite->getContentSize();
        widestChar = std::max(widestChar, size.width);
        lineHeight = std::max(lineHeight, size.height);
        // The width counts the gap only between characters, while the pen also moves past the last
        // one: two characters 10 wide with offset.x 2 give width 22 and pen 24.
        lineWidth += size.width + (charsInLine > 0 ? offset.x : 0);
        penX += size.width + offset.x;
        ++charsInLine;
    }
    if (!sawNewline) {
        totalHeight = lineHeight;
        firstLineHeight = lineHeight;
    }
    widestLine = std::max(widestLine, lineWidth);
    setContentSize({widestLine, totalHeight});
    // The first line's top touches the label's top.
    batch_->setPosition(0, totalHeight - firstLineHeight);
}

void VnLabelSpriteFrame::updateDisplayedColor(const engine::Color3B& parentColor) {
    engine::NodeRGBA::updateDisplayedColor(parentColor);
    const engine::Color3B shown = getDisplayedColor();
    forEachSprite(batch_, [&](engine::Sprite* s) { s->setColor(shown); });
}

// The base class has to work out the displayed opacity first. Hidden sprites receive it as well.
void VnLabelSpriteFrame::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    engine::NodeRGBA::updateDisplayedOpacity(parentOpacity);
    const std::uint8_t shown = getDisplayedOpacity();
    forEachSprite(batch_, [&](engine::Sprite* s) { s->setOpacity(shown); });
}

void VnLabelSpriteFrame::setOpacityModifyRGB(bool modify) {
    engine::NodeRGBA::setOpacityModifyRGB(modify);
    forEachSprite(batch_, [&](engine::Sprite* s) { s->setOpacityModifyRGB(modify); });
}

}  // namespace vantorel
