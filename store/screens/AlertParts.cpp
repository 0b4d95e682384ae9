/*
 * Builds the small pieces that the store and the alerts assemble: scaled lengths, sprites,
 * localised texts, titles and buttons. The sprite and title helpers fall back to an empty node
 * when the asset is missing, so callers can place and add the result without a null check.
 * createButton wraps the caller's action with the click sound, and createCloseButton builds on it.
 */
#include "store/screens/AlertParts.h"

#include "config/LocalizedNames.h"
#include "config/VnLanguageHelper.h"
#include "config/VnLocalizedString.h"
#include "config/VnResNumber.h"
#include "config/VnResPoint.h"
#include "engine/scene/SpriteFrame.h"
#include "ui/label/VnLabelBMFont.h"
#include "ui/menu/CCMenuItemSpriteExt.h"
#include "ui/sound/GameSound.h"

namespace storescreens {

float res(float basePoints) {
    return vantorel::VnResNumber::create({{vantorel::kVnResolutionBaseDesign, basePoints}})->floatValue();
}

engine::Point res(float x, float y) {
    return vantorel::VnResPoint::create({{vantorel::kVnResolutionBaseDesign, engine::Point{x, y}}})->getPoint();
}

engine::Sprite* frameSprite(const std::string& frame) {
    if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame)) return sprite;
    return engine::Sprite::create();
}

engine::Sprite* localizedSprite(const std::string& name) {
    return frameSprite(vantorel::getLocalizedTextureName(name, ".png"));
}

std::string gameText(const char* key, const char* table) {
    return vantorel::VnLocalizedString::sharedInstance()->getLocalizedString(key, table)->getString();
}

engine::Node* createTitle(const char* key) {
    vantorel::VnLabelBMFont* title =
        vantorel::VnLabelBMFont::create(gameText(key), kTitleFont, -1, engine::TextHAlignment::Center);
    // An empty node takes the place of a title that cannot be made, which is why the return type
    // is a plain Node and not a label.
    if (!title) return engine::Node::create();
    // Latin capitals read better spread a little; Chinese characters are wide already.
    const bool chinese = vantorel::VnLanguageHelper::getCurrentLanguage() == vantorel::VnLanguageTypeChinese ||
                         vantorel::VnLanguageHelper::getCurrentLanguage() == vantorel::VnLanguageTypeTraditionalChinese;
    title->setLetterKerning(chinese ? 0.0f : 4.0f);
    return title;
}

engine::MenuItem* createButton(const std::string& normal, const std::string& selected, engine::Node* caption,
                               std::function<void()> pressed) {
    CCMenuItemSpriteExt* item = CCMenuItemSpriteExt::create(frameSprite(normal), frameSprite(selected));
    if (caption) {
        const engine::Size size = item->getContentSize();
        // As a child of the item the caption is placed in the item's own coordinates, where half
        // the size is the middle.
        caption->setPosition(size.width / 2, size.height / 2);
        item->addChild(caption, 5);
    }
    // The action is moved into the callback, which owns it from then on. Calling an empty
    // std::function would throw, hence the test; such a button only clicks.
    item->setCallback([pressed = std::move(pressed)](engine::Ref*) {
        GameSound::sharedGameSound()->playEffect(SoundEffectButton);
        if (pressed) pressed();
    });
    return item;
}

engine::MenuItem* createCloseButton(const engine::Size& size, std::function<void()> pressed) {
    engine::MenuItem* close = createButton("common/btn_close_nor.png", "common/btn_close_dow.png", nullptr,
                                           std::move(pressed));
    const engine::Size own = close->getContentSize();
    // Three quarters of the button's own size is kept free towards the corner: on a background
    // 1000 wide, a button 80 wide gets x = 1000 - 60 = 940.
    close->setPosition(size.width - own.width * 0.75f, size.height - own.height * 0.75f);
    return close;
}

}  // namespace storescreens
