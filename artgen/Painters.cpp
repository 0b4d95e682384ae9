/*
 * Draws a picture from a painter name and a set of parameters. paint() searches four tables
 * (basic, icon, symbol and scene) and runs the function it finds on the canvas, and the basic
 * painters themselves are defined here. The painters size their shapes largely as fractions of the
 * canvas, so one set of parameters works at different resolutions. paint() wraps the call in a
 * cairo save and restore, so colours, clips and transforms do not leak into later drawing; the
 * current path is not part of that saved state. captionStyle() supplies the text look that
 * buttons, panels, ribbons and digits share.
 */
#include "artgen/Painters.h"

#include <cmath>

#include "artgen/Fonts.h"

namespace artgen {

namespace {

const std::vector<const std::vector<PainterEntry>*>& tables() {
    // Holds pointers, not copies, so the tables must outlive every lookup. The list is built on
    // the first call, and its order is the search order of find().
    static const std::vector<const std::vector<PainterEntry>*> kTables{&basicPainters(), &iconPainters(),
                                                                       &symbolPainters(), &scenePainters()};
    return kTables;
}

// Linear search by exact name. The first match wins, so a name repeated in a later table is never
// reached.
PainterFn find(const std::string& name) {
    for (const auto* t : tables())
        for (const PainterEntry& e : *t)
            if (name == e.name) return e.fn;
    return nullptr;
}

// The language index for fonts and text drawing; 0 when the job is not localised.
int lang(const Params& p) { return p.integer("lang", 0); }

// --- buttons ---------------------------------------------------------------------------------

void paintButton(Canvas& c, const Params& p) {
    const std::string face = p.str("face", "nor");
    const std::string shape = p.str("shape", "pill");
    Rgb colour = p.colour("colour", parseColour("green", {}));
    double m = std::min(c.width(), c.height()) * 0.04;
    // The rim is on when the parameter is absent; when it is present, flag() decides.
    drawButtonBody(c, m, m, c.width() - 2 * m, c.height() - 2 * m, shape, colour, face, !p.has("rim") || p.flag("rim"));
    // Moves the icon and the text down by 2% of the height for the "dow" face, so on a canvas 100
    // high they sink by 2. The body gets the face name instead and is not shifted here.
    double press = face == "dow" ? c.height() * 0.02 : 0;
    if (p.has("icon")) {
        double s = std::min(c.width(), c.height()) * p.num("iconsize", 0.5);
        Rgb ic = p.colour("iconcolour", {1, 1, 1});
        // Greying comes after the icon colour is read, so an explicit iconcolour is muted on a
        // disabled face too.
        if (face == "dis") ic = ic.grey().darker(0.2);
        drawIcon(c, p.str("icon"), (c.width() - s) / 2, (c.height() - s) / 2 + press, s, s, ic);
    }
    if (p.has("text")) {
        TextStyle st = captionStyle(p.str("style", "white"));
        if (face == "dis") st.fill = st.fill.grey().darker(0.3);
        double h = c.height() * 0.5;
        drawTextInBox(c, p.str("text"), c.width() * 0.12, (c.height() - h) / 2 + press, c.width() * 0.76, h, st, lang(p));
    }
}

// --- captions --------------------------------------------------------------------------------

void paintCaption(Canvas& c, const Params& p) {
    TextStyle st = captionStyle(p.str("style", "gold"));
    // Replaces only the fill and keeps the style's outline and shadow. It must precede the face
    // changes below, so that a custom fill is also darkened or greyed.
    if (p.has("fill")) st.fill = p.colour("fill", st.fill);
    if (p.str("face") == "dow") st.fill = st.fill.darker(0.25);
    if (p.str("face") == "dis") st.fill = st.fill.grey();
    double padX = c.width() * 0.03, padY = c.height() * 0.06;
    drawTextInBox(c, p.str("text", "?"), padX, padY, c.width() - 2 * padX, c.height() - 2 * padY, st, lang(p));
}

// --- panels and bars -------------------------------------------------------------------------

void paintPanel(Canvas& c, const Params& p) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    double m = p.num("margin", std::min(w, h) * 0.04);
    double r = p.num("radius", std::min(w, h) * 0.22);
    Rgb colour = p.colour("colour", parseColour("velvet", {}));
    double alpha = p.num("alpha", 1.0);
    const std::string border = p.str("border", "gold");
    // One outline serves the shadow, the body and the border, so the three cannot drift apart when
    // the margin or radius changes.
    auto shape = [&](cairo_t* k) { roundedRect(k, m, m, w - 2 * m, h - 2 * m, r); };
    // Both shadow lengths scale with the margin, so a margin of 0 makes them 0 as well. A shadow
    // parameter of 0 or less skips the step.
    if (p.num("shadow", 0.4) > 0) softShadow(c, shape, 0, m * 0.5, m * 1.6, p.num("shadow", 0.4));
    shape(cr);
    cairo_pattern_t* body = verticalGradient(m, h - m, colour.lighter(0.18), colour.darker(0.35));
    cairo_set_source(cr, body);
    // cairo_set_source takes its own reference, so the pattern can be released before it is used.
    cairo_pattern_destroy(body);
    // The body is filled opaque into a group and the group is then painted once with alpha,
    // because a gradient source has no overall opacity setting of its own.
    cairo_push_group(cr);
    cairo_fill_preserve(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
    // fill_preserve kept the outline and painting does not consume it, so it is dropped before the
    // gloss and border build their own paths.
    cairo_new_path(cr);
    if (p.flag("gloss")) gloss(cr, m, m, w - 2 * m, h - 2 * m, r, 0.28);
    if (border != "none") {
        // The stroke is centred on the outline. On a 200x100 panel the margin is 4 and the border
        // 6, so it covers 1 to 7 from the edge, and the thin highlight 1.2 wide, centred at 9.4,
        // falls just inside it.
        double t = p.num("border_width", std::max(2.0, std::min(w, h) * 0.06));
        // Any border name other than "silver", "dark" or "none" gives gold.
        Rgb metal = border == "silver" ? parseColour("silver", {}) : border == "dark" ? colour.darker(0.5) : parseColour("gold", {});
        shape(cr);
        cairo_set_line_width(cr, t);
        cairo_pattern_t* mp = metalGradient(m, h - m, metal);
        cairo_set_source(cr, mp);
        cairo_stroke(cr);
        cairo_pattern_destroy(mp);
        // The radius shrinks with the inset to keep the corners parallel; max() stops it going
        // negative when the border is thicker than the corner radius.
        roundedRect(cr, m + t * 0.9, m + t * 0.9, w - 2 * m - t * 1.8, h - 2 * m - t * 1.8, std::max(0.0, r - t));
        cairo_set_line_width(cr, std::max(1.0, t * 0.2));
        cairo_set_source_rgba(cr, 1, 0.95, 0.7, 0.35);
        cairo_stroke(cr);
    }
    if (p.has("text")) {
        TextStyle st = captionStyle(p.str("style", "cream"));
        drawTextInBox(c, p.str("text"), w * 0.1, h * 0.2, w * 0.8, h * 0.6, st, lang(p));
    }
    if (p.has("icon")) {
        double s = std::min(w, h) * 0.62;
        // iconx is the icon's centre as a fraction of the width. On a 200x100 panel the icon is 62
        // wide, so 0.25 puts its left side at 50 - 31 = 19.
        drawIcon(c, p.str("icon"), p.num("iconx", 0.5) * w - s / 2, (h - s) / 2, s, s, p.colour("iconcolour", {1, 1, 1}));
    }
}

void paintBar(Canvas& c, const Params& p) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    Rgb colour = p.colour("colour", parseColour("lime", {}));
    roundedRect(cr, 0.5, 0.5, w - 1, h - 1, h / 2);
    cairo_pattern_t* g = verticalGradient(0, h, colour.lighter(0.45), colour.darker(0.3));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    gloss(cr, 0, 0, w, h, h / 2, 0.45);
    // Diagonal stripes give the fill a sense of motion.
    cairo_save(cr);
    // The earlier fill consumed the path, so the pill is built again, this time as the clip that
    // keeps the stripes inside the rounded ends.
    roundedRect(cr, 0.5, 0.5, w - 1, h - 1, h / 2);
    cairo_clip(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
    // Each stripe is 0.6h wide and leans right by 0.6h, and the step of 1.2h leaves equal gaps.
    // Starting at -h covers the left end: with h 20 and w 100, x runs -20, 4, 28, 52, 76, 100. The
    // stripes share one path and are filled together after the loop.
    for (double x = -h; x < w + h; x += h * 1.2) {
        cairo_move_to(cr, x, h);
        cairo_line_to(cr, x + h * 0.6, h);
        cairo_line_to(cr, x + h * 1.2, 0);
        cairo_line_to(cr, x + h * 0.6, 0);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    cairo_restore(cr);
}

// A dark veil laid over disabled buttons.
void paintShade(Canvas& c, const Params& p) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    double m = std::min(w, h) * 0.05;
    if (p.str("shape") == "circle")
        cairo_arc(cr, w / 2, h / 2, std::min(w, h) / 2 - m, 0, 2 * M_PI);
    else
        roundedRect(cr, m, m, w - 2 * m, h - 2 * m, p.num("radius", std::min(w, h) * 0.3));
    cairo_set_source_rgba(cr, 0.05, 0.04, 0.08, p.num("alpha", 0.55));
    cairo_fill(cr);
}

// --- single characters of the digit sets ------------------------------------------------------

// Digits wear the caption styles with a slightly thinner outline and a deeper shadow.
TextStyle glyphStyle(const std::string& name) {
    TextStyle st = captionStyle(name);
    // Overrides the outline and shadow of whatever style was named, so "dark", which has neither
    // as a caption, gets both here.
    st.outlineWidth = name == "effect" ? 0.09 : 0.07;
    st.shadow = 0.45;
    return st;
}

void paintGlyph(Canvas& c, const Params& p) {
    std::string ch = p.str("char", "0");
    TextStyle st = glyphStyle(p.str("style", "gold"));
    // The three-letter word skips the single-capital sizing below and is fitted by its measured
    // width alone.
    if (ch == "W" && p.str("wordw") != "no") ch = "WIN";  // the tier titles end in a whole word
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    // Size the digits by the cap height so every glyph of a set sits on one baseline; only a glyph
    // whose ink is wider than its cell is made smaller.
    double size = h * 1.08;
    // The font is set here only to measure; drawTextAt() receives the size and language itself.
    cairo_save(cr);
    cairo_set_font_face(cr, fontFace(FontRole::Bold, lang(p)));
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, ch.c_str(), &e);
    cairo_restore(cr);
    // Outline width is a fraction of the font size and is taken off both sides. For a cell 60 wide
    // and 100 high with a 0.07 outline, the size is 108 and the limit is 58.8 - 15.12 = 43.68.
    double limit = w * p.num("fill", 0.98) - size * st.outlineWidth * 2;
    // Capital letters (and "!") of a banner set share one size: the one a "B" takes in a
    // letter's cell (0.74 of the height), so narrow letters such as "I" are not drawn taller.
    if (ch.size() == 1 && ((ch[0] >= 'A' && ch[0] <= 'Z') || ch[0] == '!')) {
        cairo_text_extents_t b;
        cairo_save(cr);
        cairo_set_font_face(cr, fontFace(FontRole::Bold, lang(p)));
        cairo_set_font_size(cr, size);
        cairo_text_extents(cr, "B", &b);
        cairo_restore(cr);
        const double letterLimit = h * 0.74 * p.num("fill", 0.98) - size * st.outlineWidth * 2;
        if (b.width > letterLimit && b.width > 0 && letterLimit > 0) {
            // Ink width grows in proportion to font size, so e.width is scaled rather than
            // measured again. The limit must be recomputed because a smaller size has a thinner
            // outline.
            const double shrink = letterLimit / b.width;
            size *= shrink;
            e.width *= shrink;
            limit = w * p.num("fill", 0.98) - size * st.outlineWidth * 2;
        }
    }
    // The last condition leaves the size alone when the outline takes up nearly the whole cell,
    // where the ratio would be tiny or negative. A cell 20 wide and 100 high has a limit of 4.48,
    // below 6, so its glyph is not reduced.
    if (e.width > limit && e.width > 0 && limit > w * 0.3) size *= limit / e.width;
    // Centres a shape 0.72 of the font size tall: at height 100 and size 108 the baseline is 88.88
    // and the top 11.12. A reduced glyph therefore gets a higher baseline. Comma and full stop use
    // a fixed one instead.
    double baseline = h * 0.5 + size * 0.36;
    if (ch == "," || ch == ".") baseline = h * 0.86;
    drawTextAt(cr, ch, w / 2, baseline, size, 0.5, st, lang(p));
}

// --- light and glow --------------------------------------------------------------------------

void paintGlow(Canvas& c, const Params& p) {
    double w = c.width(), h = c.height();
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    // Squeezes a circle into an ellipse that touches all four sides. For 200x100 the radius is 100
    // and the vertical scale 0.5. Translating first keeps the centre in place.
    cairo_scale(cr, w / std::max(w, h), h / std::max(w, h));
    radialLight(cr, 0, 0, std::max(w, h) / 2, p.colour("colour", parseColour("yellow", {})), p.num("alpha", 0.9));
    cairo_restore(cr);
}

void paintRays(Canvas& c, const Params& p) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    Rgb colour = p.colour("colour", parseColour("yellow", {}));
    const std::string pivot = p.str("pivot", "bottomright");
    cairo_pattern_t* g;
    if (pivot == "bottomright") {
        // A wedge from the bottom-right corner reaching left; copies turn around that corner.
        g = cairo_pattern_create_linear(w, 0, 0, 0);
        cairo_move_to(cr, w, h);
        cairo_line_to(cr, 0, 0);
        cairo_line_to(cr, 0, h);
    } else {
        // A wedge from the bottom centre reaching up.
        g = cairo_pattern_create_linear(0, h, 0, 0);
        cairo_move_to(cr, w / 2, h);
        cairo_line_to(cr, 0, 0);
        cairo_line_to(cr, w, 0);
    }
    cairo_close_path(cr);
    // Stop 0 lies on the pivot side in both branches, so the light is strongest there and fades to
    // nothing at the far edge.
    cairo_pattern_add_color_stop_rgba(g, 0, colour.r, colour.g, colour.b, p.num("alpha", 0.7));
    cairo_pattern_add_color_stop_rgba(g, 1, colour.r, colour.g, colour.b, 0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void paintBulb(Canvas& c, const Params& p) {
    double w = c.width(), h = c.height();
    Rgb colour = p.colour("colour", parseColour("cream", {}));
    radialLight(c.cr(), w / 2, h / 2, std::min(w, h) / 2, colour, 1.0);
    // The core stays white whatever the colour parameter says; only the halo around it is tinted.
    cairo_arc(c.cr(), w / 2, h / 2, std::min(w, h) * 0.16, 0, 2 * M_PI);
    cairo_set_source_rgba(c.cr(), 1, 1, 1, 0.95);
    cairo_fill(c.cr());
}

// Page dots and level circles: a rimmed disc, lit or unlit.
void paintDot(Canvas& c, const Params& p) {
    cairo_t* cr = c.cr();
    // The factor 0.86 leaves room for the rim. On a 100-wide canvas r is 43 and half the rim adds
    // 3.87, ending at 46.87 of the available 50.
    double w = c.width(), h = c.height(), r = std::min(w, h) / 2 * 0.86;
    Rgb colour = p.colour("colour", parseColour("gold", {}));
    bool lit = p.flag("lit");
    auto disc = [&](cairo_t* k) { cairo_arc(k, w / 2, h / 2, r, 0, 2 * M_PI); };
    softShadow(c, disc, 0, r * 0.1, r * 0.3, 0.45);
    disc(cr);
    cairo_pattern_t* j = lit ? jewelGradient(w / 2, h / 2, r, colour) : jewelGradient(w / 2, h / 2, r, colour.grey().darker(0.55));
    cairo_set_source(cr, j);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(j);
    cairo_set_line_width(cr, r * 0.18);
    cairo_pattern_t* m = metalGradient(h / 2 - r, h / 2 + r, parseColour(lit ? "gold" : "darkgold", {}));
    cairo_set_source(cr, m);
    cairo_stroke(cr);
    cairo_pattern_destroy(m);
    if (lit) drawStarShape(c, w / 2, h / 2, r * 0.55, parseColour("cream", {}));
}

// Draws nothing, yet has a table entry, so a deliberately empty picture counts as painted and not
// as an unknown painter.
void paintTransparent(Canvas&, const Params&) {}

// A ribbon banner, optionally carrying a caption.
void paintRibbon(Canvas& c, const Params& p) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    Rgb colour = p.colour("colour", parseColour("ruby", {}));
    double tail = w * 0.08, fold = h * 0.18;
    // Two notched ends that reach under the band. With w 200, tail is 16: the left one spans 0 to
    // 25.6 while the band starts at 16, which hides the joint.
    auto tails = [&](cairo_t* k) {
        cairo_move_to(k, 0, h * 0.28);
        cairo_line_to(k, tail * 1.6, h * 0.28);
        cairo_line_to(k, tail * 1.6, h * 0.95);
        cairo_line_to(k, 0, h * 0.95);
        cairo_line_to(k, tail * 0.7, h * 0.62);
        cairo_close_path(k);
        cairo_move_to(k, w, h * 0.28);
        cairo_line_to(k, w - tail * 1.6, h * 0.28);
        cairo_line_to(k, w - tail * 1.6, h * 0.95);
        cairo_line_to(k, w, h * 0.95);
        cairo_line_to(k, w - tail * 0.7, h * 0.62);
        cairo_close_path(k);
    };
    // Both long edges arch upwards. With h 100 the top edge rises from 18 at the ends to 4.5 in
    // the middle, and the bottom edge from 76.6 to about 64.5, so the thickness stays nearly even.
    auto band = [&](cairo_t* k) {
        cairo_move_to(k, tail, fold);
        cairo_curve_to(k, w * 0.35, 0, w * 0.65, 0, w - tail, fold);
        cairo_line_to(k, w - tail, h - fold * 1.3);
        cairo_curve_to(k, w * 0.65, h - fold * 2.2, w * 0.35, h - fold * 2.2, tail, h - fold * 1.3);
        cairo_close_path(k);
    };
    // Tails and band cast one shadow, laid down before either is filled; a separate shadow for the
    // band would darken the tails.
    softShadow(c, [&](cairo_t* k) { tails(k); band(k); }, 0, h * 0.04, h * 0.08, 0.45);
    tails(cr);
    setColour(cr, colour.darker(0.45));
    cairo_fill(cr);
    band(cr);
    cairo_pattern_t* g = verticalGradient(0, h, colour.lighter(0.25), colour.darker(0.3));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_line_width(cr, h * 0.06);
    cairo_pattern_t* m = metalGradient(0, h, parseColour("gold", {}));
    cairo_set_source(cr, m);
    cairo_stroke(cr);
    cairo_pattern_destroy(m);
    if (p.has("text")) {
        TextStyle st = captionStyle(p.str("style", "gold"));
        drawTextInBox(c, p.str("text"), tail * 1.8, h * 0.12, w - tail * 3.6, h * 0.58, st, lang(p));
    }
}

// Maps the names that callers pass to paint() to the functions above; a new basic painter needs a
// row here to be found.
const std::vector<PainterEntry> kBasic{
    {"button", paintButton}, {"caption", paintCaption}, {"panel", paintPanel},  {"bar", paintBar},
    {"shade", paintShade},   {"glyph", paintGlyph},     {"glow", paintGlow},    {"rays", paintRays},
    {"bulb", paintBulb},     {"dot", paintDot},         {"ribbon", paintRibbon}, {"transparent", paintTransparent},
};

}  // namespace

