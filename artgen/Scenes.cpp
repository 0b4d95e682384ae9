// Large pictures: scene backgrounds, reel windows and frames, alert frames, the prize wheel, the
// lobby's parallax layers and the splash. All are drawn procedurally from a few parameters.

#include <cmath>
#include <cstdint>

#include "artgen/Painters.h"

namespace artgen {

namespace {

// Without a "lang" parameter the text is drawn as language 0, the first in the order
// languageSuffix uses.
int lang(const Params& p) { return p.integer("lang", 0); }

// A small deterministic generator so every run draws the same sparkles and windows.
struct Lcg {
    // The whole state of the generator. Each draw depends on the ones before it, so adding,
    // removing or reordering a next() call changes everything drawn after it.
    std::uint64_t s;
    // The seed goes through one step of the recurrence before the first draw.
    explicit Lcg(std::uint64_t seed) : s(seed * 6364136223846793005ull + 1442695040888963407ull) {}
    double next() {
        // The product is meant to overflow: unsigned arithmetic wraps modulo 2^64, which is the
        // generator's modulus.
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        // Takes the top 53 bits, as many as a double holds exactly, so the result is at least 0
        // and always below 1. Callers keep to one next() per argument list, because C++ does not
        // fix the order in which arguments are evaluated.
        return double(s >> 11) / double(1ull << 53);
    }
};

// Velvet-and-gold room: a vertical gradient, a vignette, ceiling spotlights and an art-deco fan
// pattern. `offset` shifts the pattern so side-by-side halves continue each other.
void room(Canvas& c, Rgb top, Rgb bottom, double offset, double lights) {
    // Paints over the whole canvas, so it has to come before anything else in a picture. The
    // vignette goes on last to darken the fans and lights too; what the caller adds later is not
    // dimmed by it.
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    cairo_rectangle(cr, 0, 0, w, h);
    setPattern(cr, verticalGradient(0, h, top, bottom));
    cairo_fill(cr);
    // Art-deco fans along the wall.
    cairo_set_line_width(cr, 2.2);
    double step = 180;
    // Starts at least one column off the left edge so that fans cut by the edge are still drawn.
    // With offset 250, fmod gives -70 and the columns start at -250, -70, 110, which is the
    // unshifted grid moved 250 to the left.
    for (double fx = std::fmod(-offset, step) - step; fx < w + step; fx += step)
        for (double fy = 120; fy < h; fy += 260) {
            // Four concentric upper half circles of radius 22 to 88. Angles grow clockwise because
            // y points down, so the span from pi to 2 pi passes over the top.
            for (int k = 1; k <= 4; ++k) {
                // Without a new sub-path cairo would join the end of one arc to the start of the
                // next with a straight line.
                cairo_new_sub_path(cr);
                cairo_arc(cr, fx, fy, k * 22.0, M_PI, 2 * M_PI);
            }
            setColour(cr, parseColour("gold", {}), 0.07);
            cairo_stroke(cr);
        }
    for (int i = 0; i < 5 && lights > 0; ++i) {
        // With offset 0 the lights stand at 0, w/4, w/2, 3w/4 and w. The divisor is w + 1 because
        // a modulus of w would wrap the last light back to 0, on top of the first.
        double lx = std::fmod(i * w / 4.0 + offset * 0.5, w + 1);
        radialLight(cr, lx, -h * 0.05, h * 0.75, parseColour("amber", {}), 0.22 * lights);
    }
    // Vignette.
    cairo_pattern_t* v = cairo_pattern_create_radial(w / 2, h / 2, std::min(w, h) * 0.3, w / 2, h / 2, std::max(w, h) * 0.75);
    // Clear up to the inner radius, then darker outwards. On a 2208 x 1242 canvas the radii are
    // 373 and 1656 and a corner lies about 1267 from the centre, so the corners get roughly 0.38
    // black and not the full 0.55.
    cairo_pattern_add_color_stop_rgba(v, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(v, 1, 0, 0, 0, 0.55);
    cairo_set_source(cr, v);
    cairo_paint(cr);
    cairo_pattern_destroy(v);
}

void paintGameBg(Canvas& c, const Params& p) {
    // Machine 1 gets the blue-green scheme and any other number the wine-red one. The number also
    // seeds the sparkles further down.
    int machine = p.integer("machine", 0);
    Rgb top = parseColour(machine == 1 ? "#0c3a4a" : "#5a0c26", {}), bottom = parseColour(machine == 1 ? "#04121c" : "#1a040e", {});
    room(c, top, bottom, 0, 0.6);
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    radialLight(cr, w / 2, h * 0.42, h * 0.7, parseColour(machine == 1 ? "cyan" : "pink", {}), 0.22);
    // Velvet drapes at both sides: folds as alternating light and dark vertical bands.
    Rgb drape = parseColour(machine == 1 ? "#0a4a5e" : "#8c0f2e", {});
    for (int side = 0; side < 2; ++side) {
        double x0 = side == 0 ? 0 : w - w * 0.12, dw = w * 0.12;
        // The gradient runs across the drape, so its bands stand upright as folds. Its coordinates
        // are canvas coordinates, which is why it is rebuilt for each side.
        cairo_pattern_t* g = cairo_pattern_create_linear(x0, 0, x0 + dw, 0);
        // Seven stops, dark at even k and light at odd k, give three bright folds with a dark edge
        // on both sides.
        for (int k = 0; k <= 6; ++k) {
            Rgb band = (k % 2) ? drape.lighter(0.18) : drape.darker(0.45);
            cairo_pattern_add_color_stop_rgb(g, k / 6.0, band.r, band.g, band.b);
        }
        cairo_move_to(cr, x0, 0);
        cairo_line_to(cr, x0 + dw, 0);
        if (side == 0)
            cairo_curve_to(cr, x0 + dw * 0.6, h * 0.5, x0 + dw * 0.9, h * 0.8, x0 + dw * 0.8, h);
        else
            cairo_line_to(cr, x0 + dw, h);
        if (side == 0)
            cairo_line_to(cr, x0, h);
        else
            cairo_curve_to(cr, x0 + dw * 0.1, h * 0.8, x0 + dw * 0.4, h * 0.5, x0, 0);
        cairo_close_path(cr);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    // A gold marquee across the top with a row of bulbs.
    cairo_rectangle(cr, 0, 0, w, h * 0.07);
    setPattern(cr, metalGradient(0, h * 0.07, parseColour("gold", {})));
    cairo_fill(cr);
    // Each bulb is a glow with a small solid disc on top. The glow's radius of 0.03 h around 0.035
    // h fits within the marquee's height of 0.07 h.
    for (double bx = w * 0.02; bx < w; bx += w * 0.035) {
        radialLight(cr, bx, h * 0.035, h * 0.03, parseColour("cream", {}), 0.9);
        cairo_arc(cr, bx, h * 0.035, h * 0.009, 0, 2 * M_PI);
        setColour(cr, {1, 1, 0.9});
        cairo_fill(cr);
    }
    Lcg rng(machine + 7);
    for (int i = 0; i < 40; ++i) {
        // Keeps the sparkles between 15% and 85% of the width, clear of the drapes that take 12%
        // on each side, and between 10% and 30% of the height, below the marquee.
        double x = w * 0.15 + rng.next() * w * 0.7, y = h * 0.1 + rng.next() * h * 0.2;
        radialLight(cr, x, y, 5 + rng.next() * 8, parseColour("cream", {}), 0.45);
    }
}

// The reels' backdrop: bright strips, one per reel, with dark gaps.
void paintReelBg(Canvas& c, const Params& p) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    int reels = p.integer("reels", 5);
    double pad = p.num("pad", 0);
    roundedRect(cr, 0, 0, w, h, 18);
    setColour(cr, {0.06, 0.03, 0.05});
    cairo_fill(cr);
    // With w 1000, pad 20 and 5 reels, rw is 192. The first strip starts at 23 and is 186 wide, so
    // 6 points of the dark plate show between neighbours. With no reels the loop does not run and
    // only the plate is drawn.
    double rw = (w - 2 * pad) / reels;
    for (int i = 0; i < reels; ++i) {
        double x = pad + i * rw + 3;
        cairo_rectangle(cr, x, pad, rw - 6, h - 2 * pad);
        // The strip is bright and even from 18% to 82% of its height and falls off to the same
        // dull tone at both ends, which makes it look like the front of a drum.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, pad, 0, h - pad);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.55, 0.5, 0.55);
        cairo_pattern_add_color_stop_rgb(g, 0.18, 0.96, 0.94, 0.92);
        cairo_pattern_add_color_stop_rgb(g, 0.82, 0.96, 0.94, 0.92);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.55, 0.5, 0.55);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
}

// The gold frame drawn over the reels: ornate border, thin dividers, a clear window.
void paintReelFrame(Canvas& c, const Params& p) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    double b = p.num("border", 40);
    int reels = p.integer("reels", 5);
    // Outline and window as two nested paths. Which part counts as inside depends on the fill rule
    // in force when the path is filled.
    auto ring = [&](cairo_t* k) {
        roundedRect(k, 0, 0, w, h, b * 0.8);
        roundedRect(k, b, b, w - 2 * b, h - 2 * b, b * 0.2);
    };
    softShadow(c, ring, 0, 4, 16, 0.6);
    // Both rectangles run in the same direction, so the default winding rule would fill the window
    // as well; even-odd leaves it open.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    ring(cr);
    setPattern(cr, metalGradient(0, h, parseColour("gold", {})));
    cairo_fill(cr);
    // The fill rule is part of the context's state and would otherwise carry over to the shapes
    // drawn next.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    drawGoldFrame(c, 0, 0, w, h, b * 0.8, b * 0.35);
    // The dark line is centred 3 points outside the window and is 4 wide, so it covers the border
    // from 5 to 1 points before the opening and leaves the window free.
    roundedRect(cr, b - 3, b - 3, w - 2 * b + 6, h - 2 * b + 6, b * 0.2);
    setColour(cr, {0.25, 0.1, 0.02});
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // Jewels set in the border, and inner shading so the reels look recessed.
    for (int i = 0; i < 9; ++i) drawGem(c, b + (w - 2 * b) * i / 8, b * 0.5, b * 0.22, parseColour(i % 2 ? "ruby" : "sapphire", {}));
    // Nine jewels at eighths of the window's width, including both ends, with sapphires at the
    // even places and so at both ends. The product is formed before the division by 8 and is a
    // double; i / 8 on its own would be integer division and give 0 up to the last jewel.
    for (int i = 0; i < 9; ++i) drawGem(c, b + (w - 2 * b) * i / 8, h - b * 0.5, b * 0.22, parseColour(i % 2 ? "ruby" : "sapphire", {}));
    double rw = (w - 2 * b) / reels;
    // One divider fewer than there are reels, each 5 wide and centred on a boundary. They fall on
    // the gaps of paintReelBg when that picture has the same width and reel count and its pad
    // equals this border.
    for (int i = 1; i < reels; ++i) {
        cairo_rectangle(cr, b + i * rw - 2.5, b, 5, h - 2 * b);
        setPattern(cr, metalGradient(b, h - b, parseColour("gold", {})));
        cairo_fill(cr);
    }
    // The shading comes after the dividers so that they darken along with the reels behind them.
    cairo_pattern_t* top = cairo_pattern_create_linear(0, b, 0, b + 40);
    cairo_pattern_add_color_stop_rgba(top, 0, 0, 0, 0, 0.45);
    cairo_pattern_add_color_stop_rgba(top, 1, 0, 0, 0, 0);
    cairo_rectangle(cr, b, b, w - 2 * b, 40);
    cairo_set_source(cr, top);
    cairo_fill(cr);
    cairo_pattern_destroy(top);
    // This gradient runs upwards, from the window's lower edge to 40 points above it, so stop 0 is
    // the dark end here as well.
    cairo_pattern_t* bottom = cairo_pattern_create_linear(0, h - b, 0, h - b - 40);
    cairo_pattern_add_color_stop_rgba(bottom, 0, 0, 0, 0, 0.45);
    cairo_pattern_add_color_stop_rgba(bottom, 1, 0, 0, 0, 0);
    cairo_rectangle(cr, b, h - b - 40, w - 2 * b, 40);
    cairo_set_source(cr, bottom);
    cairo_fill(cr);
    cairo_pattern_destroy(bottom);
}

// Half of a dialog frame: the picture is the right half, its mirror makes the left. The left edge
// runs straight off the picture so the two halves meet without a seam.
void paintAlertHalf(Canvas& c, const Params& p) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    Rgb colour = p.colour("colour", parseColour("velvet", {}));
    // The "full" form runs to the canvas edge: no margin, rounded corners, shadow or corner
    // jewels, and a thinner border.
    bool full = p.flag("full");
    double m = full ? 0 : std::min(w, h) * 0.05, r = full ? 0 : std::min(w, h) * 0.09;
    // All three measures follow the shorter side. A 600 x 800 half without "full" gets m 30, r 54
    // and t 21.
    double t = full ? std::min(w, h) * 0.02 : std::min(w, h) * 0.035;
    // The half's outline open on the left: that edge is the seam with the mirrored half.
    auto outerSides = [&](cairo_t* k) {
        // Starting at x -10 keeps the open end, and any smoothing of its edge, outside the
        // picture.
        cairo_move_to(k, -10, m);
        cairo_line_to(k, w - m - r, m);
        cairo_arc(k, w - m - r, m + r, r, -M_PI / 2, 0);
        cairo_line_to(k, w - m, h - m - r);
        cairo_arc(k, w - m - r, h - m - r, r, 0, M_PI / 2);
        cairo_line_to(k, -10, h - m);
    };
    auto shape = [&](cairo_t* k) {
        outerSides(k);
        // Closing adds the seam edge at x -10. The fill, the shadow and the clips use this closed
        // form, while the gold border strokes the open one.
        cairo_close_path(k);
    };
    if (!full) softShadow(c, shape, 0, m * 0.3, m * 0.8, 0.5);
    shape(cr);
    // Centred on the seam at x 0, so the mirrored half continues the same colours without a step.
    cairo_pattern_t* g = cairo_pattern_create_radial(0, h * 0.45, 0, 0, h * 0.45, std::max(w, h) * 1.1);
    Rgb hi = colour.lighter(0.22), lo = colour.darker(0.55);
    cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    if (p.flag("felt")) {
        // Card-table stitching.
        cairo_save(cr);
        shape(cr);
        cairo_clip(cr);
        // The box starts at -w and is 1.85 w wide, so its right side lies at 0.85 w and its left
        // side far off the picture. The stitching therefore runs straight across the seam.
        roundedRect(cr, -w, h * 0.18, w * 1.85, h * 0.64, h * 0.3);
        cairo_set_source_rgba(cr, 1, 0.9, 0.6, 0.35);
        double dash[] = {10, 8};
        cairo_set_dash(cr, dash, 2, 0);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        // Drops the clip and the dash pattern together; the gold lines below would come out dashed
        // otherwise.
        cairo_restore(cr);
    }
    if (p.flag("rays")) {
        cairo_save(cr);
        shape(cr);
        cairo_clip(cr);
        // Sixteen rays 12 degrees apart, from straight up to straight down. The first and last
        // straddle the seam, and the mirrored half supplies their other side.
        for (int i = 0; i < 16; ++i) {
            double a = -M_PI / 2 + i * M_PI / 15;
            cairo_move_to(cr, 0, h * 0.5);
            // From the seam's middle the far corners are at most about 1.12 times the longer side
            // away, so a radius of 1.4 times runs past them and the clip trims the rays.
            cairo_arc(cr, 0, h * 0.5, std::max(w, h) * 1.4, a - 0.05, a + 0.05);
            cairo_close_path(cr);
        }
        setColour(cr, colour.lighter(0.5), 0.08);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // Gold border: a thick band and a thin inner line, on the three outer sides only. A border on
    // the seam would show as a gold bar down the middle of the whole frame.
    cairo_save(cr);
    shape(cr);
    // Clipping uses up the current path, so the outline is built again for the stroke.
    cairo_clip(cr);
    outerSides(cr);
    // A stroke is centred on its path and the clip removes the outer half, so twice the width
    // leaves a band of exactly t inside the outline.
    cairo_set_line_width(cr, t * 2);
    // Polished bands a few border-widths apart rather than one gradient over the whole height.
    cairo_pattern_t* band = metalGradient(0, t * 8, parseColour("gold", {}));
    // Beyond its 8 t span the gradient is repeated mirrored, so the bands go on down the sides
    // without a hard jump.
    cairo_pattern_set_extend(band, CAIRO_EXTEND_REFLECT);
    setPattern(cr, band);
    cairo_stroke(cr);
    cairo_restore(cr);
    // The thin line follows the outline 1.6 t further in, beyond the band, which ends at t. With t
    // 21 that is 33.6 against 21, and the panel's colour shows between them.
    cairo_move_to(cr, -10, m + t * 1.6);
    cairo_line_to(cr, w - m - r, m + t * 1.6);
    cairo_arc(cr, w - m - r, m + r, r - t * 1.6, -M_PI / 2, 0);
    cairo_line_to(cr, w - m - t * 1.6, h - m - r);
    cairo_arc(cr, w - m - r, h - m - r, r - t * 1.6, 0, M_PI / 2);
    cairo_line_to(cr, -10, h - m - t * 1.6);
    // The lower limit keeps the line at least one point wide on small pictures.
    cairo_set_line_width(cr, std::max(1.0, t * 0.25));
    cairo_set_source_rgba(cr, 1, 0.92, 0.6, 0.55);
    cairo_stroke(cr);
    if (!full) {
        // Corner jewels.
        drawGem(c, w - m - t, m + t, t * 1.3, parseColour("ruby", {}));
        drawGem(c, w - m - t, h - m - t, t * 1.3, parseColour("ruby", {}));
    }
}

// A small solid tint that the game scales up by ten: a soft radial wash.
void paintTint(Canvas& c, const Params& p) {
    double w = c.width(), h = c.height();
    Rgb colour = p.colour("colour", parseColour("crimson", {}));
    // The radius is 0.7 of the longer side. On a square canvas the corners lie at 0.707, so they
    // just reach the dark end.
    cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, std::max(w, h) * 0.7);
    Rgb hi = colour.lighter(0.25), lo = colour.darker(0.5);
    double a = p.num("alpha", 1);
    cairo_pattern_add_color_stop_rgba(g, 0, hi.r, hi.g, hi.b, a);
    // "edge" scales the opacity at the rim only: 1, the default, keeps it even, and 0 fades the
    // wash out completely.
    cairo_pattern_add_color_stop_rgba(g, 1, lo.r, lo.g, lo.b, a * p.num("edge", 1));
    cairo_set_source(c.cr(), g);
    cairo_paint(c.cr());
    cairo_pattern_destroy(g);
}

void paintPanelBig(Canvas& c, const Params& p) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    Rgb colour = p.colour("colour", parseColour("velvet", {}));
    double m = std::min(w, h) * 0.04, r = std::min(w, h) * 0.08, t = std::min(w, h) * 0.035;
    // One outline serves the shadow and the fill, and the gold frame is given the same box and
    // radius, so the three stay aligned.
    auto shape = [&](cairo_t* k) { roundedRect(k, m, m, w - 2 * m, h - 2 * m, r); };
    softShadow(c, shape, 0, m * 0.3, m, 0.55);
    shape(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h * 0.4, 0, w / 2, h * 0.4, std::max(w, h) * 0.7);
    Rgb hi = colour.lighter(0.25), lo = colour.darker(0.55);
    cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    drawGoldFrame(c, m, m, w - 2 * m, h - 2 * m, r, t);
    // The header plate comes after the frame so that it lies over the upper border.
    if (p.flag("header")) {
        roundedRect(cr, w * 0.2, m - t * 0.2, w * 0.6, h * 0.14, t);
        setPattern(cr, verticalGradient(0, h * 0.14, colour.lighter(0.35), colour.darker(0.2)));
        // Keeps the path so that the gold stroke can follow the same outline.
        cairo_fill_preserve(cr);
        setPattern(cr, metalGradient(0, h * 0.14, parseColour("gold", {})));
        cairo_set_line_width(cr, t * 0.6);
        cairo_stroke(cr);
    }
}

