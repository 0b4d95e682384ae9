/*
 * Turns a text definition into an image with FreeType and plugs that into LabelTTF as its text
 * renderer. A font name is first resolved to a cached face, then each character gets a glyph and
 * an advance, the characters are split into lines, and the lines are drawn into a transparent
 * pixel buffer. Measuring and drawing are separate passes, because the image size and the
 * alignment depend on the finished lines. The opened faces are shared by all calls, so each call
 * sets the pixel size again before it measures.
 */
#include "engine/scene/SystemFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/codec/Utf8.h"

namespace engine {

namespace {

// Tried in order; the first file that opens is used.
constexpr const char* kRegularFaces[] = {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                                         "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
constexpr const char* kBoldFaces[] = {"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
                                      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
// Also serves bold text, since there is one fallback for both weights.
constexpr const char* kFallbackFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kMaxTextureSide = 4096;  // pixels

// FreeType and the faces it opened, for the life of the process.
class Faces {
public:
    static Faces& instance() {
        static Faces faces;
        return faces;
    }

    // The face for a font name (cached by file), or null.
    FT_Face faceFor(const std::string& fontName) {
        // A font name that resolves to a file wins. If that file does not open, the name is still
        // searched for "Bold" or "bold", and an empty name ends at the regular faces.
        if (!library_) return nullptr;
        if (!fontName.empty()) {
            const std::string path = FileUtils::getInstance()->isFileExist(fontName)
                                         ? FileUtils::getInstance()->fullPathForFilename(fontName)
                                         : std::string();
            if (!path.empty())
                if (FT_Face f = open(path)) return f;
        }
        const bool bold = fontName.find("Bold") != std::string::npos || fontName.find("bold") != std::string::npos;
        for (const char* file : bold ? kBoldFaces : kRegularFaces)
            if (FT_Face f = open(file)) return f;
        return nullptr;
    }
    FT_Face fallback() { return library_ ? open(kFallbackFace) : nullptr; }

private:
    Faces() {
        if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
    }

    // A collection holds several faces; the simplified-Chinese one reads our Chinese texts.
    FT_Face open(const std::string& path) {
        // A stored null counts as an answer too, so a file that failed to open is not tried again
        // while the process runs.
        if (auto it = faces_.find(path); it != faces_.end()) return it->second;
        FT_Face chosen = nullptr;
        FT_Face first = nullptr;
        if (FT_New_Face(library_, path.c_str(), 0, &first) == 0) {
            chosen = first;
            // The loop does not start when the first face is already the simplified-Chinese one or
            // has no family name. If no face matches, the first one stays chosen.
            for (FT_Long i = 1; i < first->num_faces && first->family_name &&
                                std::string(first->family_name).find(" SC") == std::string::npos;
                 ++i) {
                FT_Face other = nullptr;
                if (FT_New_Face(library_, path.c_str(), i, &other) != 0) continue;
                if (other->family_name && std::string(other->family_name).find(" SC") != std::string::npos) {
                    // The loop condition reads first, so the break below must follow before it is
                    // evaluated again.
                    FT_Done_Face(first);
                    chosen = other;
                    break;
                }
                FT_Done_Face(other);
            }
        }
        faces_[path] = chosen;
        return chosen;
    }

    FT_Library library_ = nullptr;
    std::map<std::string, FT_Face> faces_;  // null for files that do not open
};

// One entry per decoded character, at the same index as in the text, so a line's range addresses
// both.
struct Glyph {
    FT_Face face;
    FT_UInt index;
    float advance;  // pixels
};

// 0x3000 is the full-width space used in CJK text.
bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

}  // namespace

std::optional<Image> rasteriseText(const TextDefinition& d) {
    Faces& faces = Faces::instance();
    FT_Face face = faces.faceFor(d.fontName);
    if (!face) return std::nullopt;
    FT_Face fallback = faces.fallback();
    // Rounded to whole pixels and kept within 1 to 512.
    const auto pixelSize = FT_UInt(std::clamp(std::lround(d.fontSize), 1L, 512L));
    FT_Set_Pixel_Sizes(face, 0, pixelSize);
    if (fallback && fallback != face) FT_Set_Pixel_Sizes(fallback, 0, pixelSize);

    const std::u32string text = decodeUtf8(d.text);
    std::vector<Glyph> glyphs(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        FT_Face f = face;
        FT_UInt index = FT_Get_Char_Index(face, text[i]);
        // Index 0 means that the face has no glyph for the character. If the fallback lacks it
        // too, the index stays 0: the advance still takes up room, but nothing is drawn.
        if (index == 0 && fallback && fallback != face) {
            const FT_UInt other = FT_Get_Char_Index(fallback, text[i]);
            if (other != 0) {
                f = fallback;
                index = other;
            }
        }
        float advance = 0;
        // FreeType gives advances in 64ths of a pixel, so 640 means 10 pixels. A line break takes
        // no width.
        if (text[i] != U'\n' && FT_Load_Glyph(f, index, FT_LOAD_DEFAULT) == 0) advance = float(f->glyph->advance.x) / 64;
        glyphs[i] = {f, index, advance};
    }

    // Lines, wrapped at the box width when one is given (between words, or anywhere in CJK text).
    const float limit = d.dimensions.width;
    // Each pair is a half-open range of character indices, start included and end excluded.
    std::vector<std::pair<std::size_t, std::size_t>> lines;
    auto width = [&](std::size_t a, std::size_t b) {
        float w = 0;
        for (std::size_t i = a; i < b; ++i) w += glyphs[i].advance;
        return w;
    };
    std::size_t start = 0;
    // Runs one step past the end so that the last line is closed like one ending in a line break.
    // Empty text therefore gives one empty line, and a trailing line break adds one.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != U'\n') {
            // The test i > start leaves at least one character on a line, so a glyph wider than
            // the box cannot stall the loop. With advances of 10 and a limit of 45, "ab cd"
            // overflows at d, backs up to just after the space, and gives "ab" and "cd".
            if (limit > 0 && width(start, i + 1) > limit && i > start) {
                // Back up to the last space in this line, unless the text breaks anywhere.
                std::size_t cut = i;
                // A word with no space before it on the line is split at the character that
                // overflows.
                if (!breaksAnywhere(text[i]))
                    for (std::size_t k = i; k > start; --k)
                        if (isSpace(text[k - 1])) {
                            cut = k;
                            break;
                        }
                // Spaces at the break belong to neither line, so they do not shift centred or
                // right-aligned text.
                std::size_t end = cut;
                while (end > start && isSpace(text[end - 1])) --end;
                lines.emplace_back(start, end);
                start = cut;
                while (start < i && isSpace(text[start])) ++start;
            }
            continue;
        }
        lines.emplace_back(start, i);
        start = i + 1;
    }

