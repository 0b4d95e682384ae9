/*
 * Renders a set of characters onto one page image and writes the text table that locates them.
 * buildBitmapFont measures each glyph, packs padded cells, paints them through the shared text
 * painters of the canvas code, and then prints metrics, offsets and kerning from the same glyph
 * list. Measuring must come first, because cell sizes, drawing origins and printed offsets all
 * rest on the same bearings and pad. Changing one of these steps alone shifts the text.
 */
#include "artgen/BitmapFont.h"

#include <cairo-ft.h>
#include <stb/stb_rect_pack.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <vector>

#include "artgen/Fonts.h"
#include "artgen/Painters.h"

namespace artgen {

std::set<char32_t> baseCharacters() {
    std::set<char32_t> s;
    for (char32_t c = 32; c < 127; ++c) s.insert(c);
    for (char32_t c : decodeUtf8("，。！？、：；“”‘’（）《》…—·％¥"))
        s.insert(c);
    return s;
}

namespace {

// One character through the whole run: measured first, given a cell size, then a place on the
// page. code is the character, index its number inside the font face.
struct Glyph {
    char32_t code;
    unsigned index;
    double advance;         // pixels
    double bearingX, bearingY, width, height;  // ink box, pixels (y up from the baseline)
    // The cell is the ink box plus room for outline and shadow; a cell width of 0 marks a blank
    // glyph that has an advance but nothing to draw.
    int cellW = 0, cellH = 0, x = 0, y = 0;
};

int nextPow2(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

}  // namespace

bool buildBitmapFont(const std::set<char32_t>& chars, double pixelSize, const Params& p, const std::string& pageFile,
                     BitmapFont& out, std::string& error) {
    FT_Face face = freetypeFace(FontRole::Bold, 0);
    cairo_font_face_t* cface = fontFace(FontRole::Bold, 0);
    if (!face || !cface) {
        error = "no font face";
        return false;
    }
    // The named style comes first, and outline or shadow replace its values just when the
    // parameters carry them.
    TextStyle style = captionStyle(p.str("style", "white"));
    if (p.has("outline")) style.outlineWidth = p.num("outline", style.outlineWidth);
    if (p.has("shadow")) style.shadow = p.num("shadow", style.shadow);
    const double outline = pixelSize * style.outlineWidth;
    // Room around the ink for the outline and the shadow's shift. At size 40 with outlineWidth 0.1
    // and a shadow this is ceil(4 + 2.4) + 1 = 8. The 0.06 share covers the shifts of 0.03 and
    // 0.05 used when drawing.
    const int pad = int(std::ceil(outline + (style.shadow > 0 ? pixelSize * 0.06 : 0))) + 1;

    // Metrics from a cairo scaled font at the pixel size, so layout and drawing agree.
    cairo_surface_t* probe = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
    cairo_t* pcr = cairo_create(probe);
    cairo_set_font_face(pcr, cface);
    cairo_set_font_size(pcr, pixelSize);
    cairo_scaled_font_t* sf = cairo_get_scaled_font(pcr);
    cairo_font_extents_t fe;
    cairo_scaled_font_extents(sf, &fe);

    std::vector<Glyph> glyphs;
    for (char32_t c : chars) {
        unsigned index = FT_Get_Char_Index(face, FT_ULong(c));
        // Index 0 means the face lacks the character, so it gets no entry in the table.
        if (index == 0) continue;
        cairo_glyph_t g{index, 0, 0};
        cairo_text_extents_t te;
        cairo_scaled_font_glyph_extents(sf, &g, 1, &te);
        // Cairo's y grows downwards, so its y bearing is negative for ink above the baseline; the
        // sign is turned to make bearingY point up.
        Glyph gl{c, index, te.x_advance, te.x_bearing, -te.y_bearing, te.width, te.height};
        if (c == ' ' || te.width <= 0) {
            gl.width = gl.height = 0;
            gl.cellW = gl.cellH = 0;
        } else {
            gl.cellW = int(std::ceil(te.width)) + 2 * pad + 1;
            gl.cellH = int(std::ceil(te.height)) + 2 * pad + 1;
        }
        glyphs.push_back(gl);
    }
    // The scaled font belongs to this context and must not be used from here on; fe is a plain
    // copy and stays valid for the line metrics.
    cairo_destroy(pcr);

    // Pack the cells on one page.
    std::vector<stbrp_rect> rects;
    long area = 0;
    for (std::size_t i = 0; i < glyphs.size(); ++i)
        if (glyphs[i].cellW > 0) {
            stbrp_rect r{};
            r.id = int(i);
            // One free pixel on each side of a cell leaves two between neighbours, matching
            // spacing=2,2 in the info line.
            r.w = glyphs[i].cellW + 2;
            r.h = glyphs[i].cellH + 2;
            area += long(r.w) * r.h;
            rects.push_back(r);
        }
    // The 15 percent extra allows for packing waste. A cell larger than the first page makes that
    // attempt fail, and the loop moves on to a bigger one.
    int side = nextPow2(std::max(64, int(std::sqrt(double(area) * 1.15))));
    int pageW = 0, pageH = 0;
    for (; side <= 4096 && pageW == 0; side <<= 1)
        for (int height : {side / 2, side}) {
            std::vector<stbrp_node> nodes(side);
            stbrp_context ctx;
            stbrp_init_target(&ctx, side, height, nodes.data(), int(nodes.size()));
            if (stbrp_pack_rects(&ctx, rects.data(), int(rects.size()))) {
                pageW = side;
                pageH = height;
                break;
            }
        }
    if (pageW == 0) {
        error = "glyphs do not fit one 4096x4096 page";
        cairo_surface_destroy(probe);
        return false;
    }
    // The id is the position in glyphs, not the font's glyph index. The added 1 steps over the
    // free pixel.
    for (const stbrp_rect& r : rects) {
        glyphs[r.id].x = r.x + 1;
        glyphs[r.id].y = r.y + 1;
    }

    Canvas page(pageW, pageH, 1.0);
    cairo_t* cr = page.cr();
    cairo_set_font_face(cr, cface);
    cairo_set_font_size(cr, pixelSize);
    for (const Glyph& g : glyphs) {
        if (g.cellW == 0) continue;
        // Places the origin so that the ink's top left corner lands pad pixels inside the cell: ox
        // + bearingX is g.x + pad, and oy - bearingY is g.y + pad.
        double ox = g.x + pad - g.bearingX, oy = g.y + pad + g.bearingY;
        cairo_glyph_t cg{g.index, ox, oy};
        cairo_save(cr);
        // The clip keeps paint out of neighbouring cells. A clip can only shrink, so the restore
        // at the end of each turn is needed before the next glyph.
        cairo_rectangle(cr, g.x, g.y, g.cellW, g.cellH);
        cairo_clip(cr);
        if (style.shadow > 0) {
            cairo_glyph_t sg{g.index, ox + pixelSize * 0.03, oy + pixelSize * 0.05};
            cairo_new_path(cr);
            cairo_glyph_path(cr, &sg, 1);
            paintShadowPath(cr, style, pixelSize);
        }
        cairo_new_path(cr);
        cairo_glyph_path(cr, &cg, 1);
        // Passing the baseline lets a gold gradient sit at the same height in each glyph, so its
        // bands line up along a line of text.
        paintStyledPath(cr, style, pixelSize, oy);
        cairo_restore(cr);
    }
    cairo_surface_destroy(probe);

    const int lineHeight = int(std::lround(fe.height));
    const int base = int(std::lround(fe.ascent));
    std::ostringstream o;
    o << "info face=\"" << face->family_name << "\" size=" << int(std::lround(pixelSize))
      << " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=" << pad << "," << pad << "," << pad
      << "," << pad << " spacing=2,2 outline=" << int(std::lround(outline)) << "\n";
    o << "common lineHeight=" << lineHeight << " base=" << base << " scaleW=" << pageW << " scaleH=" << pageH
      << " pages=1 packed=0 alphaChnl=0 redChnl=0 greenChnl=0 blueChnl=0\n";
    o << "page id=0 file=\"" << pageFile << "\"\n";
    o << "chars count=" << glyphs.size() << "\n";
    // Points into glyphs, which must not grow or be reordered while this map is in use.
    std::map<char32_t, const Glyph*> byCode;
    for (const Glyph& g : glyphs) {
        byCode[g.code] = &g;
        // Takes the pad back out, so the ink and not the cell edge lands at the bearing. With base
        // 38, bearingY 30 and pad 8, yoffset is 0; bearingX 2 gives xoffset -6.
        int xoff = g.cellW ? int(std::lround(g.bearingX)) - pad : 0;
        int yoff = g.cellH ? base - int(std::lround(g.bearingY)) - pad : 0;
        o << "char id=" << unsigned(g.code) << " x=" << g.x << " y=" << g.y << " width=" << g.cellW
          << " height=" << g.cellH << " xoffset=" << xoff << " yoffset=" << yoff
          << " xadvance=" << int(std::lround(g.advance)) << " page=0 chnl=15\n";
    }
    // Classic Latin pairs that look loose without kerning; the amount is a share of the size.
    static const char* kPairs[] = {"AV", "VA", "AW", "WA", "AT", "TA", "AY", "YA", "LT", "LY", "LV", "To", "Ta", "Te",
                                   "Ty", "Tr", "Yo", "Ya", "Ye", "Vo", "Va", "Wo", "Wa", "P.", "P,", "F.", "F,", "T.", "T,",
                                   "Y.", "V.", "W.", "r.", "y."};
    std::vector<std::string> kernings;
    for (const char* pair : kPairs) {
        // A pair is written just when both characters made it into the font.
        if (!byCode.count(char32_t(pair[0])) || !byCode.count(char32_t(pair[1]))) continue;
        // At size 40 this is -3. At very small sizes it rounds to 0, and the pair is dropped.
        int amount = -int(std::lround(pixelSize * 0.07));
        if (amount == 0) continue;
        kernings.push_back("kerning first=" + std::to_string(int(pair[0])) + " second=" + std::to_string(int(pair[1])) +
                           " amount=" + std::to_string(amount));
    }
    // The count comes before the entries, which is why they are collected first.
    o << "kernings count=" << kernings.size() << "\n";
    for (const std::string& k : kernings) o << k << "\n";
    out.fnt = o.str();
    out.page = page.pixels(false);
    out.glyphs = int(glyphs.size());
    return true;
}

}  // namespace artgen