// --- lobby layers ----------------------------------------------------------------------------

void paintLobbySky(Canvas& c, const Params& p) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    int half = p.integer("half", 0);
    cairo_rectangle(cr, 0, 0, w, h);
    setPattern(cr, verticalGradient(0, h, parseColour("#0b0a2e", {}), parseColour("#5a1e5c", {})));
    cairo_fill(cr);
    // The lobby painters seed from 100, 200 and 300 plus the half, so the layers and their halves
    // each get a sequence of their own.
    Lcg rng(100 + half);
    for (int i = 0; i < 140; ++i) {
        // Each star takes four draws in a fixed order: x, y, size and brightness. r lies between
        // 1.5 and 4.5, and the light spreads to 2.5 times that.
        double x = rng.next() * w, y = rng.next() * h * 0.7, r = 1.5 + rng.next() * 3;
        radialLight(cr, x, y, r * 2.5, parseColour("cream", {}), 0.4 + rng.next() * 0.6);
    }
    // A moon on the first half, a warm city glow along the horizon of both.
    if (half == 0) {
        radialLight(cr, w * 0.72, h * 0.2, h * 0.22, parseColour("cream", {}), 0.5);
        cairo_arc(cr, w * 0.72, h * 0.2, h * 0.07, 0, 2 * M_PI);
        setColour(cr, parseColour("cream", {}));
        cairo_fill(cr);
    }
    // The colour stays the same and only the opacity rises, from 0 at 55% of the height to 0.55 at
    // the bottom. It is laid over the stars, so the lowest ones are tinted.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, h * 0.55, 0, h);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.55, 0.2, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.55, 0.2, 0.55);
    cairo_rectangle(cr, 0, h * 0.55, w, h * 0.45);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void paintLobbyCity(Canvas& c, const Params& p) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    int half = p.integer("half", 0);
    Lcg rng(200 + half);
    // Casino towers with lit windows; the top stays clear for the sky behind.
    double x = 0;
    while (x < w) {
        // Towers are 80 to 220 points wide and fill 25% to 60% of the height. The last one may run
        // past the right edge, where the canvas cuts it off.
        double bw = 80 + rng.next() * 140, bh = h * (0.25 + rng.next() * 0.35);
        Rgb body = parseColour("#241236", {}).lighter(rng.next() * 0.15);
        cairo_rectangle(cr, x, h - bh, bw, bh);
        setColour(cr, body);
        cairo_fill(cr);
        // Windows of 10 x 12 on a 22 x 26 grid. The limit of bw - 14 keeps the last one more than
        // 4 points from the right wall: a tower 100 wide has windows at 10, 32, 54 and 76.
        for (double wy = h - bh + 14; wy < h - 10; wy += 26)
            for (double wx = x + 10; wx < x + bw - 14; wx += 22)
                if (rng.next() < 0.55) {
                    cairo_rectangle(cr, wx, wy, 10, 12);
                    // The colour is drawn only for lit windows, so a lit one takes two numbers
                    // from the generator and a dark one a single number. Changing the 0.55 above
                    // therefore also reshapes the towers that follow.
                    setColour(cr, parseColour(rng.next() < 0.7 ? "amber" : "cyan", {}), 0.85);
                    cairo_fill(cr);
                }
        if (rng.next() < 0.35) radialLight(cr, x + bw / 2, h - bh, 40, parseColour("pink", {}), 0.8);
        x += bw + 6;
    }
}

