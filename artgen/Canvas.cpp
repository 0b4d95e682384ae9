/*
 * Draws vector shapes, lighting effects and styled text with cairo and reads the result back as
 * RGBA bytes. Path helpers add outlines to a context, colour and gradient helpers set its source,
 * and softShadow and glow blur a separate mask before painting it onto the canvas. Text runs from
 * drawTextInBox, which picks a size, through measureText and drawTextAt to the two path painters,
 * which can also be used alone on glyph paths. Most coordinates are canvas units; the canvas scale
 * turns them into pixels.
 */
#include "artgen/Canvas.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "artgen/Fonts.h"

namespace artgen {

// pw and ph are pixels and scale is pixels per unit, so 200 pixels at scale 2 give a width of 100
// units. Members are initialised in declaration order, so surface_ has to be declared before cr_,
// which is built from it.
Canvas::Canvas(int pw, int ph, double scale)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(pw, 1), std::max(ph, 1))),
      cr_(cairo_create(surface_)),
      width_(pw / scale),
      height_(ph / scale),
      scale_(scale) {
    cairo_scale(cr_, scale, scale);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_BEST);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

Pixels Canvas::pixels(bool premultiplied) const {
    // Pending drawing must reach the image memory before the bytes are read directly.
    cairo_surface_flush(surface_);
    Pixels p;
    p.width = cairo_image_surface_get_width(surface_);
    p.height = cairo_image_surface_get_height(surface_);
    p.premultiplied = premultiplied;
    p.rgba.resize(std::size_t(p.width) * p.height * 4);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    for (int y = 0; y < p.height; ++y) {
        // The stride counts bytes, so the row address is worked out before the cast to 32-bit
        // pixels.
        const std::uint32_t* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        std::uint8_t* out = &p.rgba[std::size_t(y) * p.width * 4];
        for (int x = 0; x < p.width; ++x) {
            std::uint32_t v = row[x];  // cairo: premultiplied ARGB in native order
            std::uint8_t a = v >> 24, r = (v >> 16) & 255, g = (v >> 8) & 255, b = v & 255;
            // Alpha 0 has no colour to recover and alpha 255 is the same in both forms, so both
            // skip the division. Otherwise half of a is added to round: red 64 at alpha 128 gives
            // (16320 + 64) / 128 = 128.
            if (!premultiplied && a != 0 && a != 255) {
                r = std::uint8_t(std::min(255, (r * 255 + a / 2) / a));
                g = std::uint8_t(std::min(255, (g * 255 + a / 2) / a));
                b = std::uint8_t(std::min(255, (b * 255 + a / 2) / a));
            }
            out[x * 4 + 0] = r;
            out[x * 4 + 1] = g;
            out[x * 4 + 2] = b;
            out[x * 4 + 3] = a;
        }
    }
    return p;
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side, and to 0 from below. A 40x20 box asked for
    // radius 15 gets 10, which makes its short ends half circles.
    r = std::max(0.0, std::min(r, std::min(w, h) / 2));
    // Starts a separate subpath, so no line is drawn from an earlier point. The four arcs run
    // clockwise from the top right, and cairo joins them with the straight sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Corners alternate between the outer and inner radius. Five points give ten corners 36
        // degrees apart, and the quarter turn taken off puts the first tip at the top when
        // rotation is 0.
        double a = rotation - M_PI / 2 + i * M_PI / points;
        double r = (i % 2 == 0) ? outer : inner;
        if (i == 0)
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void setColour(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// Takes over the caller's reference: the context keeps its own, so the pattern must not be used or
// destroyed by the caller afterwards.
void setPattern(cairo_t* cr, cairo_pattern_t* pattern) {
    cairo_set_source(cr, pattern);
    cairo_pattern_destroy(pattern);
}

// The caller owns the returned pattern, normally passing it on to setPattern; the same holds for
// the two gradients below.
cairo_pattern_t* verticalGradient(double y0, double y1, Rgb top, Rgb bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    return p;
}

cairo_pattern_t* metalGradient(double y0, double y1, Rgb base) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    // The dark stop sits in the middle between two light ends, which reads as a reflection on
    // metal. From y0 = 0 to y1 = 100 the darkest line is at 50.
    Rgb hi = base.lighter(0.65), mid = base, lo = base.darker(0.45);
    cairo_pattern_add_color_stop_rgb(p, 0.0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(p, 0.35, mid.r, mid.g, mid.b);
    cairo_pattern_add_color_stop_rgb(p, 0.5, lo.r, lo.g, lo.b);
    cairo_pattern_add_color_stop_rgb(p, 0.62, mid.r, mid.g, mid.b);
    cairo_pattern_add_color_stop_rgb(p, 1.0, hi.darker(0.1).r, hi.darker(0.1).g, hi.darker(0.1).b);
    return p;
}

cairo_pattern_t* jewelGradient(double cx, double cy, double r, Rgb base) {
    // The small inner circle is moved up and left for the highlight. It still lies inside the
    // outer one, about 0.46 r from the centre with a radius of 0.05 r, as the gradient needs to
    // cover the whole disc.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.35, r * 0.05, cx, cy, r);
    Rgb hi = base.lighter(0.55), lo = base.darker(0.55);
    cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(p, 0.55, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
    return p;
}

namespace {

// Three box blurs approximate a Gaussian; alpha-only surfaces keep it cheap.
void blurAlpha(cairo_surface_t* s, int radius) {
    if (radius < 1) return;
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    unsigned char* d = cairo_image_surface_get_data(s);
    // Results go here first, because the sliding sum still subtracts unblurred values from pixels
    // already passed.
    std::vector<int> tmp(std::max(w, h));
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) {
            unsigned char* row = d + y * stride;
            int sum = 0;
            // Fills the window for x = 0, repeating the edge pixel outside the row. After that
            // each step adds one pixel and drops one, so the cost does not grow with the radius.
            // With radius 1, a row of 0 0 255 0 0 becomes 0 85 85 85 0.
            for (int x = -radius; x <= radius; ++x) sum += row[std::clamp(x, 0, w - 1)];
            for (int x = 0; x < w; ++x) {
                tmp[x] = sum / (2 * radius + 1);
                sum += row[std::min(x + radius + 1, w - 1)] - row[std::max(x - radius, 0)];
            }
            for (int x = 0; x < w; ++x) row[x] = (unsigned char)tmp[x];
        }
        for (int x = 0; x < w; ++x) {
            int sum = 0;
            for (int y = -radius; y <= radius; ++y) sum += d[std::clamp(y, 0, h - 1) * stride + x];
            for (int y = 0; y < h; ++y) {
                tmp[y] = sum / (2 * radius + 1);
                sum += d[std::min(y + radius + 1, h - 1) * stride + x] - d[std::max(y - radius, 0) * stride + x];
            }
            for (int y = 0; y < h; ++y) d[y * stride + x] = (unsigned char)tmp[y];
        }
    }
    // Tells cairo that the bytes were changed behind its back, so it does not use stale content.
    cairo_surface_mark_dirty(s);
}

// Paints the path as a blurred, tinted mask. The mask has the canvas's pixel size and gets just
// its scale and the shift, so path must draw in plain canvas units; other transforms set on the
// canvas context do not reach it.
void blurredFill(Canvas& c, const PathFn& path, double dx, double dy, double blur, Rgb colour, double alpha,
                 bool strokeToo) {
    int pw = cairo_image_surface_get_width(c.surface()), ph = cairo_image_surface_get_height(c.surface());
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, pw, ph);
    cairo_t* m = cairo_create(mask);
    cairo_scale(m, c.scale(), c.scale());
    cairo_translate(m, dx, dy);
    path(m);
    cairo_set_source_rgba(m, 0, 0, 0, 1);
    // The stroke widens the shape by half of blur on each side, so that light still shows around
    // it once the shape itself is drawn on top.
    if (strokeToo) {
        cairo_set_line_width(m, blur);
        cairo_fill_preserve(m);
        cairo_stroke(m);
    } else {
        cairo_fill(m);
    }
    cairo_destroy(m);
    // Converts blur from units to a pixel radius: blur 6 at scale 2 gives 6. A result of 0 leaves
    // the mask sharp.
    blurAlpha(mask, int(std::lround(blur * c.scale() / 2)));
    cairo_t* cr = c.cr();
    cairo_save(cr);
    // The mask is already in pixels, so it is painted without the canvas scale, or it would be
    // scaled twice. The clip of the canvas context still applies.
    cairo_identity_matrix(cr);
    setColour(cr, colour, alpha);
    cairo_mask_surface(cr, mask, 0, 0);
    cairo_restore(cr);
    cairo_surface_destroy(mask);
}

}  // namespace

