/*
 * Builds gallery widgets from named artwork and bitmap fonts, substituting a plain coloured block
 * or a system-font label when the artwork or font label can't be had.
 */
#include "ui/gallery/GalleryParts.h"

#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "ui/label/VnLabelBMFont.h"
#include "ui/menu/CCMenuItemSpriteExt.h"
#include "ui/sound/GameSound.h"

namespace gallery {

engine::NodeRGBA* picture(const std::string& frame, const engine::Size& size, const engine::Color4B& colour) {
    if (engine::SpriteFrameCache::getInstance()->hasSpriteFrame(frame))
        return engine::Sprite::createWithSpriteFrameName(frame);
    engine::LayerColor* stand = engine::LayerColor::create(colour, size.width, size.height);
    // Makes setPosition place the block by its middle; otherwise its corner would land there.
    stand->ignoreAnchorPointForPosition(false);
    stand->setAnchorPoint({0.5f, 0.5f});
    return stand;
}

// The fallback label ignores font and width, so long text isn't wrapped to the width there.
engine::Node* caption(const std::string& text, const char* font, float width) {
    if (vantorel::VnLabelBMFont* label =
            vantorel::VnLabelBMFont::create(text, font, width, engine::TextHAlignment::Center))
        return label;
    return engine::LabelTTF::create(text, "", 24);
}

// A null node or one without LabelProtocol fails the cast and is left unchanged.
void setCaption(engine::Node* label, const std::string& text) {
    if (auto* l = dynamic_cast<engine::LabelProtocol*>(label)) l->setString(text);
}

engine::MenuItem* button(const std::string& normal, const std::string& pressedFace, const std::string& text,
                         std::function<void()> pressed, const engine::Size& fallback) {
    CCMenuItemSpriteExt* item = CCMenuItemSpriteExt::create(picture(normal, fallback, {40, 90, 160, 255}),
                                                            picture(pressedFace, fallback, {30, 60, 120, 255}));
    if (!text.empty()) {
        engine::Node* label = caption(text);
        const engine::Size size = item->getContentSize();
        // Centres the caption on the face: a 200 by 80 item puts it at (100, 40).
        label->setPosition(size.width / 2, size.height / 2);
        item->addChild(label, 5);
    }
    // The item keeps this callback, so anything pressed captures by reference must outlive it.
    item->setCallback([pressed = std::move(pressed)](engine::Ref*) {
        GameSound::sharedGameSound()->playEffect(SoundEffectButton);
        if (pressed) pressed();
    });
    return item;
}

}  // namespace gallery
