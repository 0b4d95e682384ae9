// Slot symbols and the bonus-game objects: jewel plates with their motifs, jars, chests, cards and
// the machine pictures of the lobby.

#include <cmath>

#include "artgen/Painters.h"

namespace artgen {

namespace {

// Draws back to front: shadow, gradient body, a light in the upper left, then the rim. The outline
// is a lambda because cairo_fill and cairo_clip consume the path, so it has to be laid down again
// for each step.
void plate(Canvas& c, double x, double y, double w, double h, Rgb colour, bool goldRim) {
    cairo_t* cr = c.cr();
    double r = std::min(w, h) * 0.2;
    auto shape = [&](cairo_t* k) { roundedRect(k, x, y, w, h, r); };
    softShadow(c, shape, 0, h * 0.025, std::min(w, h) * 0.06, 0.55);
    shape(cr);
    setPattern(cr, jewelGradient(x + w / 2, y + h / 2, std::max(w, h) * 0.7, colour));
    cairo_fill(cr);
    // Faint diagonal sheen lines, like polished stone.
    cairo_save(cr);
    shape(cr);
    // Keeps the light inside the rounded corners. The clip can only be undone by the matching
    // restore, and without that it would cut the rim and all later drawing.
    cairo_clip(cr);
    radialLight(cr, x + w * 0.3, y + h * 0.25, std::max(w, h) * 0.55, colour.lighter(0.7), 0.35);
    cairo_restore(cr);
    double t = std::min(w, h) * 0.055;
    if (goldRim) {
        drawGoldFrame(c, x, y, w, h, r, t);
    } else {
        // Inset by half the line width, because cairo centres a stroke on its path; the outer edge
        // of the rim then meets the edge of the plate.
        roundedRect(cr, x + t / 2, y + t / 2, w - t, h - t, r);
        setColour(cr, colour.darker(0.6));
        cairo_set_line_width(cr, t);
        cairo_stroke(cr);
    }
}

void bigText(Canvas& c, const std::string& text, double x, double y, double w, double h, Rgb fill, bool gold) {
    TextStyle st;
    st.fill = fill;
    st.goldFill = gold;
    // Gold lettering gets a fixed dark brown outline, while plain text gets a darkened version of
    // its own fill.
    st.outline = gold ? Rgb{0.3, 0.08, 0.02} : fill.darker(0.7);
    st.outlineWidth = 0.09;
    st.shadow = 0.5;
    drawTextInBox(c, text, x, y, w, h, st, 0);
}

void seven(Canvas& c, double x, double y, double w, double h, Rgb colour) {
    TextStyle st;
    st.fill = colour;
    st.outline = {0.98, 0.85, 0.35};
    st.outlineWidth = 0.07;
    st.shadow = 0.6;
    drawTextInBox(c, "7", x, y, w, h, st, 0, h * 1.05);
}

// Stacks `count` bars so that they and the gaps between them fill h exactly. For h = 100 and count
// = 3 the gap is 6 and each bar 29.33 high, starting at 0, 35.33 and 70.67. A count of 0 draws
// nothing; above 17 the gaps alone would exceed h and the bar height turns negative.
void bars(Canvas& c, double x, double y, double w, double h, int count) {
    double gap = h * 0.06, bh = (h - gap * (count - 1)) / count;
    cairo_t* cr = c.cr();
    for (int i = 0; i < count; ++i) {
        double by = y + i * (bh + gap);
        roundedRect(cr, x, by, w, bh, bh * 0.25);
        setPattern(cr, verticalGradient(by, by + bh, {0.15, 0.12, 0.2}, {0.02, 0.02, 0.05}));
        // The path is kept for the gold stroke below, which would otherwise have nothing to draw.
        cairo_fill_preserve(cr);
        setPattern(cr, metalGradient(by, by + bh, parseColour("gold", {})));
        cairo_set_line_width(cr, bh * 0.12);
        cairo_stroke(cr);
        bigText(c, "BAR", x + w * 0.08, by + bh * 0.08, w * 0.84, bh * 0.84, parseColour("gold", {}), true);
    }
}

// A rounded label with a gold edge and white text. Half of the edge's width falls outside the
// given box, 5% of h on each side.
void ribbonText(Canvas& c, const std::string& text, double x, double y, double w, double h, Rgb colour) {
    cairo_t* cr = c.cr();
    roundedRect(cr, x, y, w, h, h * 0.35);
    setPattern(cr, verticalGradient(y, y + h, colour.lighter(0.2), colour.darker(0.35)));
    cairo_fill_preserve(cr);
    setPattern(cr, metalGradient(y, y + h, parseColour("gold", {})));
    cairo_set_line_width(cr, h * 0.1);
    cairo_stroke(cr);
    bigText(c, text, x + w * 0.06, y + h * 0.1, w * 0.88, h * 0.8, {1, 1, 1}, false);
}

// One slot symbol on its plate. Kinds: seven, bar, emoji, letter, wild, bonus, scatter, diamond.
void paintSymbol(Canvas& c, const Params& p) {
    double W = c.width(), H = c.height();
    // An unknown kind draws only the plate, or nothing at all when "noplate" is set.
    const std::string kind = p.str("kind", "emoji");
    const int machine = p.integer("machine", 0);
    Rgb colour = p.colour("colour", parseColour("ruby", {}));
    double m = std::min(W, H) * 0.06;
    double px = m, py = m, pw = W - 2 * m, ph = H - 2 * m;
    if (!p.flag("noplate")) plate(c, px, py, pw, ph, colour, true);
    // Round and square motifs are sized by the plate's shorter side, so they keep their
    // proportions and still fit on tall or wide canvases.
    double cx = W / 2, cy = H / 2, s = std::min(pw, ph);
    if (kind == "seven") {
        seven(c, px + pw * 0.15, py + ph * 0.02, pw * 0.7, ph * 0.96, p.colour("ink", parseColour("red", {})));
    } else if (kind == "bar") {
        // On a wide plate the stack stops at 1.5 times the plate height, so the bars don't get
        // stretched.
        double bw = std::min(pw * 0.8, ph * 1.5);
        bars(c, cx - bw / 2, py + ph * 0.14, bw, ph * 0.72, p.integer("count", 3));
    } else if (kind == "emoji") {
        drawEmoji(c, p.str("e", "🍒"), cx, cy, s * p.num("size", 0.72));
    } else if (kind == "letter") {
        TextStyle st;
        st.fill = p.colour("ink", parseColour("gold", {}));
        // The gold look depends on the colour's name, not its value: the same shade given in
        // another notation is filled flat.
        st.goldFill = p.str("ink", "gold") == "gold";
        st.outline = st.fill.darker(0.75);
        st.outlineWidth = 0.08;
        st.shadow = 0.55;
        drawTextInBox(c, p.str("text", "A"), px + pw * 0.1, py + ph * 0.05, pw * 0.8, ph * 0.9, st, 0, ph * 0.95);
    } else if (kind == "wild") {
        // Canvases more than 1.6 times as tall as wide get the stacked layout; the rest get a
        // crown above a single word.
        if (H > W * 1.6) {
            // The tall wild: a golden pillar with the word stacked down it and a crown on top.
            double cell = H / std::max(1, p.integer("cells", 3));
            drawIcon(c, "crown", cx - s * 0.32, py + cell * 0.1, s * 0.64, cell * 0.5, {1, 1, 1});
            const char* letters[] = {"W", "I", "L", "D"};
            // The letters share what the crown and the gem leave free. On a 100 by 300 canvas with
            // 3 cells, cell is 100 and the plate runs from 6 to 294: the crown takes 16 to 66, the
            // letters 72 to 244 at 43 each, and the gem is centred at 268.
            double top = py + cell * 0.66, bottom = py + ph - cell * 0.5, lh = (bottom - top) / 4;
            for (int i = 0; i < 4; ++i)
                bigText(c, letters[i], px + pw * 0.15, top + i * lh, pw * 0.7, lh * 0.96, parseColour("gold", {}), true);
            drawGem(c, cx, py + ph - cell * 0.26, std::min(s * 0.22, cell * 0.2), parseColour("ruby", {}));
        } else {
            drawIcon(c, "crown", cx - s * 0.28, py + ph * 0.04, s * 0.56, s * 0.38, {1, 1, 1});
            bigText(c, "WILD", px + pw * 0.06, py + ph * 0.36, pw * 0.88, ph * 0.5, parseColour("gold", {}), true);
        }
    } else if (kind == "bonus") {
        // Machine 1 shows the chest, every other number the jar. The ribbon is drawn afterwards
        // and covers the foot of the picture: the chest reaches down to 74% of the plate and the
        // jar to 76%, while the ribbon starts at 70%.
        if (machine == 1)
            drawChest(c, px + pw * 0.12, py + ph * 0.04, pw * 0.76, ph * 0.7, false, false);
        else
            drawJar(c, cx - ph * 0.34, py + ph * 0.02, ph * 0.68, ph * 0.74, false);
        ribbonText(c, "BONUS", px + pw * 0.1, py + ph * 0.7, pw * 0.8, ph * 0.26, parseColour("ruby", {}));
    } else if (kind == "scatter") {
        cairo_t* cr = c.cr();
        // A star over a rainbow burst.
        for (int i = 0; i < 12; ++i) {
            // Twelve rays 30 degrees apart, each 0.24 radians (about 14 degrees) wide, so gaps
            // slightly wider than the rays let the plate show through.
            double a = i * M_PI / 6;
            // Starting at the centre makes cairo_arc join it to the arc with a straight line,
            // giving a wedge once the path is closed.
            cairo_move_to(cr, cx, cy - ph * 0.1);
            cairo_arc(cr, cx, cy - ph * 0.1, s * 0.48, a - 0.12, a + 0.12);
            cairo_close_path(cr);
            Rgb ray = parseColour(i % 3 == 0 ? "pink" : i % 3 == 1 ? "cyan" : "yellow", {});
            setColour(cr, ray, 0.55);
            cairo_fill(cr);
        }
        // Drawn over the rays to hide where they meet. Star and burst sit 10% above the middle to
        // leave room for the ribbon.
        drawStarShape(c, cx, cy - ph * 0.1, s * 0.36, parseColour("yellow", {}));
        ribbonText(c, "SCATTER", px + pw * 0.06, py + ph * 0.7, pw * 0.88, ph * 0.26, parseColour("sapphire", {}));
    } else if (kind == "diamond") {
        drawGem(c, cx, cy, s * 0.42, p.colour("gem", parseColour("cyan", {})));
    }
}

}  // namespace

// Draws a clay jar that fills the given box, with all measures as fractions of w and h, so it
// scales freely. The order matters: the body comes first, then the bands and gems on it, then the
// neck over its open top, and the lights last.
void drawJar(Canvas& c, double x, double y, double w, double h, bool pressed) {
    cairo_t* cr = c.cr();
    double cx = x + w / 2;
    // The right side runs down from the mouth to the base and the left side returns through
    // mirrored points. A change to one side needs the same change on the other, or the jar becomes
    // lopsided.
    auto body = [&](cairo_t* k) {
        cairo_move_to(k, cx - w * 0.2, y + h * 0.1);
        cairo_line_to(k, cx + w * 0.2, y + h * 0.1);
        cairo_curve_to(k, cx + w * 0.18, y + h * 0.25, cx + w * 0.5, y + h * 0.3, cx + w * 0.48, y + h * 0.6);
        cairo_curve_to(k, cx + w * 0.46, y + h * 0.85, cx + w * 0.3, y + h, cx, y + h);
        cairo_curve_to(k, cx - w * 0.3, y + h, cx - w * 0.46, y + h * 0.85, cx - w * 0.48, y + h * 0.6);
        cairo_curve_to(k, cx - w * 0.5, y + h * 0.3, cx - w * 0.18, y + h * 0.25, cx - w * 0.2, y + h * 0.1);
        cairo_close_path(k);
    };
    Rgb clay = parseColour("#c0602a", {});
    // Lightened before any gradient is built, so that body and outline both change when pressed.
    if (pressed) clay = clay.lighter(0.2);
    softShadow(c, body, 0, h * 0.03, h * 0.06, 0.55);
    body(cr);
    setPattern(cr, jewelGradient(cx, y + h * 0.6, w * 0.6, clay));
    cairo_fill_preserve(cr);
    setColour(cr, clay.darker(0.65));
    cairo_set_line_width(cr, w * 0.025);
    cairo_stroke(cr);
    // Gold bands and a row of tiny gems.
    cairo_save(cr);
    body(cr);
    // The bands are plain rectangles across the full width; the clip trims them to the curved
    // sides.
    cairo_clip(cr);
    for (double band : {0.42, 0.74}) {
        cairo_rectangle(cr, x, y + h * band, w, h * 0.07);
        setPattern(cr, metalGradient(y + h * band, y + h * (band + 0.07), parseColour("gold", {})));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // The gems sit between the bands, which cover 42 to 49% and 74 to 81% of the height. i % 2 is
    // -1 for i = -1, which still counts as true, so the colours run emerald, ruby, emerald, ruby,
    // emerald.
    for (int i = -2; i <= 2; ++i) drawGem(c, cx + i * w * 0.14, y + h * 0.585, w * 0.045, parseColour(i % 2 ? "ruby" : "emerald", {}));
    // Neck and lid.
    roundedRect(cr, cx - w * 0.26, y, w * 0.52, h * 0.12, h * 0.04);
    // The neck is wider than the mouth (52% of w against 40%) and reaches 2% of h below it, which
    // hides the flat top of the body.
    setPattern(cr, metalGradient(y, y + h * 0.12, parseColour("gold", {})));
    cairo_fill(cr);
    if (pressed) radialLight(cr, cx, y + h * 0.5, w * 0.6, parseColour("yellow", {}), 0.35);
    gloss(cr, cx - w * 0.35, y + h * 0.2, w * 0.35, h * 0.6, w * 0.15, 0.25);
}

// Draws the chest open or closed inside the given box. Whatever belongs behind the front is
// painted before it, and whatever lies on the front after it; the open and the closed lid
// therefore stand at different places in the code.
void drawChest(Canvas& c, double x, double y, double w, double h, bool open, bool pressed) {
    cairo_t* cr = c.cr();
    Rgb wood = parseColour("wood", {});
    if (pressed) wood = wood.lighter(0.2);
    // The box starts at 85% of the lid's height, so the two overlap and no gap shows. For h = 100
    // the lid is 42 high, and the box starts at 35.7 and is 64.3 high, which ends exactly at h.
    double lidH = h * 0.42, boxY = y + lidH * 0.85, boxH = h - lidH * 0.85;
    auto box = [&](cairo_t* k) { roundedRect(k, x, boxY, w, boxH, w * 0.05); };
    softShadow(c, box, 0, h * 0.03, h * 0.06, 0.55);
    // Painted before the box, so the front hides the lower half of the glow and the light seems to
    // come from inside. The thrown-back lid rises about 4% of h above y, so callers need some room
    // there.
    if (open) {
        // Lid thrown back, treasure light rising from inside.
        roundedRect(cr, x + w * 0.04, y - lidH * 0.1, w * 0.92, lidH * 0.6, w * 0.05);
        setPattern(cr, verticalGradient(y, y + lidH, wood.darker(0.3), wood.darker(0.55)));
        cairo_fill(cr);
        radialLight(cr, x + w / 2, boxY, w * 0.6, parseColour("yellow", {}), 0.8);
    }
    box(cr);
    setPattern(cr, verticalGradient(boxY, boxY + boxH, wood.lighter(0.1), wood.darker(0.45)));
    cairo_fill(cr);
    // Planks.
    setColour(cr, wood.darker(0.6), 0.6);
    cairo_set_line_width(cr, h * 0.012);
    for (int i = 1; i < 3; ++i) {
        cairo_move_to(cr, x, boxY + boxH * i / 3);
        cairo_line_to(cr, x + w, boxY + boxH * i / 3);
    }
    // One stroke draws both plank lines, since move_to starts a new piece within the same path.
    cairo_stroke(cr);
    if (!open) {
        auto lid = [&](cairo_t* k) {
            cairo_move_to(k, x, y + lidH);
            // The control points lie above y, but the curve only goes part of the way to them: its
            // top is at 17.5% of the lid's height, so the closed lid stays inside the box.
            cairo_curve_to(k, x, y - lidH * 0.1, x + w, y - lidH * 0.1, x + w, y + lidH);
            cairo_close_path(k);
        };
        lid(cr);
        setPattern(cr, verticalGradient(y, y + lidH, wood.lighter(0.3), wood.darker(0.2)));
        cairo_fill(cr);
        cairo_save(cr);
        lid(cr);
        cairo_clip(cr);
        // The same fractions as the straps on the box below, so each strap runs on from lid to
        // front. Both pairs have to be changed together.
        for (double bx : {0.12, 0.82}) {
            cairo_rectangle(cr, x + w * bx, y, w * 0.06, lidH);
            setPattern(cr, metalGradient(y, y + lidH, parseColour("gold", {})));
            cairo_fill(cr);
        }
        cairo_restore(cr);
    }
    for (double bx : {0.12, 0.82}) {
        cairo_rectangle(cr, x + w * bx, boxY, w * 0.06, boxH);
        setPattern(cr, metalGradient(boxY, boxY + boxH, parseColour("gold", {})));
        cairo_fill(cr);
    }
    // The rim and the lock plate come after the lid and cover the place where it overlaps the box.
    cairo_rectangle(cr, x, boxY, w, h * 0.05);
    setPattern(cr, metalGradient(boxY, boxY + h * 0.05, parseColour("gold", {})));
    cairo_fill(cr);
    // Lock plate.
    roundedRect(cr, x + w * 0.42, boxY - h * 0.02, w * 0.16, h * 0.2, w * 0.02);
    setPattern(cr, metalGradient(boxY, boxY + h * 0.2, parseColour("gold", {})));
    cairo_fill(cr);
    cairo_arc(cr, x + w * 0.5, boxY + h * 0.07, w * 0.025, 0, 2 * M_PI);
    setColour(cr, {0.15, 0.07, 0.02});
    cairo_fill(cr);
    if (pressed) radialLight(cr, x + w / 2, y + h / 2, w * 0.6, parseColour("yellow", {}), 0.3);
}

namespace {

// A "face" of "dow" selects the pressed look; any other value, or none, gives the normal one.
// paintChest uses the same rule.
void paintJar(Canvas& c, const Params& p) {
    double m = std::min(c.width(), c.height()) * 0.05;
    drawJar(c, m, m, c.width() - 2 * m, c.height() - 2 * m, p.str("face") == "dow");
}

// The extra 8% of the height at the top leaves space for the open lid, which rises above the
// chest's y. On a 100 by 100 canvas the chest runs from 14 to 94, and the open lid reaches up to
// about 10.6.
void paintChest(Canvas& c, const Params& p) {
    double m = std::min(c.width(), c.height()) * 0.06;
    drawChest(c, m, m + c.height() * 0.08, c.width() - 2 * m, c.height() - 2 * m - c.height() * 0.08,
              p.flag("open"), p.str("face") == "dow");
}

// Playing cards: the patterned back or the blank cream face the suits are put on.
void paintCard(Canvas& c, const Params& p) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height(), m = w * 0.04, r = w * 0.09;
    auto shape = [&](cairo_t* k) { roundedRect(k, m, m, w - 2 * m, h - 2 * m, r); };
    softShadow(c, shape, 0, h * 0.012, w * 0.05, 0.5);
    shape(cr);
    // Only "face" gives the blank front, and it returns early; any other value falls through to
    // the patterned back.
    if (p.str("side", "back") == "face") {
        setPattern(cr, verticalGradient(0, h, {1, 0.99, 0.95}, {0.93, 0.9, 0.82}));
        cairo_fill_preserve(cr);
        setColour(cr, parseColour("darkgold", {}));
        cairo_set_line_width(cr, w * 0.015);
        cairo_stroke(cr);
        return;
    }
    Rgb colour = p.colour("colour", parseColour("crimson", {}));
    setPattern(cr, verticalGradient(0, h, colour.lighter(0.15), colour.darker(0.3)));
    cairo_fill(cr);
    cairo_save(cr);
    roundedRect(cr, w * 0.12, h * 0.09, w * 0.76, h * 0.82, r * 0.6);
    // The lattice lines run far beyond the card; this inner rectangle cuts them to the panel.
    cairo_clip(cr);
    // Lattice of little diamonds.
    setColour(cr, colour.lighter(0.35), 0.5);
    cairo_set_line_width(cr, w * 0.012);
    // Each pass adds one line per direction. They lean 45 degrees and so move h sideways while
    // crossing the height; starting at -h is what fills the left corners. All of them are stroked
    // at once, so the half-transparent colour doesn't build up where they cross.
    for (double d = -h; d < w + h; d += w * 0.1) {
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d + h, h);
        cairo_move_to(cr, d, h);
        cairo_line_to(cr, d + h, 0);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    drawGoldFrame(c, w * 0.1, h * 0.075, w * 0.8, h * 0.85, r * 0.6, w * 0.03);
    drawGem(c, w / 2, h / 2, w * 0.14, parseColour("gold", {}));
}

// The lobby's picture of a machine: a little cabinet with its theme's symbols on three reels.
void paintHero(Canvas& c, const Params& p) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    int hero = p.integer("hero", 0);
    const char* themes[][4] = {{"💎", "🍒", "🔔", "#7a1030"}, {"💰", "👑", "🦜", "#0e4a5a"}, {"❓", "❓", "❓", "#3a3a48"}};
    // Values above 2 share the last theme. The value is used as an index, so it must not be
    // negative.
    int t = std::min(hero, 2);
    Rgb body = parseColour(themes[t][3], {});
    auto cabinet = [&](cairo_t* k) { roundedRect(k, w * 0.08, h * 0.12, w * 0.84, h * 0.84, w * 0.08); };
    softShadow(c, cabinet, 0, h * 0.02, w * 0.05, 0.6);
    cabinet(cr);
    setPattern(cr, verticalGradient(h * 0.12, h, body.lighter(0.3), body.darker(0.5)));
    cairo_fill(cr);
    drawGoldFrame(c, w * 0.08, h * 0.12, w * 0.84, h * 0.84, w * 0.08, w * 0.035);
    // Marquee dome with bulbs.
    cairo_arc(cr, w / 2, h * 0.3, w * 0.36, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    setPattern(cr, jewelGradient(w / 2, h * 0.2, w * 0.4, body.lighter(0.2)));
    cairo_fill(cr);
    // Nine bulbs, 22.5 degrees apart, on the same centre and radius as the dome's arc. As y grows
    // downwards, the angles from pi to 2 pi form the upper half, and i = 4 is the top.
    for (int i = 0; i <= 8; ++i) {
        double a = M_PI + i * M_PI / 8;
        double bx = w / 2 + std::cos(a) * w * 0.36, by = h * 0.3 + std::sin(a) * w * 0.36;
        radialLight(cr, bx, by, w * 0.035, parseColour("yellow", {}), 1);
    }
    drawStarShape(c, w / 2, h * 0.2, w * 0.11, parseColour("yellow", {}));
    // Reel window with three symbols.
    double rx = w * 0.17, ry = h * 0.36, rw = w * 0.66, rh = h * 0.3;
    roundedRect(cr, rx, ry, rw, rh, w * 0.03);
    setPattern(cr, verticalGradient(ry, ry + rh, {0.85, 0.82, 0.78}, {1, 1, 1}));
    cairo_fill(cr);
    // Symbols are centred in equal thirds of the window, at 1/6, 1/2 and 5/6 of its width. The
    // dividers belong to the second and third reel, so there are two, and they stay 2 units wide
    // at any canvas size.
    for (int i = 0; i < 3; ++i) {
        drawEmoji(c, themes[t][i], rx + rw * (i + 0.5) / 3, ry + rh / 2, rh * 0.55);
        if (i > 0) {
            cairo_rectangle(cr, rx + rw * i / 3 - 1, ry, 2, rh);
            setColour(cr, {0.5, 0.45, 0.4});
            cairo_fill(cr);
        }
    }
    drawGoldFrame(c, rx - w * 0.015, ry - w * 0.015, rw + w * 0.03, rh + w * 0.03, w * 0.04, w * 0.025);
    // A row of lights under the window and a pull lever.
    for (int i = 0; i < 7; ++i) radialLight(cr, rx + rw * (i + 0.5) / 7, h * 0.72, w * 0.03, parseColour(i % 2 ? "pink" : "cyan", {}), 1);
    // The lever starts at 92% of the width, just where the cabinet ends, and the ball is centred
    // on it at 93.5%.
    cairo_rectangle(cr, w * 0.92, h * 0.4, w * 0.03, h * 0.25);
    setPattern(cr, metalGradient(0, h, parseColour("silver", {})));
    cairo_fill(cr);
    cairo_arc(cr, w * 0.935, h * 0.38, w * 0.045, 0, 2 * M_PI);
    setPattern(cr, jewelGradient(w * 0.935, h * 0.38, w * 0.045, parseColour("red", {})));
    cairo_fill(cr);
    // The last theme is dimmed by a dark layer at 45%. It comes last so that it also covers the
    // reels and lights, and it follows the cabinet's outline, so the lever outside keeps its full
    // colour.
    if (t == 2) {
        cabinet(cr);
        cairo_set_source_rgba(cr, 0.05, 0.05, 0.1, 0.45);
        cairo_fill(cr);
    }
}

const std::vector<PainterEntry> kSymbols{
    {"symbol", paintSymbol}, {"jar", paintJar}, {"chest", paintChest}, {"card", paintCard}, {"hero", paintHero},
};

}  // namespace

// Returns a reference to the table itself, which lives until the program ends. The table is built
// during start-up, so initialisers of globals in other source files can't count on it being filled
// yet.
const std::vector<PainterEntry>& symbolPainters() { return kSymbols; }

}  // namespace artgen
