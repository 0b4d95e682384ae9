#pragma once
// The faces of the scene's buttons: a button picture with its caption on it, and the disabled
// face, whose caption is dimmed under a dark veil. Pictures are sprite frames of loaded atlases.

#include <cstdint>

#include "engine/core/Geometry.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"

namespace game_faces {

constexpr std::uint8_t kDisabledCaptionOpacity = 150;
constexpr const char* kVeil = "GameLayer/short.png";

// `button` with `caption` centred on it, moved by `captionOffset`; null without the button.
engine::Sprite* captioned(const char* button, const char* caption, const engine::Point& captionOffset = {},
                          std::uint8_t captionOpacity = 255);
// The disabled face: the caption at opacity 150 and `veil` over the centre.
engine::Sprite* disabledFace(const char* button, const char* caption, const engine::Point& captionOffset = {},
                             const char* veil = kVeil);
// A button of those three faces (normal and selected given, disabled derived from normal);
// null when a picture is missing.
engine::MenuItemSprite* captionedButton(const char* normal, const char* selected, const char* caption,
                                        engine::Ref* target, engine::SEL_MenuHandler selector,
                                        const engine::Point& captionOffset = {});
// The round menu button (game layer, and the bar's buy button on the smallest phone).
engine::MenuItemSprite* menuButton(engine::Ref* target, engine::SEL_MenuHandler selector);

}  // namespace game_faces