const std::vector<PainterEntry>& basicPainters() { return kBasic; }

// Returns false with the canvas untouched when no table holds the name. True means only that a
// painter ran, not that it left any ink.
bool paint(const std::string& painter, Canvas& canvas, const Params& params) {
    PainterFn fn = find(painter);
    if (!fn) return false;
    cairo_save(canvas.cr());
    fn(canvas, params);
    cairo_restore(canvas.cr());
    return true;
}

bool painterExists(const std::string& painter) { return find(painter) != nullptr; }

// Names come in search order, neither sorted nor freed of duplicates.
std::vector<std::string> painterNames() {
    std::vector<std::string> names;
    for (const auto* t : tables())
        for (const PainterEntry& e : *t) names.emplace_back(e.name);
    return names;
}

TextStyle captionStyle(const std::string& name) {
    TextStyle st;
    // Defaults for the branches below; "dark" and "plain" replace them.
    st.outlineWidth = 0.08;
    st.shadow = 0.4;
    if (name == "gold") {
        st.goldFill = true;
        st.fill = parseColour("gold", {});
        st.outline = {0.3, 0.1, 0.02};
    } else if (name == "white") {
        st.fill = {1, 1, 1};
        st.outline = {0.12, 0.08, 0.2};
    } else if (name == "effect") {
        st.goldFill = true;
        st.fill = parseColour("amber", {});
        st.outline = {0.45, 0.05, 0.02};
    } else if (name == "cream") {
        st.fill = parseColour("cream", {});
        st.outline = {0.25, 0.08, 0.05};
    } else if (name == "dark") {
        st.fill = {0.2, 0.1, 0.05};
        st.outlineWidth = 0;
        st.shadow = 0;
    } else if (name == "plain") {
        st.fill = {1, 1, 1};
        st.outlineWidth = 0.03;
        st.outline = {0.1, 0.05, 0.1};
        st.shadow = 0.25;
        st.regular = true;
    } else {
        // Any other name is read as a colour, with white passed as the fallback. The fill is a
        // lighter tint and the outline a much darker shade of it, so the text stands out from its
        // own edge.
        Rgb c = parseColour(name, {1, 1, 1});
        st.fill = c.lighter(0.35);
        st.outline = c.darker(0.7);
    }
    return st;
}

