#pragma once
// Painters: the drawing routines the manifest names. Each draws one picture filling the canvas
// (in base-design points) from its parameters; the shared pieces (coins, gems, icons, button
// bodies) are used by several painters so that the set looks like one family.

#include <string>
#include <vector>

#include "artgen/Canvas.h"
#include "artgen/Params.h"

namespace artgen {

using PainterFn = void (*)(Canvas&, const Params&);

// Draws with the named painter; false when there is none of that name.
bool paint(const std::string& painter, Canvas& canvas, const Params& params);
[[nodiscard]] bool painterExists(const std::string& painter);
[[nodiscard]] std::vector<std::string> painterNames();

// Registration tables of the painter files (name -> routine), joined by paint().
struct PainterEntry {
    const char* name;
    PainterFn fn;
};
const std::vector<PainterEntry>& basicPainters();   // Painters.cpp
const std::vector<PainterEntry>& iconPainters();    // Icons.cpp
const std::vector<PainterEntry>& symbolPainters();  // Symbols.cpp
const std::vector<PainterEntry>& scenePainters();   // Scenes.cpp

// Shared pieces, each fitted into the box (x, y, w, h) in points.
void drawCoin(Canvas& c, double cx, double cy, double r, double tilt = 1.0);
void drawGem(Canvas& c, double cx, double cy, double r, Rgb colour);
void drawIcon(Canvas& c, const std::string& kind, double x, double y, double w, double h, Rgb colour);
void drawButtonBody(Canvas& c, double x, double y, double w, double h, const std::string& shape, Rgb colour,
                    const std::string& face, bool rim);
void drawJar(Canvas& c, double x, double y, double w, double h, bool pressed);
void drawChest(Canvas& c, double x, double y, double w, double h, bool open, bool pressed);
void drawSkull(Canvas& c, double cx, double cy, double r);
void drawGoldFrame(Canvas& c, double x, double y, double w, double h, double r, double thickness);
void drawStarShape(Canvas& c, double cx, double cy, double r, Rgb colour);
// Emoji art centred in the box; false when the font has no such glyph.
bool drawEmoji(Canvas& c, const std::string& emoji, double cx, double cy, double size);

// The style of caption text by name: gold, white, cream, green, red, blue, dark.
TextStyle captionStyle(const std::string& name);

}  // namespace artgen