void paintLobbyNear(Canvas& c, const Params& p) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    int half = p.integer("half", 0);
    // A golden boardwalk along the bottom with lamps; machines stand on it.
    double top = h * 0.78;
    cairo_rectangle(cr, 0, top, w, h - top);
    setPattern(cr, verticalGradient(top, h, parseColour("#7a3a14", {}), parseColour("#2a1006", {})));
    cairo_fill(cr);
    // The gold edge reaches from 12 points above the boardwalk to 4 points into it and so covers
    // the line where the two meet.
    cairo_rectangle(cr, 0, top - 12, w, 16);
    setPattern(cr, metalGradient(top - 12, top + 4, parseColour("gold", {})));
    cairo_fill(cr);
    Lcg rng(300 + half);
    // Only the first lamp's place is random, between 90 and 150; the others follow every 420
    // points.
    for (double lx = 90 + rng.next() * 60; lx < w; lx += 420) {
        // The post runs from 230 to 10 points above the boardwalk, so its foot ends inside the
        // gold edge. The lamp, centred at 240 with radius 16, is drawn afterwards and hides its
        // upper end.
        cairo_rectangle(cr, lx - 5, top - 230, 10, 220);
        setPattern(cr, metalGradient(0, h, parseColour("darkgold", {})));
        cairo_fill(cr);
        radialLight(cr, lx, top - 240, 70, parseColour("amber", {}), 0.9);
        cairo_arc(cr, lx, top - 240, 16, 0, 2 * M_PI);
        setColour(cr, parseColour("cream", {}));
        cairo_fill(cr);
    }
}