// Paints at once, so call it before drawing the shape that casts the shadow.
void softShadow(Canvas& c, const PathFn& path, double dx, double dy, double blur, double alpha, Rgb colour) {
    blurredFill(c, path, dx, dy, blur, colour, alpha, false);
}

void glow(Canvas& c, const PathFn& path, double blur, Rgb colour, double alpha) {
    blurredFill(c, path, 0, 0, blur, colour, alpha, true);
}

// Fades quickly and then slowly: alpha 0.5 at the centre is 0.225 at 40 percent of the radius and
// 0 at the rim. The arc joins any path already open on cr, so start with an empty one.
void radialLight(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.4, c.r, c.g, c.b, alpha * 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void gloss(cairo_t* cr, double x, double y, double w, double h, double r, double alpha) {
    cairo_save(cr);
    // The highlight covers the upper half with a small inset. For a 100x40 box it is 88 wide and
    // runs from y + 2 to y + 20, where the gradient also ends.
    roundedRect(cr, x + w * 0.06, y + h * 0.05, w * 0.88, h * 0.45, r * 0.8);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h * 0.5);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.02);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

namespace {

void selectFont(cairo_t* cr, const TextStyle& style, int language, double size) {
    // Emoji wins over regular, and bold is the default. A negative language counts as 0, and
    // without a face the context keeps its current one.
    FontRole role = style.emoji ? FontRole::Emoji : style.regular ? FontRole::Regular : FontRole::Bold;
    cairo_font_face_t* f = fontFace(role, std::max(language, 0));
    if (f) cairo_set_font_face(cr, f);
    cairo_set_font_size(cr, size);
}

// Breaks at a real newline and also at a backslash followed by n, as text tables may hold it. The
// result has at least one entry, even for empty text, and drawTextInBox relies on that when it
// divides by the line count.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::string cur;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n')) {
            out.push_back(cur);
            cur.clear();
            if (text[i] == '\\') ++i;
        } else {
            cur += text[i];
        }
    }
    out.push_back(cur);
    return out;
}

}  // namespace

