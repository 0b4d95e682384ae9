#pragma once
// Building blocks the gallery's panels share: pictures with a plain stand-in when the art is
// missing, captions in the game's bitmap fonts, and buttons that click.

#include <functional>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/render/Color.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Node.h"
#include "engine/scene/NodeRGBA.h"

namespace gallery {

inline constexpr const char* kTitleFont = "Font/Title.fnt";
inline constexpr const char* kCaptionFont = "Font/Setting.fnt";
inline constexpr const char* kTextFont = "Font/PayTable.fnt";

// The sprite frame, or a rectangle of `colour` and `size` when the atlas lacks it.
engine::NodeRGBA* picture(const std::string& frame, const engine::Size& size, const engine::Color4B& colour);
// Text in a bitmap font (a system-font label when the font is missing), centred.
engine::Node* caption(const std::string& text, const char* font = kCaptionFont, float width = -1);
// A zooming sprite button with a caption that plays the button sound, then calls `pressed`.
engine::MenuItem* button(const std::string& normal, const std::string& pressedFace, const std::string& text,
                         std::function<void()> pressed, const engine::Size& fallback = {180, 64});
// Changes the text of a caption made above.
void setCaption(engine::Node* label, const std::string& text);

}  // namespace gallery
