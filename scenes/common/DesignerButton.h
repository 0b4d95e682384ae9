#pragma once
// The round button that opens a designer tool in editor mode (the lobby's money test and event
// editor, the game scene's reel editor). The shipped art has no caption for these tools, so the
// designers' own word for the tool is written on the circle in the system font.

#include "engine/scene/MenuItem.h"

namespace scenes {

// Null when the circle's art is missing.
engine::MenuItemSprite* designerButton(const char* caption, engine::Ref* target, engine::SEL_MenuHandler selector);

}  // namespace scenes