void paintIsland(Canvas& c, const Params&) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    // Rock underside, grass top and a small golden palace.
    cairo_move_to(cr, w * 0.05, h * 0.55);
    // The control points at the bottom edge only pull the curve down: its lowest point, at the
    // middle, is 0.25 x 0.55 + 0.75 x 1.0, or about 0.89 of the height.
    cairo_curve_to(cr, w * 0.2, h * 1.0, w * 0.8, h * 1.0, w * 0.95, h * 0.55);
    cairo_close_path(cr);
    setPattern(cr, verticalGradient(h * 0.55, h, parseColour("#6a4a3a", {}), parseColour("#2a1a14", {})));
    cairo_fill(cr);
    roundedRect(cr, w * 0.03, h * 0.5, w * 0.94, h * 0.1, h * 0.05);
    setPattern(cr, verticalGradient(h * 0.5, h * 0.6, parseColour("lime", {}), parseColour("emerald", {})));
    cairo_fill(cr);
    cairo_rectangle(cr, w * 0.3, h * 0.22, w * 0.4, h * 0.3);
    setPattern(cr, metalGradient(h * 0.2, h * 0.52, parseColour("gold", {})));
    cairo_fill(cr);
    // The upper half of a disc centred on the palace's roof line, which gives a dome resting on
    // the walls.
    cairo_arc(cr, w * 0.5, h * 0.22, w * 0.14, M_PI, 2 * M_PI);
    setPattern(cr, jewelGradient(w * 0.5, h * 0.15, w * 0.14, parseColour("ruby", {})));
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i) {
        // Left edges at 0.34, 0.43, 0.52 and 0.61 of the width, so the windows end at 0.65, inside
        // walls that span 0.3 to 0.7.
        cairo_rectangle(cr, w * (0.34 + i * 0.09), h * 0.3, w * 0.04, h * 0.12);
        setColour(cr, parseColour("amber", {}).lighter(0.4));
        cairo_fill(cr);
    }
}