    // Line metrics come from the main face alone, even on lines that contain fallback glyphs.
    const float ascender = float(face->size->metrics.ascender) / 64;
    const float lineHeight = std::max(1.0f, float(face->size->metrics.height) / 64);
    float widest = 0;
    for (const auto& [a, b] : lines) widest = std::max(widest, width(a, b));
    const float textHeight = lineHeight * float(lines.size());
    // A given box fixes the size; otherwise the text does. Text that does not fit the final size
    // is cut off while drawing.
    const int w = std::clamp(int(std::ceil(d.dimensions.width > 0 ? d.dimensions.width : widest)), 1, kMaxTextureSide);
    const int h = std::clamp(int(std::ceil(d.dimensions.height > 0 ? d.dimensions.height : textHeight)), 1,
                             kMaxTextureSide);

    Image image;
    image.width = w;
    image.height = h;
    image.rgba.assign(std::size_t(w) * std::size_t(h) * 4, 0);
    image.premultipliedAlpha = true;
    // With a height of 100 and two lines of 20, the text starts at 30 when centred and at 60 at
    // the bottom. Text taller than the box makes this negative, and the rows above the image are
    // skipped.
    float top = 0;
    if (d.vAlignment == TextVAlignment::Center) top = (float(h) - textHeight) / 2;
    else if (d.vAlignment == TextVAlignment::Bottom) top = float(h) - textHeight;

    for (std::size_t line = 0; line < lines.size(); ++line) {
        const auto [a, b] = lines[line];
        float pen = 0;
        const float lw = width(a, b);
        if (d.hAlignment == TextHAlignment::Center) pen = (float(w) - lw) / 2;
        else if (d.hAlignment == TextHAlignment::Right) pen = float(w) - lw;
        const float baseline = top + float(line) * lineHeight + ascender;
        for (std::size_t i = a; i < b; ++i) {
            const Glyph& g = glyphs[i];
            // A face holds one loaded glyph at a time, so the glyph measured earlier has to be
            // loaded again here.
            if (g.index != 0 && FT_Load_Glyph(g.face, g.index, FT_LOAD_RENDER) == 0) {
                const FT_Bitmap& bm = g.face->glyph->bitmap;
                const int left = int(std::lround(pen)) + g.face->glyph->bitmap_left;
                // bitmap_top counts upward from the baseline while image rows count downward,
                // hence the subtraction.
                const int rowTop = int(std::lround(baseline)) - g.face->glyph->bitmap_top;
                for (unsigned y = 0; y < bm.rows; ++y) {
                    const int py = rowTop + int(y);
                    if (py < 0 || py >= h) continue;
                    for (unsigned x = 0; x < bm.width; ++x) {
                        const int px = left + int(x);
                        if (px < 0 || px >= w) continue;
                        // Rows are pitch bytes apart, which can be more than the width.
                        const std::uint8_t coverage = bm.buffer[y * unsigned(bm.pitch) + x];
                        std::uint8_t* out = &image.rgba[(std::size_t(py) * std::size_t(w) + std::size_t(px)) * 4];
                        // Keeps the stronger coverage where neighbouring glyphs overlap: 60 drawn
                        // over 200 leaves 200, so a faint edge does not erase a stroke.
                        const std::uint8_t v = std::max(out[3], coverage);
                        out[0] = out[1] = out[2] = out[3] = v;  // white, premultiplied
                    }
                }
            }
            // The pen keeps its fraction and is rounded only when a glyph is placed, so rounding
            // errors do not add up along the line.
            pen += g.advance;
        }
    }
    return image;
}

bool installSystemFontRenderer() {
    // The empty name asks for the regular faces, which tests FreeType and the font files together.
    // On failure no renderer is set.
    if (!Faces::instance().faceFor("")) {
        logLine(LogLevel::Warn, "system font: no font face loads; labels are measured only");
        return false;
    }
    LabelTTF::setTextRenderer([](const TextDefinition& d) -> Texture2D* {
        auto image = rasteriseText(d);
        return image ? Texture2D::createWithImage(*image, "text:" + d.text.substr(0, 32)) : nullptr;
    });
    return true;
}

}  // namespace engine
