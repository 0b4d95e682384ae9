#pragma once
// System-font text for LabelTTF (the designer tools' labels), rasterised with FreeType into a
// texture: white glyphs with premultiplied coverage, so the label's colour tints them. Font
// names: a font file the search paths find (".ttf", ".otf", ".ttc"), names containing "Bold"
// (the bold face), or anything else (the regular face, "Arial" included). The faces are Noto Sans
// CJK, so Chinese shows; DejaVu Sans stands in where Noto is not installed and for characters the
// first face lacks.

#include <optional>

#include "engine/render/Texture2D.h"
#include "engine/scene/Label.h"

namespace engine {

// Makes LabelTTF draw through FreeType; false (labels stay measured only) when no face loads.
bool installSystemFontRenderer();
// The picture of a text definition (premultiplied, rows top to bottom); empty when no face
// loads.
std::optional<Image> rasteriseText(const TextDefinition& definition);

}  // namespace engine