// --- bonus screens ---------------------------------------------------------------------------

void paintBonusBg(Canvas& c, const Params& p) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    // Only the exact word "chests" chooses the beach; any other theme, or none, gives the temple.
    bool chests = p.str("theme") == "chests";
    room(c, parseColour(chests ? "#0b3340" : "#3a1a08", {}), parseColour(chests ? "#020c12" : "#120602", {}), 0, 0.8);
    if (chests) {
        // Sandy floor and a sea horizon.
        cairo_rectangle(cr, 0, h * 0.62, w, h * 0.38);
        setPattern(cr, verticalGradient(h * 0.62, h, parseColour("#c49a5a", {}), parseColour("#5a3a1a", {})));
        cairo_fill(cr);
        radialLight(cr, w / 2, h * 0.62, w * 0.5, parseColour("cyan", {}), 0.25);
    } else {
        // Temple floor and the pay-table board at the upper left.
        cairo_rectangle(cr, 0, h * 0.7, w, h * 0.3);
        setPattern(cr, verticalGradient(h * 0.7, h, parseColour("#6a3a14", {}), parseColour("#1a0a04", {})));
        cairo_fill(cr);
        // The board holds the title and one band per diamond colour; the bands sit where the
        // screen lays each colour's slots and payout (green at the top, blue at the bottom).
        // It is centred on the title (x 620 of the 2208-point base design) and wide enough to
        // take the green payout, the rightmost piece (up to x 1092).
        double bw = w * 0.444, bx = w * (620.0 / 2208.0) - bw / 2, by = h * 0.05, bh = h * 0.49;
        // At a width of 2208 the board is about 980 wide and spans 130 to 1110, which leaves some
        // 18 points beyond the payout's right end.
        roundedRect(cr, bx, by, bw, bh, 24);
        setPattern(cr, verticalGradient(by, by + bh, parseColour("#2a1030", {}), parseColour("#12061a", {})));
        cairo_fill(cr);
        drawGoldFrame(c, bx, by, bw, bh, 24, 14);
        // Band centres as fractions of the canvas height. Each band is 0.08 high, so centres must
        // stay further apart than that; the last one ends at 0.531, just inside the board's lower
        // edge at 0.54.
        for (double centre : {0.192, 0.291, 0.382, 0.491}) {
            roundedRect(cr, bx + bw * 0.04, h * (centre - 0.04), bw * 0.92, h * 0.08, 12);
            setColour(cr, {0, 0, 0}, 0.35);
            cairo_fill(cr);
        }
    }
}

