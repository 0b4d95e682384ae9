// Icons and the small shared pieces: coins, gems, stars, suits, button bodies and gold frames.

#include <cmath>

#include "artgen/Painters.h"

namespace artgen {

namespace {

// Takes over the pattern it is given: cairo_set_source holds a reference of its own, so the
// caller's one is dropped here and a freshly made gradient can be passed inline. The fill keeps
// the path, because the callers go on to stroke the same path with outline.
void fillWith(cairo_t* cr, cairo_pattern_t* p) {
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

// Strokes the current path and uses it up, so it has to come last for a shape: a fill after it
// would find no path. The line is centred on the path, which puts half of its width outside the
// shape. Round joins stop sharp tips from growing long spikes.
void outline(cairo_t* cr, Rgb c, double width, double alpha = 1) {
    setColour(cr, c, alpha);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Two mirrored curves that meet at the bottom tip and at the notch. With s = 100 and the centre at
// (0, 0) the tip is (0, 45) and the notch (0, -30); the control points at y = -75 pull the lobes
// up above the notch.
void heartPath(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx, cy + s * 0.45);
    cairo_curve_to(cr, cx - s * 0.9, cy - s * 0.15, cx - s * 0.45, cy - s * 0.75, cx, cy - s * 0.3);
    cairo_curve_to(cr, cx + s * 0.45, cy - s * 0.75, cx + s * 0.9, cy - s * 0.15, cx, cy + s * 0.45);
    cairo_close_path(cr);
}

// Runs clockwise from the top tip. Each side curve stops 0.04 s from the middle line, which leaves
// a neck 0.08 s wide between the lobes and the foot, and the foot then flares to 0.4 s.
void spadePath(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx, cy - s * 0.5);
    cairo_curve_to(cr, cx + s * 0.9, cy + s * 0.05, cx + s * 0.45, cy + s * 0.55, cx + s * 0.04, cy + s * 0.22);
    cairo_line_to(cr, cx + s * 0.2, cy + s * 0.5);
    cairo_line_to(cr, cx - s * 0.2, cy + s * 0.5);
    cairo_line_to(cr, cx - s * 0.04, cy + s * 0.22);
    cairo_curve_to(cr, cx - s * 0.45, cy + s * 0.55, cx - s * 0.9, cy + s * 0.05, cx, cy - s * 0.5);
    cairo_close_path(cr);
}

void clubPath(cairo_t* cr, double cx, double cy, double s) {
    double r = s * 0.23;
    // Starts a fresh subpath before each circle, since cairo_arc would otherwise draw a line from
    // the end of the previous lobe. The circles and the stem overlap and turn the same way, so
    // cairo's default winding rule fills them as one solid shape without holes.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy - s * 0.22, r, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx - s * 0.24, cy + s * 0.08, r, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx + s * 0.24, cy + s * 0.08, r, 0, 2 * M_PI);
    cairo_move_to(cr, cx - s * 0.06, cy);
    cairo_line_to(cr, cx + s * 0.06, cy);
    cairo_line_to(cr, cx + s * 0.2, cy + s * 0.5);
    cairo_line_to(cr, cx - s * 0.2, cy + s * 0.5);
    cairo_close_path(cr);
}

// Four curves through the corners, 0.52 s up and down and 0.4 s to the sides. The control points
// lie slightly inside the straight edges, so the sides bow inward a little, unlike a plain
// rhombus.
void diamondSuitPath(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx, cy - s * 0.52);
    cairo_curve_to(cr, cx + s * 0.18, cy - s * 0.25, cx + s * 0.3, cy - s * 0.12, cx + s * 0.4, cy);
    cairo_curve_to(cr, cx + s * 0.3, cy + s * 0.12, cx + s * 0.18, cy + s * 0.25, cx, cy + s * 0.52);
    cairo_curve_to(cr, cx - s * 0.18, cy + s * 0.25, cx - s * 0.3, cy + s * 0.12, cx - s * 0.4, cy);
    cairo_curve_to(cr, cx - s * 0.3, cy - s * 0.12, cx - s * 0.18, cy - s * 0.25, cx, cy - s * 0.52);
    cairo_close_path(cr);
}

void arrowPath(cairo_t* cr, double cx, double cy, double s, double angle) {
    // The rotation applies while the points are added. Cairo stores them already transformed and
    // does not keep the path in the saved state, so after the restore the turned arrow is still
    // the current path, and the later fill and stroke work in normal coordinates. Angle 0 points
    // up and positive angles turn clockwise on screen: pi/2 points right.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, -s * 0.5);
    cairo_line_to(cr, s * 0.45, 0);
    cairo_line_to(cr, s * 0.18, 0);
    cairo_line_to(cr, s * 0.18, s * 0.5);
    cairo_line_to(cr, -s * 0.18, s * 0.5);
    cairo_line_to(cr, -s * 0.18, 0);
    cairo_line_to(cr, -s * 0.45, 0);
    cairo_close_path(cr);
    cairo_restore(cr);
}

// Icons drawn as a shape filled in the colour with a darker rim and a soft shadow.
void shapeIcon(Canvas& c, const PathFn& path, Rgb colour, double s, bool jewel = true) {
    cairo_t* cr = c.cr();
    // The shape comes as a function because it is needed twice, once for the shadow and once for
    // the body. The shadow has to go first, or it would darken the finished icon.
    softShadow(c, path, 0, s * 0.04, s * 0.08, 0.45);
    path(cr);
    if (jewel)
        fillWith(cr, verticalGradient(-s, s, colour.lighter(0.35), colour.darker(0.2)));
    else
        setColour(cr, colour), cairo_fill_preserve(cr);
    // The fill before this kept the path in both branches, so the rim follows exactly the same
    // edge without tracing the shape again.
    outline(cr, colour.darker(0.65), s * 0.045);
}

}  // namespace

