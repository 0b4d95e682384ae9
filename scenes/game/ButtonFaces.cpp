/*
 * Puts button faces together by hanging a caption, and for the disabled look a veil, on a base
 * sprite. captioned is the common step: disabledFace calls it with a dimmed caption, and
 * captionedButton uses both to fill a menu item. A missing button picture gives null, while a
 * missing caption or veil is just left out.
 */
#include "scenes/game/ButtonFaces.h"

namespace game_faces {

engine::Sprite* captioned(const char* button, const char* caption, const engine::Point& captionOffset,
                          std::uint8_t captionOpacity) {
    engine::Sprite* face = engine::Sprite::createWithSpriteFrameName(button);
    if (!face) return nullptr;
    if (engine::Sprite* text = engine::Sprite::createWithSpriteFrameName(caption)) {
        const engine::Size size = face->getContentSize();
        // Half the face's size is its centre in its own space: on a 200 x 80 face an offset of {0,
        // -2} puts the caption at (100, 38).
        text->setPosition(size.width / 2 + captionOffset.x, size.height / 2 + captionOffset.y);
        text->setOpacity(captionOpacity);
        face->addChild(text);
    }
    return face;
}

engine::Sprite* disabledFace(const char* button, const char* caption, const engine::Point& captionOffset,
                             const char* veil) {
    engine::Sprite* face = captioned(button, caption, captionOffset, kDisabledCaptionOpacity);
    if (!face) return nullptr;
    if (engine::Sprite* shade = engine::Sprite::createWithSpriteFrameName(veil)) {
        const engine::Size size = face->getContentSize();
        shade->setPosition(size.width / 2, size.height / 2);
        // Order 1 keeps the veil above the caption.
        face->addChild(shade, 1);
    }
    return face;
}

engine::MenuItemSprite* captionedButton(const char* normal, const char* selected, const char* caption,
                                        engine::Ref* target, engine::SEL_MenuHandler selector,
                                        const engine::Point& captionOffset) {
    engine::Sprite* up = captioned(normal, caption, captionOffset);
    engine::Sprite* down = captioned(selected, caption, captionOffset);
    // Made as a separate sprite although it repeats the normal picture, since its veil and dimmed
    // caption must not show on the enabled face.
    engine::Sprite* off = disabledFace(normal, caption, captionOffset);
    if (!up || !down || !off) return nullptr;
    return engine::MenuItemSprite::create(up, down, off, target, selector);
}

engine::MenuItemSprite* menuButton(engine::Ref* target, engine::SEL_MenuHandler selector) {
    return captionedButton("common/btn_circle_nor.png", "common/btn_circle_dow.png", "GameLayer/str_menu.png", target,
                           selector);
}

}  // namespace game_faces
