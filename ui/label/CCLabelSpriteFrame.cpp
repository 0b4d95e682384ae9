/*
 * Lays out a byte string as one sprite per byte that has a frame, placed from the bottom line up.
 * Each change of text, offset or default width runs layOut again, which hides all sprites and then
 * reuses or creates those it needs, found by byte index as tag. Sprites are hidden, not removed,
 * so a label that changes often creates few new ones. Colour and opacity are copied to the sprites
 * by hand, both at layout and when the displayed values change.
 */
#include "ui/label/CCLabelSpriteFrame.h"

#include <algorithm>
#include <vector>

#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "ui/label/LabelSprites.h"

CCLabelSpriteFrame* CCLabelSpriteFrame::create(const std::string& text, const std::string& prefix,
                                               const std::string& textureFile, const std::string& infix) {
    auto* label = new CCLabelSpriteFrame();
    if (!label->initWithString(text, prefix, textureFile, infix)) {
        delete label;
        return nullptr;
    }
    return engine::autoreleased(label);
}

bool CCLabelSpriteFrame::initWithString(const std::string& text, const std::string& prefix,
                                        const std::string& textureFile, const std::string& infix) {
    if (!init()) return false;
    batch_ = vantorel::createCharacterHolder(textureFile);
    addChild(batch_);
    prefix_ = prefix;
    infix_ = infix;
    setAnchorPoint({0.5f, 0.5f});
    string_ = text;
    // Calls layOut directly because setString returns early when the text equals the stored one.
    layOut();
    return true;
}

void CCLabelSpriteFrame::setString(const std::string& text) {
    if (text == string_) return;
    string_ = text;
    layOut();
}

void CCLabelSpriteFrame::setCharacterOffset(const engine::Point& offset) {
    offset_ = offset;
    layOut();
}

void CCLabelSpriteFrame::setDefaultCharacterWidth(float width) {
    defaultCharacterWidth_ = width;
    layOut();
}

void CCLabelSpriteFrame::layOut() {
    vantorel::forEachSprite(batch_, [](engine::Sprite* s) { s->setVisible(false); });
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();

    // Lines by byte ranges; the last line is laid first, at the bottom.
    std::vector<std::pair<std::size_t, std::size_t>> lines;
    std::size_t start = 0;
    // Runs one past the last byte so that the final line is closed too. "ab\nc" gives the ranges
    // (0,2) and (3,4); a trailing newline gives an empty last line.
    for (std::size_t i = 0; i <= string_.size(); ++i)
        if (i == string_.size() || string_[i] == '\n') {
            lines.emplace_back(start, i);
            start = i + 1;
        }

    float baseY = 0, widestLine = 0, widestChar = 0;
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        float x = 0, lineHeight = 0, lineY = -1;
        bool first = true;
        for (std::size_t i = line->first; i < line->second; ++i) {
            const char c = string_[i];
            // The gap also counts beside spaces and missing frames. Two pictures 20 wide with a
            // gap of 2 stand at x = 0 and 22, and the line is 42 wide.
            if (!first) x += offset_.x;
            first = false;
            const std::string name = prefix_ + infix_ + std::string(1, c) + ".png";
            engine::SpriteFrame* frame = c != ' ' && frames->hasSpriteFrame(name) ? frames->spriteFrameByName(name) : nullptr;
            if (!frame) {
                // The widest character is 0 until a picture has been placed, so by default a space
                // at the start of the bottom line takes no room.
                x += defaultCharacterWidth_ >= 0 ? defaultCharacterWidth_ : widestChar;
                continue;
            }
            auto* sprite = dynamic_cast<engine::Sprite*>(batch_->getChildByTag(int(i)));
            if (sprite) {
                sprite->setDisplayFrame(frame);
                sprite->setVisible(true);
            } else {
                sprite = engine::Sprite::createWithSpriteFrame(frame);
                batch_->addChild(sprite, 0, int(i));
            }
            // A reused or new sprite may have missed earlier changes, so it takes the current
            // values each time.
            sprite->setColor(getDisplayedColor());
            sprite->setOpacity(getDisplayedOpacity());
            const engine::Size size = sprite->getContentSize();
            // The -1 marks a line that has no picture yet.
            if (lineY < 0) lineY = baseY + size.height / 2;  // half the height of the line's first picture
            sprite->setAnchorPoint({0, 0.5f});
            sprite->setPosition(x, lineY);
            x += size.width;
            widestChar = std::max(widestChar, size.width);
            lineHeight = std::max(lineHeight, size.height);
        }
        widestLine = std::max(widestLine, x);
        baseY += lineHeight + (line + 1 != lines.rend() ? offset_.y : 0);
    }
    setContentSize({widestLine, baseY});
}

void CCLabelSpriteFrame::updateDisplayedColor(const engine::Color3B& parentColor) {
    engine::NodeRGBA::updateDisplayedColor(parentColor);
    // Before initWithString has made the holder, batch_ is null and this loop does nothing.
    vantorel::forEachSprite(batch_, [this](engine::Sprite* s) { s->setColor(getDisplayedColor()); });
}

void CCLabelSpriteFrame::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    engine::NodeRGBA::updateDisplayedOpacity(parentOpacity);
    vantorel::forEachSprite(batch_, [this](engine::Sprite* s) { s->setOpacity(getDisplayedOpacity()); });
}
