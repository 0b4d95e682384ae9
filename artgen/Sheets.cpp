/*
 * Lays out atlas frames on one dark sheet for judging by eye, and builds an HTML page that links
 * the sheet images. Drawing takes two passes: the first places every frame and so finds the
 * sheet's height, the second paints each frame at its stored place. The two entry points share no
 * state and meet only through the folder on disk, so the index has to be written after the sheets
 * it should list.
 */
#include "artgen/Sheets.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "artgen/ImageFile.h"
#include "artgen/Painters.h"

namespace artgen {

namespace {

constexpr int kCell = 220;     // pixels per frame cell
constexpr int kLabel = 34;     // room for the name under it
constexpr int kColumns = 6;

}  // namespace

bool writeContactSheet(const std::string& title, const std::vector<AtlasInput>& frames, const std::string& path) {
    // Flow layout: small frames share rows of fixed cells, large ones get a cell of their own size
    // (up to the sheet's width), so backgrounds can be judged at their real size.
    struct Place {
        int x, y, w, h;
    };
    const int sheetWidth = kColumns * kCell;
    std::vector<Place> places;
    int x = 0, y = 48, rowHeight = 0;
    for (const AtlasInput& f : frames) {
        // The 12 spare pixels leave a margin of 6 on each side. A frame 100 wide gets the minimum
        // cell of 220, one of 300 gets 312, and anything over 1308 is held at 1320 and shrunk when
        // drawn.
        int w = std::clamp(f.pixels.width + 12, kCell, sheetWidth);
        int h = std::clamp(f.pixels.height + 12, kCell, 1400) + kLabel;
        // w never exceeds sheetWidth, so a frame at x = 0 always fits and no empty row is opened.
        if (x + w > sheetWidth) {
            x = 0;
            y += rowHeight;
            rowHeight = 0;
        }
        places.push_back({x, y, w, h});
        x += w;
        rowHeight = std::max(rowHeight, h);
    }
    // The last row is still open, so its height is added here. With no frames the result is 48 +
    // 220 = 268.
    int height = y + std::max(rowHeight, kCell);
    Canvas sheet(sheetWidth, height, 1.0);
    cairo_t* cr = sheet.cr();
    cairo_set_source_rgb(cr, 0.13, 0.12, 0.15);
    cairo_paint(cr);
    TextStyle plain = captionStyle("plain");
    drawTextAt(cr, title + "  (" + std::to_string(frames.size()) + " frames)", 12, 34, 24, 0, plain, 0);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Place& pl = places[i];
        int cw = pl.w, ch = pl.h - kLabel;
        // Checkerboard so transparent parts read as such.
        for (int yy = 0; yy < ch - 8; yy += 12)
            for (int xx = 0; xx < cw - 8; xx += 12) {
                cairo_rectangle(cr, pl.x + 4 + xx, pl.y + 4 + yy, std::min(12, cw - 8 - xx), std::min(12, ch - 8 - yy));
                double v = ((xx + yy) / 12) % 2 ? 0.32 : 0.26;
                cairo_set_source_rgb(cr, v, v, v);
                cairo_fill(cr);
            }
        const Pixels& px = frames[i].pixels;
        cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, px.width, px.height);
        cairo_surface_flush(img);
        unsigned char* d = cairo_image_surface_get_data(img);
        int stride = cairo_image_surface_get_stride(img);
        for (int yy = 0; yy < px.height; ++yy)
            for (int xx = 0; xx < px.width; ++xx) {
                const std::uint8_t* s = &px.rgba[(std::size_t(yy) * px.width + xx) * 4];
                // Cairo's ARGB32 is a native-endian word with alpha in the top byte, so opaque red
                // 255, 0, 0, 255 becomes 0xFFFF0000. Both sides are premultiplied, so no scaling
                // is needed.
                reinterpret_cast<std::uint32_t*>(d + yy * stride)[xx] =
                    std::uint32_t(s[3]) << 24 | std::uint32_t(s[0]) << 16 | std::uint32_t(s[1]) << 8 | s[2];
            }
        // Cairo must be told about pixels written directly, or it may use stale cached data.
        cairo_surface_mark_dirty(img);
        // Capped at 1 so small frames are never enlarged. A frame 2000 wide gets at most 1308 /
        // 2000 = 0.654.
        double fit = std::min(1.0, std::min((cw - 12.0) / px.width, (ch - 12.0) / px.height));
        cairo_save(cr);
        cairo_translate(cr, pl.x + (cw - px.width * fit) / 2, pl.y + (ch - px.height * fit) / 2);
        cairo_scale(cr, fit, fit);
        cairo_set_source_surface(cr, img, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(img);
        std::string label = frames[i].name;
        std::size_t slash = label.find('/');
        if (label.size() > 30 && slash != std::string::npos && cw <= kCell) label = label.substr(slash + 1);
        drawTextAt(cr, label, pl.x + cw / 2.0, pl.y + ch + 14, 12, 0.5, plain, 0);
        drawTextAt(cr, std::to_string(px.width) + "x" + std::to_string(px.height), pl.x + cw / 2.0, pl.y + ch + 29, 10,
                   0.5, plain, 0);
    }
    return writePng(sheet.pixels(false), path);
}

bool writeSheetIndex(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> sheets;
    std::error_code ec;
    // A missing folder leaves the list empty, and the page is still written.
    if (fs::exists(folder, ec))
        for (const auto& e : fs::recursive_directory_iterator(folder, ec))
            if (e.is_regular_file() && e.path().extension() == ".png")
                sheets.push_back(fs::relative(e.path(), folder, ec).string());
    // Directory order is unspecified; sorting keeps the page the same for the same files.
    std::sort(sheets.begin(), sheets.end());
    std::string html =
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Generated art</title>\n"
        "<style>body{background:#1c1a22;color:#eee;font-family:sans-serif}a{color:#f2c230}"
        "li{margin:4px 0}</style></head><body>\n<h1>Generated art: contact sheets</h1>\n<ul>\n";
    for (const std::string& s : sheets) html += "<li><a href=\"" + s + "\">" + s + "</a></li>\n";
    html += "</ul>\n</body></html>\n";
    return writeText(folder + "/index.html", html);
}

}  // namespace artgen
