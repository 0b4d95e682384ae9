/*
 * Turns a label's text into a texture through the browser's 2-D canvas. The script wraps, measures
 * and draws the lines on one canvas that it reuses for each call, and returns only the alpha
 * bytes. rasteriseCanvasText widens those to RGBA, and the installed renderer makes the texture
 * that LabelTTF receives.
 */
#include "platform/web/WebText.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdlib>

// Draws the text on a 2-D canvas of its own and hands back the coverage of each pixel: a block
// of w * h bytes from malloc (the caller frees it) and its size. Lines wrap at the box width
// between words, or anywhere in CJK text; the alignments place the lines as the desktop does.
EM_JS(std::uint8_t*, slots_text_rasterise,
      (const char* textUtf8, int bold, float fontSize, float boxWidth, float boxHeight, int hAlign, int vAlign,
       int* outWidth, int* outHeight),
      {
    const maxSide = 4096;
    const text = UTF8ToString(textUtf8);
    const canvas = Module.slotsTextCanvas || (Module.slotsTextCanvas = document.createElement("canvas"));
    const ctx = canvas.getContext("2d", { willReadFrequently: true });
    const font = (bold ? "bold " : "") + fontSize + "px \"Noto Sans\", \"Noto Sans CJK SC\", \"DejaVu Sans\", sans-serif";
    ctx.font = font;
    // CJK ideographs, kana, hangul and full-width forms break anywhere.
    const breaksAnywhere = (c) => {
        const code = c.codePointAt(0);
        return (code >= 0x2E80 && code <= 0x9FFF) || (code >= 0xAC00 && code <= 0xD7AF) ||
               (code >= 0xF900 && code <= 0xFAFF) || (code >= 0xFF00 && code <= 0xFFEF);
    };
    const lines = [];
    for (const paragraph of text.split("\n")) {
        // Without a positive box width nothing wraps, and each newline-separated part stays one
        // line.
        if (!(boxWidth > 0)) { lines.push(paragraph); continue; }
        // Splits by code point, so a character stored as a surrogate pair is never cut in half.
        const chars = Array.from(paragraph);
        let start = 0;
        for (let i = 0; i < chars.length; ++i) {
            // The i > start test keeps at least one character on each line, so a character wider
            // than the box cannot stall the wrapping.
            if (i > start && ctx.measureText(chars.slice(start, i + 1).join("")).width > boxWidth) {
                // Unless the overflowing character may break anywhere, the cut moves back to just
                // after the last space; with no space the word is split at i. If "ab cd" overflows
                // at "d" (i = 4), the cut is 3, giving "ab" and then "cd".
                let cut = i;
                if (!breaksAnywhere(chars[i]))
                    for (let k = i; k > start; --k) if (chars[k - 1] === " ") { cut = k; break; }
                lines.push(chars.slice(start, cut).join("").trimEnd());
                // The characters from the cut up to i carry over to the new line, less any leading
                // spaces; start never passes i.
                start = cut;
                while (start < i && chars[start] === " ") ++start;
            }
        }
        // Pushes the remainder, which for an empty paragraph is an empty line, so blank lines keep
        // their height.
        lines.push(chars.slice(start).join(""));
    }
    const metrics = ctx.measureText("Hg" + String.fromCodePoint(0x56FD));
    const ascent = metrics.fontBoundingBoxAscent !== undefined ? metrics.fontBoundingBoxAscent : fontSize * 0.88;
    const descent = metrics.fontBoundingBoxDescent !== undefined ? metrics.fontBoundingBoxDescent : fontSize * 0.24;
    const lineHeight = Math.max(1, ascent + descent);
    const widths = lines.map((line) => ctx.measureText(line).width);
    const widest = widths.reduce((a, b) => Math.max(a, b), 0);
    const textHeight = lineHeight * lines.length;
    const w = Math.min(maxSide, Math.max(1, Math.ceil(boxWidth > 0 ? boxWidth : widest)));
    const h = Math.min(maxSide, Math.max(1, Math.ceil(boxHeight > 0 ? boxHeight : textHeight)));
    canvas.width = w;
    canvas.height = h;
    ctx.font = font;  // resizing the canvas resets its state
    ctx.clearRect(0, 0, w, h);
    ctx.fillStyle = "#fff";
    ctx.textBaseline = "alphabetic";
    let top = 0;
    if (vAlign === 1) top = (h - textHeight) / 2;
    else if (vAlign === 2) top = h - textHeight;
    lines.forEach((line, i) => {
        let x = 0;
        if (hAlign === 1) x = (w - widths[i]) / 2;
        else if (hAlign === 2) x = w - widths[i];
        ctx.fillText(line, x, top + i * lineHeight + ascent);
    });
    const pixels = ctx.getImageData(0, 0, w, h).data;
    const out = _malloc(w * h);
    if (!out) return 0;
    for (let i = 0, n = w * h; i < n; ++i) HEAPU8[out + i] = pixels[i * 4 + 3];
    HEAP32[outWidth >> 2] = w;
    HEAP32[outHeight >> 2] = h;
    return out;
});

namespace slots::web {

std::optional<engine::Image> rasteriseCanvasText(const engine::TextDefinition& d) {
    int w = 0, h = 0;
    const bool bold = d.fontName.find("Bold") != std::string::npos;
    // These codes must match the ones the script tests: 0 for left or top, 1 for centre, 2 for
    // right or bottom.
    auto hAlign = d.hAlignment == engine::TextHAlignment::Left ? 0 : d.hAlignment == engine::TextHAlignment::Center ? 1 : 2;
    auto vAlign = d.vAlignment == engine::TextVAlignment::Top ? 0 : d.vAlignment == engine::TextVAlignment::Center ? 1 : 2;
    std::uint8_t* coverage = slots_text_rasterise(d.text.c_str(), bold ? 1 : 0, d.fontSize, d.dimensions.width,
                                                  d.dimensions.height, hAlign, vAlign, &w, &h);
    // The script writes w and h only when it succeeds, so this test comes before they are used.
    if (!coverage) return std::nullopt;
    engine::Image image;
    image.width = w;
    image.height = h;
    image.premultipliedAlpha = true;
    image.rgba.resize(std::size_t(w) * std::size_t(h) * 4);
    // White multiplied by its coverage is the coverage itself in all four channels: a half-covered
    // edge pixel of 128 becomes 128, 128, 128, 128.
    for (std::size_t i = 0, n = std::size_t(w) * std::size_t(h); i < n; ++i)
        image.rgba[i * 4] = image.rgba[i * 4 + 1] = image.rgba[i * 4 + 2] = image.rgba[i * 4 + 3] = coverage[i];
    // The script took the block from this program's own heap with _malloc, so free is its match,
    // once the bytes are copied.
    std::free(coverage);
    return image;
}

// The lambda captures nothing, so it can stay installed with no lifetime to manage. When there is
// no picture it returns a null texture.
void installCanvasTextRenderer() {
    engine::LabelTTF::setTextRenderer([](const engine::TextDefinition& d) -> engine::Texture2D* {
        auto image = rasteriseCanvasText(d);
        return image ? engine::Texture2D::createWithImage(*image, "text:" + d.text.substr(0, 32)) : nullptr;
    });
}

}  // namespace slots::web