void paintPillar(Canvas& c, const Params&) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    cairo_rectangle(cr, w * 0.15, h * 0.08, w * 0.7, h * 0.84);
    // The highlight sits at 45%, slightly left of the middle, and both edges are dark, so the flat
    // shaft looks round.
    cairo_pattern_t* g = cairo_pattern_create_linear(w * 0.15, 0, w * 0.85, 0);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.35, 0.22, 0.1);
    cairo_pattern_add_color_stop_rgb(g, 0.45, 0.85, 0.68, 0.42);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.3, 0.18, 0.08);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Base and capital are each 0.08 high and fill exactly what the shaft leaves free above 0.08
    // and below 0.92.
    for (double y : {0.0, 0.92}) {
        cairo_rectangle(cr, 0, h * y, w, h * 0.08);
        setPattern(cr, metalGradient(h * y, h * (y + 0.08), parseColour("gold", {})));
        cairo_fill(cr);
    }
    setColour(cr, {0.2, 0.1, 0.04}, 0.5);
    cairo_set_line_width(cr, 3);
    // Grooves at 0.3, 0.45, 0.6 and 0.75. The limit of 0.8 leaves room for rounding in the
    // repeated additions, and the single stroke after the loop draws all four.
    for (double x = 0.3; x < 0.8; x += 0.15) {
        cairo_move_to(cr, w * x, h * 0.1);
        cairo_line_to(cr, w * x, h * 0.9);
    }
    cairo_stroke(cr);
}

// --- daily wheel -----------------------------------------------------------------------------

void paintWheel(Canvas& c, const Params& p) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height(), cx = w / 2, cy = h / 2, R = std::min(w, h) / 2 * 0.98;
    bool paid = p.str("face") == "pay";
    int sectors = p.integer("sectors", 15);
    const char* free[] = {"ruby", "sapphire", "emerald", "amethyst", "amber"};
    const char* pay[] = {"#5a1a7a", "#b8860b", "#3a0a5a", "#d4a017", "#6a2a8a"};
    // Fifteen sectors give 24 degrees each. Sector 0 then reaches from 12 degrees left of the top
    // to 12 degrees right of it.
    double span = 2 * M_PI / sectors;
    softShadow(c, [&](cairo_t* k) { cairo_arc(k, cx, cy, R, 0, 2 * M_PI); }, 0, R * 0.02, R * 0.05, 0.55);
    for (int i = 0; i < sectors; ++i) {
        // Sector i is centred i sectors clockwise from the top.
        double a = -M_PI / 2 + i * span;
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, R, a - span / 2, a + span / 2);
        cairo_close_path(cr);
        Rgb col = parseColour(paid ? pay[i % 5] : free[i % 5], {});
        // The five colours repeat, so with 16 sectors the last, number 15, would get colour 0 like
        // its neighbour at the top. Colour 2 differs from that one and from colour 4 on its other
        // side.
        if (i == sectors - 1 && sectors % 5 == 1) col = parseColour(paid ? pay[2] : free[2], {});
        cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, R * 0.1, cx, cy, R);
        Rgb hi = col.lighter(0.3), lo = col.darker(0.35);
        cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
        cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        // Each sector draws only its leading edge; its other edge is the leading edge of the next
        // one, so no boundary is stroked twice.
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + R * std::cos(a - span / 2), cy + R * std::sin(a - span / 2));
        setPattern(cr, metalGradient(0, h, parseColour("gold", {})));
        cairo_set_line_width(cr, R * 0.012);
        cairo_stroke(cr);
        // A coin near the rim of each sector; the amount label sits further in.
        drawCoin(c, cx + R * 0.9 * std::cos(a), cy + R * 0.9 * std::sin(a), R * 0.045);
    }
    // The rim comes after the sectors and covers the outer ends of the dividers.
    cairo_arc(cr, cx, cy, R * 0.99, 0, 2 * M_PI);
    setPattern(cr, metalGradient(0, h, parseColour("gold", {})));
    cairo_set_line_width(cr, R * 0.025);
    cairo_stroke(cr);
    radialLight(cr, cx, cy, R * 0.3, parseColour("cream", {}), 0.25);
}

void paintWheelFrame(Canvas& c, const Params&) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height(), cx = w / 2, cy = h / 2, R = std::min(w, h) / 2;
    double inner = R * 0.86;
    // The inner circle runs against the outer one, so the default winding rule leaves the middle
    // open without switching to even-odd as paintReelFrame does.
    auto ring = [&](cairo_t* k) {
        cairo_arc(k, cx, cy, R * 0.99, 0, 2 * M_PI);
        cairo_new_sub_path(k);
        cairo_arc_negative(k, cx, cy, inner, 2 * M_PI, 0);
    };
    softShadow(c, ring, 0, R * 0.02, R * 0.04, 0.6);
    ring(cr);
    // Dark at both edges and bright halfway between them, which makes the flat ring look like a
    // rounded moulding.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, inner, cx, cy, R);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.55, 0.36, 0.08);
    cairo_pattern_add_color_stop_rgb(g, 0.5, 0.98, 0.86, 0.45);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.5, 0.3, 0.06);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Bulb sockets; the lights themselves are separate sprites.
    for (int i = 0; i < 24; ++i) {
        double a = i * M_PI / 12;
        // Sine for x and minus cosine for y put bulb 0 at the top and go clockwise in steps of 15
        // degrees. The sockets cover 0.90 R to 0.96 R, inside the band of 0.86 R to 0.99 R.
        double bx = cx + std::sin(a) * R * 0.93, by = cy - std::cos(a) * R * 0.93;
        cairo_arc(cr, bx, by, R * 0.03, 0, 2 * M_PI);
        setColour(cr, {0.35, 0.18, 0.04});
        cairo_fill(cr);
        cairo_arc(cr, bx, by, R * 0.02, 0, 2 * M_PI);
        setColour(cr, parseColour("cream", {}), 0.8);
        cairo_fill(cr);
    }
}

