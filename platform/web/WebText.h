#pragma once
// System-font labels in the browser: the page's canvas draws the text with the browser's own
// fonts (so Chinese shows without shipping font files), and the picture becomes the label's
// texture: white glyphs with premultiplied coverage, as the desktop's FreeType labels, so the
// label's colour tints them. A font name containing "Bold" draws bold.

#include <optional>

#include "engine/render/Texture2D.h"
#include "engine/scene/Label.h"

namespace slots::web {

// Makes LabelTTF draw through the page's canvas text.
void installCanvasTextRenderer();
// The picture of a text definition (premultiplied, rows top to bottom); empty when the page
// cannot draw it.
std::optional<engine::Image> rasteriseCanvasText(const engine::TextDefinition& definition);

}  // namespace slots::web