// The inner corners lie at 0.45 of the outer radius. The rim adds half its width, 0.04 r, around
// the shape, so callers must leave a little room beyond r.
void drawStarShape(Canvas& c, double cx, double cy, double r, Rgb colour) {
    cairo_t* cr = c.cr();
    starPath(cr, cx, cy, r, r * 0.45, 5);
    fillWith(cr, jewelGradient(cx, cy, r, colour));
    outline(cr, colour.darker(0.6), r * 0.08);
}

void drawCoin(Canvas& c, double cx, double cy, double r, double tilt) {
    cairo_t* cr = c.cr();
    Rgb gold = parseColour("gold", {});
    // The sign of tilt is dropped, so the coin looks the same from both sides. The floor of 0.12
    // keeps an edge-on coin visible as a thin sliver, and it also keeps the scale below invertible
    // and the division by tilt finite.
    tilt = std::max(0.12, std::abs(tilt));
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Squeezing x turns the circles below into ellipses, so the face, ring and star all narrow
    // together. The rim's sideways offset is divided by tilt to cancel the squeeze: at tilt 0.5 it
    // is 0.12 r in these units, which is still 0.06 r on the canvas.
    cairo_scale(cr, tilt, 1);
    // Edge, face, inner ring and the embossed star.
    cairo_arc(cr, r * 0.06 / tilt, r * 0.04, r, 0, 2 * M_PI);
    setColour(cr, parseColour("darkgold", {}).darker(0.2));
    cairo_fill(cr);
    cairo_arc(cr, 0, 0, r * 0.96, 0, 2 * M_PI);
    // The inner circle of the gradient sits up and to the left of the centre, which puts the
    // highlight there and lets the face darken towards the opposite edge.
    cairo_pattern_t* face = cairo_pattern_create_radial(-r * 0.35, -r * 0.4, r * 0.05, 0, 0, r);
    Rgb hi = gold.lighter(0.6), lo = parseColour("darkgold", {});
    cairo_pattern_add_color_stop_rgb(face, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(face, 0.6, gold.r, gold.g, gold.b);
    cairo_pattern_add_color_stop_rgb(face, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, face);
    cairo_fill(cr);
    cairo_pattern_destroy(face);
    cairo_arc(cr, 0, 0, r * 0.74, 0, 2 * M_PI);
    setColour(cr, lo, 0.8);
    // The width is set and stroked under the squeezed scale, so the ring gets thinner at the sides
    // of a turned coin, as the rest of the face does.
    cairo_set_line_width(cr, r * 0.07);
    cairo_stroke(cr);
    starPath(cr, 0, 0, r * 0.5, r * 0.22, 5);
    setColour(cr, lo.darker(0.1), 0.9);
    cairo_fill(cr);
    // The bright star is slightly smaller and shifted up and left over the dark one. The dark
    // strip left showing at the lower right makes the star look raised.
    starPath(cr, -r * 0.03, -r * 0.03, r * 0.46, r * 0.2, 5);
    setColour(cr, hi);
    cairo_fill(cr);
    cairo_restore(cr);
}

void drawGem(Canvas& c, double cx, double cy, double r, Rgb colour) {
    cairo_t* cr = c.cr();
    // A brilliant cut seen from the side: table, crown facets and a pointed pavilion.
    double top = cy - r * 0.62, girdle = cy - r * 0.18, bottom = cy + r * 0.85;
    // Half-widths of the flat top and of the widest line. For r = 50 the stone is 55 wide at the
    // top and 100 at its widest, and it runs from 31 above cy to 42.5 below it, so it is not
    // centred on cy.
    double tw = r * 0.55, gw = r;
    auto body = [&](cairo_t* k) {
        cairo_move_to(k, cx - tw, top);
        cairo_line_to(k, cx + tw, top);
        cairo_line_to(k, cx + gw, girdle);
        cairo_line_to(k, cx, bottom);
        cairo_line_to(k, cx - gw, girdle);
        cairo_close_path(k);
    };
    softShadow(c, body, 0, r * 0.08, r * 0.18, 0.5);
    body(cr);
    // The facets do not cover the whole body. Two slim triangles in the crown, either side of the
    // middle facet, stay open, and this darker fill is what shows there.
    setColour(cr, colour.darker(0.25));
    cairo_fill(cr);
    // Facets, each a shade of the colour, so the stone catches light.
    struct Facet {
        double x1, y1, x2, y2, x3, y3, shade;
    };
    // Three corners and a shade for each facet. The left ones are lighter than their partners on
    // the right, so the light seems to come from the left. The corner points are shared between
    // neighbours; moving one means moving it in the other rows and in body too.
    const Facet facets[] = {
        {cx - tw, top, cx + tw, top, cx, girdle, 0.45},
        {cx - tw, top, cx - gw, girdle, cx - tw * 0.4, girdle, 0.2},
        {cx + tw, top, cx + gw, girdle, cx + tw * 0.4, girdle, -0.15},
        {cx - gw, girdle, cx, bottom, cx - tw * 0.4, girdle, 0.05},
        {cx - tw * 0.4, girdle, cx, bottom, cx + tw * 0.4, girdle, 0.3},
        {cx + tw * 0.4, girdle, cx, bottom, cx + gw, girdle, -0.35},
    };
    for (const Facet& f : facets) {
        cairo_move_to(cr, f.x1, f.y1);
        cairo_line_to(cr, f.x2, f.y2);
        cairo_line_to(cr, f.x3, f.y3);
        cairo_close_path(cr);
        // The sign picks the direction: 0.45 lightens by 0.45, while -0.35 darkens by 0.35.
        Rgb s = f.shade >= 0 ? colour.lighter(f.shade) : colour.darker(-f.shade);
        setColour(cr, s);
        cairo_fill_preserve(cr);
        setColour(cr, colour.lighter(0.6), 0.5);
        cairo_set_line_width(cr, r * 0.02);
        cairo_stroke(cr);
    }
    // The facets used up the path, so the body is traced again. Its rim comes last to cover the
    // ends of the thin facet lines along the edge.
    body(cr);
    outline(cr, colour.darker(0.7), r * 0.05);
    // Sparkle.
    starPath(cr, cx - tw * 0.45, top + r * 0.12, r * 0.2, r * 0.04, 4);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_fill(cr);
}

void drawButtonBody(Canvas& c, double x, double y, double w, double h, const std::string& shape, Rgb colour,
                    const std::string& face, bool rim) {
    cairo_t* cr = c.cr();
    // Any other value of face gives the normal look. The colour is changed before the gradients
    // below are made from it, so the body, the darker edge and the bounce light follow the state
    // together.
    bool down = face == "dow", disabled = face == "dis";
    if (disabled) colour = colour.grey().darker(0.15);
    if (down) colour = colour.darker(0.22);
    // Shapes other than "rect" and "square" get half the shorter side, which makes a pill with
    // round ends. For "circle" the value does not shape the outline, since body and inner draw
    // arcs instead, but it still sets the corner passed to gloss.
    double r = shape == "rect" ? std::min(w, h) * 0.16 : shape == "square" ? std::min(w, h) * 0.22 : std::min(w, h) / 2;
    auto body = [&](cairo_t* k) {
        if (shape == "circle")
            cairo_arc(k, x + w / 2, y + h / 2, std::min(w, h) / 2, 0, 2 * M_PI);
        else
            roundedRect(k, x, y, w, h, r);
    };
    double t = std::min(w, h) * 0.07;
    // A pressed button has a shift for its face here and a closer, weaker shadow below, which
    // together make it look pushed towards the panel.
    double press = down ? std::min(w, h) * 0.03 : 0;
    softShadow(c, body, 0, down ? t * 0.4 : t * 0.9, t * 1.4, down ? 0.35 : 0.55);
    body(cr);
    if (rim) {
        cairo_pattern_t* m = metalGradient(y, y + h, parseColour(disabled ? "silver" : "gold", {}));
        cairo_set_source(cr, m);
        cairo_fill(cr);
        cairo_pattern_destroy(m);
    } else {
        setColour(cr, colour.darker(0.55));
        cairo_fill(cr);
    }
    // The press is added to the top and taken off the height, so the face's lower edge stays where
    // it was. With h = 80 and w = 200, t is 5.6 and press 2.4: the face runs from y + 8 to y +
    // 74.4 when down, and from y + 5.6 to y + 74.4 when up.
    double ix = x + t, iy = y + t + press, iw = w - 2 * t, ih = h - 2 * t - press;
    auto inner = [&](cairo_t* k) {
        if (shape == "circle")
            cairo_arc(k, ix + iw / 2, iy + ih / 2, std::min(iw, ih) / 2, 0, 2 * M_PI);
        else
            roundedRect(k, ix, iy, iw, ih, std::max(0.0, r - t));
    };
    inner(cr);
    cairo_pattern_t* g = verticalGradient(iy, iy + ih, colour.lighter(down ? 0.15 : 0.35), colour.darker(0.35));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Inner bottom bounce light and a top gloss.
    cairo_save(cr);
    // The clip keeps the light inside the face, and the restore after it lifts the clip again. The
    // light's centre lies just under the face's lower edge, so what shows is its upper part, like
    // a glow reflected from below.
    inner(cr);
    cairo_clip(cr);
    radialLight(cr, ix + iw / 2, iy + ih * 1.05, std::max(iw, ih) * 0.5, colour.lighter(0.5), 0.35);
    cairo_restore(cr);
    if (!disabled) gloss(cr, ix, iy, iw, ih, std::max(0.0, r - t), down ? 0.18 : 0.42);
}

void drawGoldFrame(Canvas& c, double x, double y, double w, double h, double r, double t) {
    cairo_t* cr = c.cr();
    // A stroke straddles its path, so the path is inset by half the thickness to keep the band
    // inside the box. With w = 100 and t = 10 it starts at x + 5 and is 90 wide, and the gold
    // covers x to x + 10. This makes r the corner radius of the band's middle line.
    roundedRect(cr, x + t / 2, y + t / 2, w - t, h - t, r);
    cairo_set_line_width(cr, t);
    cairo_pattern_t* m = metalGradient(y, y + h, parseColour("gold", {}));
    cairo_set_source(cr, m);
    cairo_stroke(cr);
    cairo_pattern_destroy(m);
    // A dark line near the outer edge. The path moves out by 0.35 t from the band's middle line
    // and its radius grows by the same amount, so the corners stay concentric. The minimum width
    // of 0.8 takes over once t drops below about 6.7.
    roundedRect(cr, x + t * 0.15, y + t * 0.15, w - t * 0.3, h - t * 0.3, r + t * 0.35);
    cairo_set_line_width(cr, std::max(0.8, t * 0.12));
    cairo_set_source_rgba(cr, 0.3, 0.15, 0.02, 0.9);
    cairo_stroke(cr);
    // The light line near the inner edge lies 0.4 t further in than the middle line, so the radius
    // shrinks by that much. The clamp stops it from going negative on thick frames with tight
    // corners.
    roundedRect(cr, x + t * 0.9, y + t * 0.9, w - t * 1.8, h - t * 1.8, std::max(0.0, r - t * 0.4));
    cairo_set_line_width(cr, std::max(0.8, t * 0.12));
    cairo_set_source_rgba(cr, 1, 0.95, 0.7, 0.6);
    cairo_stroke(cr);
}

void drawSkull(Canvas& c, double cx, double cy, double r) {
    cairo_t* cr = c.cr();
    auto head = [&](cairo_t* k) {
        cairo_new_sub_path(k);
        // The arc sweeps 234 degrees over the top, from low on the left to low on the right. The
        // lines that follow narrow to the jaw, and closing the path draws the left cheek.
        cairo_arc(k, cx, cy - r * 0.12, r * 0.78, M_PI * 0.85, M_PI * 2.15);
        cairo_line_to(k, cx + r * 0.45, cy + r * 0.55);
        cairo_line_to(k, cx - r * 0.45, cy + r * 0.55);
        cairo_close_path(k);
    };
    softShadow(c, head, 0, r * 0.06, r * 0.15, 0.5);
    head(cr);
    cairo_pattern_t* g = jewelGradient(cx, cy, r, parseColour("cream", {}).darker(0.05));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    outline(cr, {0.25, 0.18, 0.12}, r * 0.06);
    // This colour stays the source for the eyes, the nose and the tooth lines below, so a new
    // colour set between them would change whatever follows.
    setColour(cr, {0.12, 0.06, 0.06});
    cairo_arc(cr, cx - r * 0.3, cy - r * 0.05, r * 0.2, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_arc(cr, cx + r * 0.3, cy - r * 0.05, r * 0.2, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_move_to(cr, cx, cy + r * 0.12);
    cairo_line_to(cr, cx + r * 0.1, cy + r * 0.3);
    cairo_line_to(cr, cx - r * 0.1, cy + r * 0.3);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_set_line_width(cr, r * 0.05);
    // Collects five upright lines, at -0.28 r to 0.28 r from the middle, into one path that a
    // single stroke then draws.
    for (int i = -2; i <= 2; ++i) {
        cairo_move_to(cr, cx + i * r * 0.14, cy + r * 0.42);
        cairo_line_to(cr, cx + i * r * 0.14, cy + r * 0.56);
    }
    cairo_stroke(cr);
}

// Picks the drawing by name and fits most of them to a square of the shorter side, centred in the
// box. Several kinds have colours of their own and ignore the one passed in, among them the coins,
// skull, check, lock, mail, bag, pointer and crown.
void drawIcon(Canvas& c, const std::string& kind, double x, double y, double w, double h, Rgb colour) {
    cairo_t* cr = c.cr();
    double s = std::min(w, h), cx = x + w / 2, cy = y + h / 2;
    if (kind == "coin") return drawCoin(c, cx, cy, s * 0.46);
    if (kind == "coins") {
        // Painted back to front: the upper coin comes last and overlaps the two lower ones.
        drawCoin(c, cx + s * 0.14, cy + s * 0.12, s * 0.3);
        drawCoin(c, cx - s * 0.18, cy + s * 0.08, s * 0.3);
        drawCoin(c, cx, cy - s * 0.14, s * 0.32);
        return;
    }
    // Pure white counts as "no colour given", because that is what paintIcon passes by default.
    // The gem then turns cyan, and the star below turns yellow. A caller asking for white on
    // purpose gets the same replacement.
    if (kind == "gem") return drawGem(c, cx, cy + s * 0.04, s * 0.46, colour.r == 1 && colour.g == 1 && colour.b == 1 ? parseColour("cyan", {}) : colour);
    if (kind == "star") return drawStarShape(c, cx, cy + s * 0.03, s * 0.48, colour.r == 1 && colour.g == 1 && colour.b == 1 ? parseColour("yellow", {}) : colour);
    if (kind == "skull") return drawSkull(c, cx, cy, s * 0.5);
    if (kind == "heart") return shapeIcon(c, [&](cairo_t* k) { heartPath(k, cx, cy, s); }, colour, s);
    if (kind == "spade") return shapeIcon(c, [&](cairo_t* k) { spadePath(k, cx, cy, s); }, colour, s);
    if (kind == "club") return shapeIcon(c, [&](cairo_t* k) { clubPath(k, cx, cy, s); }, colour, s);
    if (kind == "diamond") return shapeIcon(c, [&](cairo_t* k) { diamondSuitPath(k, cx, cy, s); }, colour, s);
    if (kind == "plus" || kind == "minus") {
        double t = s * 0.2, l = s * 0.72;
        // Both signs share the level bar, and "plus" adds the upright one. For s = 100 the bars
        // are 72 long and 20 thick. The last argument turns the gradient off, so signs are filled
        // in one flat colour.
        shapeIcon(c, [&](cairo_t* k) {
            roundedRect(k, cx - l / 2, cy - t / 2, l, t, t * 0.3);
            if (kind == "plus") roundedRect(k, cx - t / 2, cy - l / 2, t, l, t * 0.3);
        }, colour, s, false);
        return;
    }
    if (kind == "equal") {
        double t = s * 0.17, l = s * 0.7;
        shapeIcon(c, [&](cairo_t* k) {
            // The bars lie from 1.3 t to 0.3 t above the centre and the same below it, which
            // leaves a gap of 0.6 t, about 10 for s = 100.
            roundedRect(k, cx - l / 2, cy - t * 1.3, l, t, t * 0.3);
            roundedRect(k, cx - l / 2, cy + t * 0.3, l, t, t * 0.3);
        }, colour, s, false);
        return;
    }
    if (kind == "times" || kind == "cross") {
        double t = s * 0.18, l = s * 0.78;
        shapeIcon(c, [&](cairo_t* k) {
            // The same bar is added twice, turned 45 degrees each way. The save and restore undo
            // the turn before the next one, and the points already added keep theirs.
            for (double a : {M_PI / 4, -M_PI / 4}) {
                cairo_save(k);
                cairo_translate(k, cx, cy);
                cairo_rotate(k, a);
                roundedRect(k, -l / 2, -t / 2, l, t, t * 0.4);
                cairo_restore(k);
            }
        }, kind == "cross" ? parseColour("red", {}) : colour, s, false);
        return;
    }
    if (kind == "check") {
        shapeIcon(c, [&](cairo_t* k) {
            cairo_move_to(k, cx - s * 0.42, cy);
            cairo_line_to(k, cx - s * 0.26, cy - s * 0.16);
            cairo_line_to(k, cx - s * 0.1, cy + s * 0.02);
            cairo_line_to(k, cx + s * 0.3, cy - s * 0.4);
            cairo_line_to(k, cx + s * 0.45, cy - s * 0.24);
            cairo_line_to(k, cx - s * 0.1, cy + s * 0.36);
            cairo_close_path(k);
        }, parseColour("lime", {}), s);
        return;
    }
    if (kind == "arrowleft" || kind == "arrowright" || kind == "arrowup" || kind == "arrowdown") {
        // These angles match arrowPath, where 0 points up and the turn is clockwise. The size is
        // cut to 0.92 s below to leave room for the rim.
        double a = kind == "arrowup" ? 0 : kind == "arrowright" ? M_PI / 2 : kind == "arrowdown" ? M_PI : -M_PI / 2;
        shapeIcon(c, [&](cairo_t* k) { arrowPath(k, cx, cy, s * 0.92, a); }, colour, s);
        return;
    }
    if (kind == "gear") {
        shapeIcon(c, [&](cairo_t* k) {
            const int teeth = 8;
            for (int i = 0; i < teeth * 2; ++i) {
                // Sixteen steps of 22.5 degrees, alternating between the tooth radius and the gap
                // radius. cairo_arc draws a straight line from the current point to the start of
                // its arc, and those lines become the sides of the teeth. Closing the path adds
                // the last one.
                double a0 = i * M_PI / teeth, a1 = (i + 1) * M_PI / teeth;
                double r = (i % 2 == 0) ? s * 0.46 : s * 0.36;
                if (i == 0) cairo_move_to(k, cx + r * std::cos(a0), cy + r * std::sin(a0));
                cairo_arc(k, cx, cy, r, a0, a1);
            }
            cairo_close_path(k);
            cairo_new_sub_path(k);
            // The hole runs against the direction of the teeth, so under the default winding rule
            // the two cancel and the middle stays open. With cairo_arc here the centre would be
            // filled.
            cairo_arc_negative(k, cx, cy, s * 0.15, 2 * M_PI, 0);
        }, colour, s);
        return;
    }
    if (kind == "cart") {
        shapeIcon(c, [&](cairo_t* k) {
            cairo_move_to(k, cx - s * 0.46, cy - s * 0.34);
            cairo_line_to(k, cx - s * 0.3, cy - s * 0.34);
            cairo_line_to(k, cx - s * 0.18, cy + s * 0.14);
            cairo_line_to(k, cx + s * 0.36, cy + s * 0.14);
            cairo_line_to(k, cx + s * 0.46, cy - s * 0.22);
            cairo_line_to(k, cx - s * 0.24, cy - s * 0.22);
            cairo_line_to(k, cx - s * 0.27, cy - s * 0.3);
            cairo_close_path(k);
            // Separates the wheel from the basket; without it a line would join the two. The
            // second wheel needs the same.
            cairo_new_sub_path(k);
            cairo_arc(k, cx - s * 0.12, cy + s * 0.3, s * 0.09, 0, 2 * M_PI);
            cairo_new_sub_path(k);
            cairo_arc(k, cx + s * 0.28, cy + s * 0.3, s * 0.09, 0, 2 * M_PI);
        }, colour, s);
        return;
    }
    if (kind == "help" || kind == "info") {
        cairo_arc(cr, cx, cy, s * 0.45, 0, 2 * M_PI);
        shapeIcon(c, [&](cairo_t* k) { cairo_arc(k, cx, cy, s * 0.45, 0, 2 * M_PI); }, parseColour("blue", {}), s);
        TextStyle st = captionStyle("white");
        drawTextInBox(c, kind == "help" ? "?" : "i", cx - s * 0.3, cy - s * 0.32, s * 0.6, s * 0.64, st, 0);
        return;
    }
    if (kind == "back") {
        shapeIcon(c, [&](cairo_t* k) {
            cairo_new_sub_path(k);
            // The outer half circle goes from the top round the right to the bottom, and the inner
            // one comes back to the top, leaving a curved band. The arrow head then starts at the
            // inner end, reaches its tip on the left, and closes onto the outer start.
            cairo_arc(k, cx + s * 0.02, cy + s * 0.05, s * 0.34, -M_PI * 0.5, M_PI * 0.5);
            cairo_arc_negative(k, cx + s * 0.02, cy + s * 0.05, s * 0.16, M_PI * 0.5, -M_PI * 0.5);
            cairo_line_to(k, cx + s * 0.02, cy - s * 0.11);
            cairo_line_to(k, cx - s * 0.42, cy - s * 0.2);
            cairo_line_to(k, cx + s * 0.02, cy - s * 0.48);
            cairo_close_path(k);
        }, colour, s);
        return;
    }
    if (kind == "lock") {
        shapeIcon(c, [&](cairo_t* k) {
            roundedRect(k, cx - s * 0.36, cy - s * 0.04, s * 0.72, s * 0.5, s * 0.08);
            cairo_new_sub_path(k);
            // The shackle goes over the top on the outer radius and back on the inner one, which
            // leaves a band. Its outline reaches down to cy, 0.04 s below the top edge of the
            // body, so the two parts overlap without a gap.
            cairo_arc(k, cx, cy - s * 0.1, s * 0.26, M_PI, 2 * M_PI);
            cairo_line_to(k, cx + s * 0.26, cy);
            cairo_line_to(k, cx + s * 0.14, cy);
            cairo_arc_negative(k, cx, cy - s * 0.1, s * 0.14, 2 * M_PI, M_PI);
            cairo_line_to(k, cx - s * 0.26, cy);
            cairo_close_path(k);
        }, parseColour("gold", {}), s);
        cairo_arc(cr, cx, cy + s * 0.17, s * 0.07, 0, 2 * M_PI);
        setColour(cr, {0.2, 0.1, 0.02});
        cairo_fill(cr);
        return;
    }
    if (kind == "calendar") {
        shapeIcon(c, [&](cairo_t* k) { roundedRect(k, cx - s * 0.42, cy - s * 0.36, s * 0.84, s * 0.8, s * 0.1); },
                  parseColour("white", {}), s, false);
        // The red strip and then the two binder rings are painted over the finished page, so their
        // order matters: the rings have to cross the strip's upper edge.
        roundedRect(cr, cx - s * 0.42, cy - s * 0.36, s * 0.84, s * 0.22, s * 0.1);
        setColour(cr, parseColour("red", {}));
        cairo_fill(cr);
        for (double dx : {-0.22, 0.22}) {
            roundedRect(cr, cx + s * dx - s * 0.04, cy - s * 0.46, s * 0.08, s * 0.18, s * 0.03);
            setColour(cr, parseColour("charcoal", {}));
            cairo_fill(cr);
        }
        return;
    }
    if (kind == "mail") {
        shapeIcon(c, [&](cairo_t* k) { roundedRect(k, cx - s * 0.45, cy - s * 0.3, s * 0.9, s * 0.6, s * 0.06); },
                  parseColour("cream", {}), s, false);
        cairo_move_to(cr, cx - s * 0.43, cy - s * 0.27);
        cairo_line_to(cr, cx, cy + s * 0.06);
        cairo_line_to(cr, cx + s * 0.43, cy - s * 0.27);
        setColour(cr, parseColour("darkgold", {}));
        cairo_set_line_width(cr, s * 0.05);
        cairo_stroke(cr);
        return;
    }
    if (kind == "bag") {
        shapeIcon(c, [&](cairo_t* k) {
            cairo_move_to(k, cx - s * 0.14, cy - s * 0.3);
            cairo_curve_to(k, cx - s * 0.6, cy, cx - s * 0.5, cy + s * 0.46, cx, cy + s * 0.46);
            cairo_curve_to(k, cx + s * 0.5, cy + s * 0.46, cx + s * 0.6, cy, cx + s * 0.14, cy - s * 0.3);
            cairo_line_to(k, cx + s * 0.26, cy - s * 0.46);
            cairo_line_to(k, cx - s * 0.26, cy - s * 0.46);
            cairo_close_path(k);
        }, parseColour("amber", {}), s);
        TextStyle st = captionStyle("gold");
        drawTextInBox(c, "$", cx - s * 0.2, cy - s * 0.12, s * 0.4, s * 0.5, st, 0);
        return;
    }
    if (kind == "pointer") {
        // The wheel's pointer: a gold drop pointing down with a ruby set in it.
        auto drop = [&](cairo_t* k) {
            // Uses the box's own width and height instead of the square s, so the tip lands on the
            // bottom edge of the box. The round top reaches y + 0.3 h - 0.45 w, so the box should
            // be at least 1.5 times as high as it is wide. For 40 x 100 the top is at y + 12.
            cairo_move_to(k, cx, y + h);
            cairo_curve_to(k, cx - w * 0.2, y + h * 0.6, cx - w * 0.5, y + h * 0.45, cx - w * 0.45, y + h * 0.25);
            cairo_arc(k, cx, y + h * 0.3, w * 0.45, M_PI * 1.0, M_PI * 2.0);
            cairo_curve_to(k, cx + w * 0.5, y + h * 0.45, cx + w * 0.2, y + h * 0.6, cx, y + h);
            cairo_close_path(k);
        };
        softShadow(c, drop, 0, h * 0.03, h * 0.06, 0.5);
        drop(cr);
        fillWith(cr, metalGradient(y, y + h, parseColour("gold", {})));
        outline(cr, parseColour("darkgold", {}).darker(0.4), w * 0.04);
        drawGem(c, cx, y + h * 0.3, w * 0.22, parseColour("ruby", {}));
        return;
    }
    if (kind == "crown") {
        shapeIcon(c, [&](cairo_t* k) {
            cairo_move_to(k, cx - s * 0.45, cy + s * 0.3);
            cairo_line_to(k, cx - s * 0.48, cy - s * 0.25);
            cairo_line_to(k, cx - s * 0.22, cy);
            cairo_line_to(k, cx, cy - s * 0.4);
            cairo_line_to(k, cx + s * 0.22, cy);
            cairo_line_to(k, cx + s * 0.48, cy - s * 0.25);
            cairo_line_to(k, cx + s * 0.45, cy + s * 0.3);
            cairo_close_path(k);
        }, parseColour("gold", {}), s);
        return;
    }
    if (kind == "square" || kind == "cell") {
        // Follows w and h, so it stretches with a box that is not square, while the corner radius
        // still comes from the shorter side.
        shapeIcon(c, [&](cairo_t* k) { roundedRect(k, x + w * 0.08, y + h * 0.08, w * 0.84, h * 0.84, s * 0.15); },
                  colour, s);
        return;
    }
    if (kind == "exp") {
        drawStarShape(c, cx, cy, s * 0.46, parseColour("violet", {}));
        return;
    }
    // Unknown kinds fall back to a gem, so nothing is ever blank by mistake.
    drawGem(c, cx, cy, s * 0.45, colour);
}

namespace {

void paintIcon(Canvas& c, const Params& p) {
    // The margin is a share of the shorter side, not a number of pixels.
    double m = std::min(c.width(), c.height()) * p.num("margin", 0.06);
    Rgb colour = p.colour("colour", {1, 1, 1});
    const std::string kind = p.str("kind", "gem");
    if (p.flag("plate")) {
        // Round plate behind the icon (for small icons on busy backgrounds).
        double r = std::min(c.width(), c.height()) / 2 - m / 2;
        cairo_arc(c.cr(), c.width() / 2, c.height() / 2, r, 0, 2 * M_PI);
        setPattern(c.cr(), jewelGradient(c.width() / 2, c.height() / 2, r, p.colour("platecolour", parseColour("navy", {}))));
        cairo_fill(c.cr());
        // Shrinks the icon so that it stays within the plate. On a 100 x 100 canvas with the
        // default margin, m is 6 and r is 47; m then becomes 22.45, the icon box is about 55 wide,
        // and its corners lie 39 from the centre.
        m += r * 0.35;
    }
    drawIcon(c, kind, m, m, c.width() - 2 * m, c.height() - 2 * m, colour);
}

// The rolling coin's frames: a coin turning about its vertical axis.
void paintCoin(Canvas& c, const Params& p) {
    int i = p.integer("index", 0);
    // Each index is an eighth of a turn: 0 gives 1, 1 gives 0.71, 2 gives 0, which drawCoin raises
    // to 0.12, and 3 gives -0.71, drawn like 0.71. The pictures therefore repeat after four
    // frames.
    double tilt = std::cos(i * M_PI / 4);
    drawCoin(c, c.width() / 2, c.height() / 2, std::min(c.width(), c.height()) * 0.46, tilt);
}

void paintGem(Canvas& c, const Params& p) {
    double s = std::min(c.width(), c.height());
    if (p.flag("shadow")) {
        // An empty slot: the gem's silhouette pressed into the panel.
        cairo_t* cr = c.cr();
        cairo_arc(cr, c.width() / 2, c.height() / 2, s * 0.42, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
        cairo_fill(cr);
    }
    drawGem(c, c.width() / 2, c.height() / 2, s * 0.44, p.colour("colour", parseColour("sapphire", {})));
}

void paintSkull(Canvas& c, const Params& p) {
    double s = std::min(c.width(), c.height());
    if (p.flag("slot")) {
        cairo_t* cr = c.cr();
        cairo_arc(cr, c.width() / 2, c.height() / 2, s * 0.46, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 1, 0.85, 0.5, 0.5);
        cairo_set_line_width(cr, s * 0.04);
        cairo_stroke(cr);
        // The skull is drawn into a group and faded as a whole. Fading its parts one by one would
        // let the head show through the eyes and teeth. The push redirects this same cairo
        // context, which is why drawSkull needs no change.
        cairo_push_group(cr);
        drawSkull(c, c.width() / 2, c.height() / 2, s * 0.34);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.22);
        return;
    }
    drawSkull(c, c.width() / 2, c.height() / 2, s * 0.46);
}

// Painter names as the manifest writes them. A new painter becomes reachable through iconPainters
// once it has a row here.
const std::vector<PainterEntry> kIcons{
    {"icon", paintIcon}, {"coin", paintCoin}, {"gem", paintGem}, {"skull", paintSkull},
};

}  // namespace

// Returns a reference to the table, which lasts as long as the program, so callers need not copy
// it.
const std::vector<PainterEntry>& iconPainters() { return kIcons; }

}  // namespace artgen
