/*
 * Draws the win distribution with cairo onto an in-memory image and writes it out as a PNG, or, in
 * a build without cairo, just reports that it cannot. The vertical scale is fixed by a first pass
 * over the bars, and grid, bars and labels are then placed from it. Callers see the same two
 * functions in either build.
 */
#include "tools/DistributionPlot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#ifdef SLOTS_TOOLS_HAVE_CAIRO
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#endif

namespace slots::tools {

#ifdef SLOTS_TOOLS_HAVE_CAIRO

namespace {

// Pixels.
constexpr int kWidth = 1200;
constexpr int kHeight = 700;
constexpr double kLeft = 110, kRight = 40, kTop = 70, kBottom = 110;

// y is the text's baseline. Centring subtracts the bearing as well as half the width, so the
// visible ink, not the pen's start, is centred on x.
void text(cairo_t* cr, double x, double y, const std::string& s, double size, bool centred, bool bold = false) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    cairo_move_to(cr, centred ? x - e.width / 2 - e.x_bearing : x, y);
    cairo_show_text(cr, s.c_str());
}

}  // namespace

bool plotDistribution(const std::string& title, const std::vector<PlotBar>& bars, const std::string& path, std::string* error) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);

    // Decades from the rarest bar shown up to 1.
    double smallest = 1.0;
    // Zero probabilities are left out, since they have no logarithm.
    for (const PlotBar& b : bars)
        if (b.probability > 0) smallest = std::min(smallest, b.probability);
    // At least one decade, or yOf would divide by zero when there are no bars or all have
    // probability 1. A smallest value of 0.003 gives 2.52, rounded up to 3.
    const int decades = std::max(1, static_cast<int>(std::ceil(-std::log10(smallest))));
    const double plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom;
    // Probability 1 is at the top. With 3 decades over 520 pixels, 0.1 lies at 70 + 520 / 3, about
    // 243. p must be above 0.
    auto yOf = [&](double p) { return kTop + plotH * (-std::log10(p) / decades); };

    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    text(cr, kWidth / 2.0, 40, title, 22, true, true);
    cairo_set_line_width(cr, 1);
    for (int d = 0; d <= decades; ++d) {
        double y = kTop + plotH * d / decades;
        cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
        cairo_move_to(cr, kLeft, y);
        cairo_line_to(cr, kLeft + plotW, y);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
        char label[32];
        std::snprintf(label, sizeof label, "1e-%d", d);
        text(cr, 20, y + 5, d == 0 ? "1" : label, 14, false);
    }
    const double slot = plotW / std::max<std::size_t>(1, bars.size());
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const PlotBar& b = bars[i];
        const double x = kLeft + slot * static_cast<double>(i);
        // An empty bucket keeps its slot and its label but gets no bar.
        if (b.probability > 0) {
            const double y = yOf(b.probability);
            cairo_set_source_rgb(cr, 0.72, 0.53, 0.04);  // gold
            cairo_rectangle(cr, x + slot * 0.15, y, slot * 0.7, kTop + plotH - y);
            cairo_fill(cr);
            char oneIn[32];
            std::snprintf(oneIn, sizeof oneIn, "1 in %.0f", 1.0 / b.probability);
            cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
            text(cr, x + slot / 2, y - 6, oneIn, 12, true);
        }
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
        text(cr, x + slot / 2, kTop + plotH + 24, b.label, 14, true);
    }
    text(cr, kWidth / 2.0, kHeight - 40, "line win of a spin, in bets", 16, true);
    cairo_destroy(cr);
    // A surface that could not be created carries its error status to this call, so that failure
    // is reported here too.
    cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        if (error) *error = "cannot write '" + path + "': " + cairo_status_to_string(status);
        return false;
    }
    return true;
}

void releasePlotResources() {
    // Cairo goes first because its cached fonts hold fontconfig objects. No cairo object may still
    // be alive.
    cairo_debug_reset_static_data();
    FcFini();
}

#else

void releasePlotResources() {}

// Writes no file; the caller learns of it from the false result.
bool plotDistribution(const std::string&, const std::vector<PlotBar>&, const std::string&, std::string* error) {
    if (error) *error = "this build has no cairo, so it draws no plots";
    return false;
}

#endif

}  // namespace slots::tools