// --- feature pieces --------------------------------------------------------------------------

void paintHub(Canvas& c, const Params& p) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    bool narrow = p.str("variant") == "android";
    // Column centres of the credits, bet and win windows (base design, or its 5:3 variant).
    double cols[3] = {346, 740, 1109}, widths[3] = {380, 240, 320};
    if (narrow) cols[0] = 335, cols[1] = 714, cols[2] = 1056;
    double scaleX = w / (narrow ? 1242.0 * 0 + 2070.0 : 2208.0);
    roundedRect(cr, 0, h * 0.12, w, h * 0.88, h * 0.18);
    setPattern(cr, verticalGradient(h * 0.12, h, parseColour("#3a0a1e", {}), parseColour("#12020a", {})));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, h * 0.12, w, h * 0.06);
    setPattern(cr, metalGradient(h * 0.12, h * 0.18, parseColour("gold", {})));
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        // The centres scale with the canvas width while the window widths stay in points. On a
        // 2208-wide canvas the scale is 1 and the credits window spans 346 - 190 = 156 to 536.
        double cx = cols[i] * scaleX, ww = widths[i];
        // Number window (numbers at y 64 from the bottom) and its caption plate above.
        double wy = h - 64 - 36;
        // The window is 72 high and centred on the numbers: it reaches from 100 to 28 points above
        // the bottom.
        roundedRect(cr, cx - ww / 2, wy, ww, 72, 20);
        setPattern(cr, verticalGradient(wy, wy + 72, {0.02, 0.01, 0.02}, {0.12, 0.05, 0.08}));
        cairo_fill_preserve(cr);
        setPattern(cr, metalGradient(wy, wy + 72, parseColour("gold", {})));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
}

void paintLevelBg(Canvas& c, const Params&) {
    // Laid out for the level bar's pieces, in points up from the bottom of a 360 x 220 picture:
    // the trough at 41 with the star's socket at (40, 43), the level number in the middle (110)
    // and the "Lv" caption at 180, both on a badge above the trough's middle.
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    // The scale comes from the height alone. At a height of 440, u is 2 and up(41) is 440 - 82 =
    // 358, measured from the top.
    const double u = h / 220;  // picture pixels per point
    auto up = [&](double points) { return h - points * u; };

    const double troughH = 52 * u;
    // The trough starts at 30 and ends 6 points before the right edge, which leaves room for the
    // outer half of its 6-point border.
    roundedRect(cr, 30 * u, up(41) - troughH / 2, w - 36 * u, troughH, troughH / 2);
    setPattern(cr, verticalGradient(up(41) - troughH / 2, up(41) + troughH / 2, {0.08, 0.02, 0.08}, {0.2, 0.08, 0.2}));
    cairo_fill_preserve(cr);
    setPattern(cr, metalGradient(up(41) - troughH / 2, up(41) + troughH / 2, parseColour("gold", {})));
    cairo_set_line_width(cr, 6 * u);
    cairo_stroke(cr);

    // The badge for the level, joined to the trough by a short neck.
    const double badgeW = 150 * u, badgeTop = up(212), badgeBottom = up(72);
    // The trough's top is at 67 and the badge's bottom at 72. The neck bridges that gap with 4
    // points of overlap at each end, from 76 down to 63, and the badge drawn next hides its upper
    // end.
    cairo_rectangle(cr, w / 2 - 18 * u, badgeBottom - 4 * u, 36 * u, up(41) - troughH / 2 - badgeBottom + 8 * u);
    setPattern(cr, metalGradient(badgeBottom, up(41), parseColour("gold", {})));
    cairo_fill(cr);
    roundedRect(cr, w / 2 - badgeW / 2, badgeTop, badgeW, badgeBottom - badgeTop, 26 * u);
    setPattern(cr, verticalGradient(badgeTop, badgeBottom, {0.25, 0.06, 0.3}, {0.1, 0.02, 0.12}));
    cairo_fill_preserve(cr);
    setPattern(cr, metalGradient(badgeTop, badgeBottom, parseColour("gold", {})));
    cairo_set_line_width(cr, 6 * u);
    cairo_stroke(cr);

    // Socket of the star at the left end.
    cairo_arc(cr, 40 * u, up(43), 38 * u, 0, 2 * M_PI);
    // Drawn last so that the socket, which spans 2 to 78 points across, lies over the left end of
    // the trough.
    setPattern(cr, jewelGradient(40 * u, up(43), 38 * u, parseColour("amethyst", {})));
    cairo_fill_preserve(cr);
    // 81 and 5 are the top and bottom of the circle, 43 plus and minus its radius of 38.
    setPattern(cr, metalGradient(up(81), up(5), parseColour("gold", {})));
    cairo_set_line_width(cr, 6 * u);
    cairo_stroke(cr);
}

