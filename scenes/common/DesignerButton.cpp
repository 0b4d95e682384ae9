/*
 * Builds a round menu button from two sprite frames and writes the caption on both, so the word
 * stays visible while the button is pressed. The font follows each face's height: a face 200 high
 * gets size 44. The caller supplies the target and selector that handle the tap.
 */
#include "scenes/common/DesignerButton.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace scenes {

engine::MenuItemSprite* designerButton(const char* caption, engine::Ref* target, engine::SEL_MenuHandler selector) {
    engine::Sprite* normal = engine::Sprite::createWithSpriteFrameName("common/btn_circle_nor.png");
    engine::Sprite* pressed = engine::Sprite::createWithSpriteFrameName("common/btn_circle_dow.png");
    if (!normal || !pressed) return nullptr;
    for (engine::Sprite* face : {normal, pressed}) {
        const engine::Size size = face->getContentSize();
        // About a fifth of the circle: "Events", the longest word, stays inside its rim.
        engine::LabelTTF* text = engine::LabelTTF::create(caption, "", size.height * 0.22f);
        text->setPosition(size.width / 2, size.height / 2);
        face->addChild(text, 1);
    }
    return engine::MenuItemSprite::create(normal, pressed, target, selector);
}

}  // namespace scenes
