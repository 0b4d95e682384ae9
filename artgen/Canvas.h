#pragma once
// A cairo drawing surface in base-design points, and the drawing helpers every painter shares:
// rounded shapes, metal and jewel gradients, soft shadows and glows, and outlined text.

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "artgen/Params.h"
#include "artgen/Pixels.h"

namespace artgen {

class Canvas {
public:
    // pixelWidth x pixelHeight pixels; drawing happens in points, scale pixels per point.
    Canvas(int pixelWidth, int pixelHeight, double scale);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    [[nodiscard]] cairo_t* cr() const { return cr_; }
    [[nodiscard]] cairo_surface_t* surface() const { return surface_; }
    [[nodiscard]] double width() const { return width_; }    // points
    [[nodiscard]] double height() const { return height_; }  // points
    [[nodiscard]] double scale() const { return scale_; }
    [[nodiscard]] Pixels pixels(bool premultiplied) const;

private:
    cairo_surface_t* surface_;
    cairo_t* cr_;
    double width_, height_, scale_;
};

using PathFn = std::function<void(cairo_t*)>;

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation = 0);
void setColour(cairo_t* cr, Rgb c, double alpha = 1.0);
// Makes the pattern the source and drops the caller's reference to it.
void setPattern(cairo_t* cr, cairo_pattern_t* pattern);

// Vertical gradient from top colour to bottom colour over [y0, y1].
cairo_pattern_t* verticalGradient(double y0, double y1, Rgb top, Rgb bottom);
// Polished gold (or another metal) across [y0, y1]: bright, dark, bright bands.
cairo_pattern_t* metalGradient(double y0, double y1, Rgb base);
// A cut jewel's body: light centre top-left to a deep rim.
cairo_pattern_t* jewelGradient(double cx, double cy, double r, Rgb base);

// Fills the path with a blurred, offset shadow (radius in points) under whatever comes next.
void softShadow(Canvas& c, const PathFn& path, double dx, double dy, double blur, double alpha,
                Rgb colour = {0, 0, 0});
// A soft glow of the colour around the path.
void glow(Canvas& c, const PathFn& path, double blur, Rgb colour, double alpha);
// A radial light: colour at the centre fading to transparent at the radius.
void radialLight(cairo_t* cr, double cx, double cy, double radius, Rgb colour, double alpha);
// A white glossy highlight across the top half of a box.
void gloss(cairo_t* cr, double x, double y, double w, double h, double r, double alpha);

struct TextStyle {
    Rgb fill{1, 1, 1};
    bool goldFill = false;    // metal gradient instead of the fill colour
    Rgb outline{0.2, 0.08, 0.02};
    double outlineWidth = 0;  // share of the font size (0.08 is a good bold outline)
    double shadow = 0.35;     // shadow alpha, 0 for none
    bool emoji = false;
    bool regular = false;     // regular weight instead of bold
};

// Outlines and fills the current path (text or glyphs set at `size`, baseline at y) in the
// style; the shadow form paints it flat in the style's shadow alpha. Both consume the path.
void paintStyledPath(cairo_t* cr, const TextStyle& style, double size, double y);
void paintShadowPath(cairo_t* cr, const TextStyle& style, double size);
// Draws text fitted into the box (multi-line at "\n"), centred; returns the font size used.
double drawTextInBox(Canvas& c, const std::string& text, double x, double y, double w, double h,
                     const TextStyle& style, int language, double maxSize = 0);
// Text with its baseline origin at (x, y) at the given size, anchored horizontally by align
// (0 left, 0.5 centre, 1 right).
void drawTextAt(cairo_t* cr, const std::string& text, double x, double y, double size, double align,
                const TextStyle& style, int language);
// Width and height (ink) of the text at a size.
void measureText(cairo_t* cr, const std::string& text, double size, const TextStyle& style, int language,
                 double& width, double& ascent, double& descent);

}  // namespace artgen
