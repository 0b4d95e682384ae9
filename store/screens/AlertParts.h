#pragma once
// Pieces the store and the small alerts share: layout values given in base-design points
// (2208 x 1242) and scaled to the running resolution, sprites that are never null, titles from
// the game's text table, the close button and picture buttons that click before they act.

#include <functional>
#include <string>

#include "engine/scene/MenuItem.h"
#include "engine/scene/NodeRGBA.h"
#include "engine/scene/Sprite.h"

namespace storescreens {

// The game's own text table (titles, row captions).
inline constexpr const char* kGameTextTable = "Text/GameText.plist";
inline constexpr const char* kTitleFont = "Font/Title.fnt";
// Kept loaded for the whole game by the lobby; the alerts load it too so that they also work
// over a scene that has not (it is never unloaded by them).
inline constexpr const char* kCommonAtlas = "Common/Common";

// A base-design length or point at the running resolution.
float res(float basePoints);
engine::Point res(float x, float y);

// The frame as a sprite; a missing frame (reported to the resource log) gives an empty sprite,
// so a screen never falls over for want of a picture.
engine::Sprite* frameSprite(const std::string& frame);
// The language's picture of `name` ("PromptAlert/str_ok" -> "PromptAlert/str_ok-en.png").
engine::Sprite* localizedSprite(const std::string& name);
// A text of the game's text table, or of the kit's table when `table` is null.
std::string gameText(const char* key, const char* table = kGameTextTable);

// The title of an alert in the title font, letters spaced for the language.
engine::Node* createTitle(const char* key);

// A picture button: faces from frames, an optional picture on top, the click sound, then
// `pressed`. Zooms a little while held.
engine::MenuItem* createButton(const std::string& normal, const std::string& selected, engine::Node* caption,
                               std::function<void()> pressed);
// The round close button at the top right corner of a background of `size`.
engine::MenuItem* createCloseButton(const engine::Size& size, std::function<void()> pressed);

}  // namespace storescreens