bool drawEmoji(Canvas& c, const std::string& emoji, double cx, double cy, double size) {
    cairo_t* cr = c.cr();
    // Checks the whole string before drawing, so a false result leaves no partial emoji and the
    // caller can draw something else. U+FE0F only selects the emoji form and needs no glyph; code
    // points up to 0x2000 are not checked.
    for (char32_t cp : decodeUtf8(emoji))
        if (cp > 0x2000 && cp != 0xfe0f && !hasGlyph(FontRole::Emoji, 0, cp)) return false;
    TextStyle st;
    st.emoji = true;
    cairo_save(cr);
    cairo_font_face_t* f = fontFace(FontRole::Emoji, 0);
    if (!f) {
        cairo_restore(cr);
        return false;
    }
    cairo_set_font_face(cr, f);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, emoji.c_str(), &e);
    // Centres the ink, not the advance box, by cancelling the bearings. With cx 50, x_bearing 5
    // and width 80 the origin is 5 and the ink runs from 10 to 90; the vertical axis works the
    // same way.
    cairo_move_to(cr, cx - e.x_bearing - e.width / 2, cy - e.y_bearing - e.height / 2);
    cairo_show_text(cr, emoji.c_str());
    cairo_restore(cr);
    return true;
}

}  // namespace artgen