void measureText(cairo_t* cr, const std::string& text, double size, const TextStyle& style, int language,
                 double& width, double& ascent, double& descent) {
    cairo_save(cr);
    selectFont(cr, style, language, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    width = e.x_advance;
    // Heights come from the font and not from the text, so lines of one size match whatever
    // letters they hold. The factors trim the font's spare room.
    ascent = fe.ascent * 0.8;
    descent = fe.descent * 0.6;
    cairo_restore(cr);
}

void drawTextAt(cairo_t* cr, const std::string& text, double x, double y, double size, double align,
                const TextStyle& style, int language) {
    cairo_save(cr);
    selectFont(cr, style, language, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // align is the share of the advance left of x: 0 starts at x, 0.5 centres and 1 ends there.
    // With x = 100 and an advance of 40, centred text starts at 80.
    double ox = x - e.x_advance * align;
    // Colour glyphs have no useful outline path, so they are shown directly, without shadow,
    // outline or fill colour.
    if (style.emoji) {
        cairo_move_to(cr, ox, y);
        cairo_show_text(cr, text.c_str());
        cairo_restore(cr);
        return;
    }
    if (style.shadow > 0) {
        cairo_move_to(cr, ox + size * 0.03, y + size * 0.06);
        cairo_text_path(cr, text.c_str());
        paintShadowPath(cr, style, size);
    }
    // The shadow's fill used up its path, so the text path is built again at the unshifted place.
    cairo_move_to(cr, ox, y);
    cairo_text_path(cr, text.c_str());
    paintStyledPath(cr, style, size, y);
    cairo_restore(cr);
}

void paintShadowPath(cairo_t* cr, const TextStyle& style, double size) {
    cairo_set_source_rgba(cr, 0, 0, 0, style.shadow);
    if (style.outlineWidth > 0) {
        // A stroke is centred on the path, so the width is doubled to leave the full outline width
        // outside the letter.
        cairo_set_line_width(cr, size * style.outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    cairo_fill(cr);
}

// Uses up the current path. The outline goes first so that the fill covers its inner half. y is
// the baseline: at size 40 and y = 100 a gold gradient runs from 70 to 104.
void paintStyledPath(cairo_t* cr, const TextStyle& style, double size, double y) {
    if (style.outlineWidth > 0) {
        setColour(cr, style.outline);
        cairo_set_line_width(cr, size * style.outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    if (style.goldFill)
        setPattern(cr, metalGradient(y - size * 0.75, y + size * 0.1, style.fill));
    else
        setColour(cr, style.fill);
    cairo_fill(cr);
}

double drawTextInBox(Canvas& c, const std::string& text, double x, double y, double w, double h,
                     const TextStyle& style, int language, double maxSize) {
    cairo_t* cr = c.cr();
    std::vector<std::string> ls = lines(text);
    const double lineGap = 1.18;
    // Start from the size that fills the height and shrink until the widest line fits.
    double size = maxSize > 0 ? maxSize : h / (ls.size() * lineGap) * 1.05;
    double pad = size * style.outlineWidth * 2 + 2;
    // Forty steps of 0.94 end at about 8 percent of the starting size; text that is still too wide
    // is drawn at that size.
    for (int iter = 0; iter < 40; ++iter) {
        double widest = 0, asc = 0, desc = 0;
        for (const std::string& l : ls) {
            double lw;
            measureText(cr, l, size, style, language, lw, asc, desc);
            widest = std::max(widest, lw);
        }
        pad = size * style.outlineWidth * 2 + 1;
        if (widest + pad * 2 <= w && ls.size() * size * lineGap <= h * 1.08) break;
        size *= 0.94;
    }
    double asc, desc, lw;
    measureText(cr, "Ag", size, style, language, lw, asc, desc);
    // Line steps lie between baselines, so n lines need n - 1 of them plus one ascent and one
    // descent. The block is then centred in the height.
    double total = (ls.size() - 1) * size * lineGap + asc + desc;
    double baseline = y + (h - total) / 2 + asc;
    for (const std::string& l : ls) {
        drawTextAt(cr, l, x + w / 2, baseline, size, 0.5, style, language);
        baseline += size * lineGap;
    }
    return size;
}

}  // namespace artgen