void paintBurst(Canvas& c, const Params& p) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height(), cx = w / 2, cy = h / 2, R = std::min(w, h) / 2;
    Rgb colour = p.colour("colour", parseColour("amber", {}));
    // Rays every 15 degrees, each 0.14 radians or about 8 degrees wide, so the gaps are nearly as
    // wide as the rays. All of them are collected in one path and filled once.
    for (int i = 0; i < 24; ++i) {
        double a = i * M_PI / 12;
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, R, a - 0.07, a + 0.07);
        cairo_close_path(cr);
    }
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, R);
    cairo_pattern_add_color_stop_rgba(g, 0, colour.r, colour.g, colour.b, 0.9);
    // Fades to nothing at the rays' full length, so their outer ends leave no visible edge.
    cairo_pattern_add_color_stop_rgba(g, 1, colour.r, colour.g, colour.b, 0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    radialLight(cr, cx, cy, R * 0.6, colour.lighter(0.5), 0.8);
}

void paintWing(Canvas& c, const Params&) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    // Three gold feathers sweeping right and up from the left edge.
    for (int i = 0; i < 3; ++i) {
        // The feathers start at 0.35, 0.55 and 0.75 of the height and shrink from 0.95 to 0.75 to
        // 0.55 of the width. They are drawn from the top down, so a lower one overlaps the one
        // above.
        double y0 = h * (0.35 + i * 0.2), len = w * (0.95 - i * 0.2);
        cairo_move_to(cr, 0, y0);
        cairo_curve_to(cr, len * 0.4, y0 - h * 0.35, len * 0.8, y0 - h * 0.3, len, y0 - h * 0.3 + i * h * 0.08);
        cairo_curve_to(cr, len * 0.7, y0 - h * 0.05, len * 0.35, y0 + h * 0.1, 0, y0 + h * 0.12);
        cairo_close_path(cr);
        setPattern(cr, metalGradient(y0 - h * 0.35, y0 + h * 0.12, parseColour("gold", {})));
        cairo_fill_preserve(cr);
        setColour(cr, parseColour("darkgold", {}).darker(0.3));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

// A large piece of display text on a glowing badge (tier badges, five of a kind).
void paintBanner(Canvas& c, const Params& p) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    Rgb colour = p.colour("colour", parseColour("ruby", {}));
    radialLight(cr, w / 2, h / 2, std::max(w, h) * 0.5, colour.lighter(0.4), 0.6);
    int stars = p.integer("stars", 0);
    for (int i = 0; i < stars; ++i) {
        // Spreads the stars evenly around the middle: three stand at 0.36, 0.5 and 0.64 of the
        // width. Dividing by 2.0 keeps the half steps that an even number needs.
        double x = w * (0.5 + (i - (stars - 1) / 2.0) * 0.14);
        // The further from the middle, the lower the star, which forms a shallow arch: three stars
        // sit at 0.23, 0.18 and 0.23 of the height.
        double y = h * 0.18 + std::abs(i - (stars - 1) / 2.0) * h * 0.05;
        drawStarShape(c, x, y, h * 0.1, parseColour("yellow", {}));
    }
    TextStyle st = captionStyle("gold");
    // captionStyle returns by value, so this changes the outline of this caption only.
    st.outlineWidth = 0.1;
    // With stars the text box moves down to 0.32 to 0.92 of the height; without them it takes 0.15
    // to 0.85.
    drawTextInBox(c, p.str("text", "WIN"), w * 0.05, h * (stars ? 0.32 : 0.15), w * 0.9, h * (stars ? 0.6 : 0.7), st,
                  lang(p));
}

void paintSplash(Canvas& c, const Params& p) {
    // The 1.2 brings the spotlights to an opacity of 0.264, twice that of the game background.
    room(c, parseColour("#4a0c22", {}), parseColour("#12030a", {}), 0, 1.2);
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    radialLight(cr, w / 2, h * 0.42, h * 0.6, parseColour("amber", {}), 0.5);
    const char* icons[] = {"🍒", "🔔", "💎", "🍋", "👑", "🍇"};
    // Centres run from 0.12 to 0.88 of the width, evenly about the middle. The result of drawEmoji
    // is ignored, so a glyph the font lacks does not stop the rest of the picture.
    for (int i = 0; i < 6; ++i) drawEmoji(c, icons[i], w * (0.12 + i * 0.152), h * 0.78, h * 0.13);
    // The cosine gives each coin a tilt of its own, starting with 1, 0.62 and -0.23, so the row
    // does not look stamped.
    for (int i = 0; i < 8; ++i) drawCoin(c, w * (0.08 + i * 0.12), h * 0.93, h * 0.04, std::cos(i * 0.9));
    TextStyle st = captionStyle("gold");
    st.outlineWidth = 0.1;
    // Both texts are drawn as language 0, so a "lang" parameter has no effect on this picture.
    drawTextInBox(c, p.str("text", "VANTOREL"), w * 0.15, h * 0.14, w * 0.7, h * 0.3, st, 0);
    TextStyle sub = captionStyle("cream");
    drawTextInBox(c, p.str("subtitle", "SLOTS"), w * 0.3, h * 0.44, w * 0.4, h * 0.16, sub, 0);
}

// The strings are the names paint() is called with, so renaming one breaks the manifest entries
// that use it. A new painter in this file can be reached by name only once it is listed here.
const std::vector<PainterEntry> kScenes{
    {"gamebg", paintGameBg},       {"reelbg", paintReelBg},       {"reelframe", paintReelFrame},
    {"alerthalf", paintAlertHalf}, {"tint", paintTint},           {"bigpanel", paintPanelBig},
    {"lobbysky", paintLobbySky},   {"lobbycity", paintLobbyCity}, {"lobbynear", paintLobbyNear},
    {"island", paintIsland},       {"bonusbg", paintBonusBg},     {"pillar", paintPillar},
    {"wheel", paintWheel},         {"wheelframe", paintWheelFrame}, {"hub", paintHub},
    {"levelbg", paintLevelBg},     {"burst", paintBurst},         {"wing", paintWing},
    {"banner", paintBanner},       {"splash", paintSplash},
};

}  // namespace

// The table is filled during static initialisation, so call this only after main has started; an
// initialiser in another source file could still find it empty.
const std::vector<PainterEntry>& scenePainters() { return kScenes; }

}  // namespace artgen
