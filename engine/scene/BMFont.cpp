/*
 * Lays out UTF-8 text in a bitmap font and draws it as one textured quad per visible glyph. Font
 * configurations sit in a retained cache shared by labels. A label takes its configuration from
 * there, retains it and its page textures, and has its text wrapped, measured and placed by one
 * layout function. Changes to text or options rerun that layout, and drawing only transforms the
 * stored quads. Measuring and placing walk the pen by the same rules, so a change to one must be
 * made to the other.
 */
#include "engine/scene/BMFont.h"

#include <algorithm>
#include <map>

#include "engine/codec/Utf8.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/WorldReset.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

namespace {

// Loaded configurations by file name (retained); it joins the world reset when first used and
// leaves it when destroyed at exit.
struct FontCache {
    std::map<std::string, BMFontConfiguration*> configs;
    FontCache() { joinWorldReset(ResetStage::Caches, this, [](void*) { FNTConfigRemoveCache(); }); }
    ~FontCache() { leaveWorldReset(this); }
};

std::map<std::string, BMFontConfiguration*>& fontCache() {
    static FontCache cache;
    return cache.configs;
}

}  // namespace

// --- cache -------------------------------------------------------------------------------------

BMFontConfiguration* FNTConfigLoadFile(const std::string& fntFile) {
    // The returned pointer is borrowed: the cache holds the reference, so a caller that keeps it
    // past a cache reset must retain it. A failed load is not remembered, so the next call tries
    // the file again.
    auto& cache = fontCache();
    if (auto it = cache.find(fntFile); it != cache.end()) return it->second;
    BMFontConfiguration* config = BMFontConfiguration::create(fntFile);
    if (!config) return nullptr;
    config->retain();
    cache[fntFile] = config;
    return config;
}

void FNTConfigRemoveCache() {
    // The map is emptied before anything is released, so code that runs during a release finds an
    // empty cache rather than dying entries. Labels hold their own reference and keep their
    // configuration.
    auto cache = std::move(fontCache());
    fontCache().clear();
    for (auto& [file, config] : cache) config->release();
}

// --- layout --------------------------------------------------------------------------------------

namespace {

// Keeps references to the font and text, so both must outlive it.
class Measurer {
public:
    Measurer(const BMFontConfiguration& font, const std::u32string& text, float spacing)
        : font_(font), text_(text), spacing_(spacing) {}

    // Width of the code points [from, to) set as one line.
    [[nodiscard]] float width(std::size_t from, std::size_t to) const {
        float pen = 0, right = 0;
        char32_t previous = 0;
        bool any = false;
        for (std::size_t i = from; i < to; ++i) {
            const BMFontGlyph* g = font_.glyph(text_[i]);
            if (!g) continue;
            if (any) pen += font_.kerning(previous, text_[i]);
            // Tracks the furthest right edge of a glyph image, which can pass the pen when a glyph
            // is wider than its advance.
            right = std::max(right, pen + g->xOffset + g->rect.size.width);
            pen += g->xAdvance + spacing_;
            // Characters without a glyph skip this, so kerning pairs the glyphs on either side of
            // them.
            previous = text_[i];
            any = true;
        }
        // The spacing added after the last glyph is taken off. Two glyphs with advance 10, offset
        // 1, image width 8 and spacing 2, unkerned, leave the pen at 24 and the right edge at 21,
        // giving 22.
        return any ? std::max(pen - spacing_, right) : 0;
    }

private:
    const BMFontConfiguration& font_;
    const std::u32string& text_;
    float spacing_;
};

// The no-break space is not listed, so it stays inside a word; 0x3000 is the ideographic space.
bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Line ranges [first, second) of a forced line [from, to), wrapped greedily at `limit`.
void wrapLine(const Measurer& m, const std::u32string& text, std::size_t from, std::size_t to, float limit,
              bool breakAnywhere, std::vector<std::pair<std::size_t, std::size_t>>& lines) {
    // Without a limit the range is kept whole, trailing spaces included.
    if (limit <= 0) {
        lines.emplace_back(from, to);
        return;
    }
    std::size_t lineStart = from;
    std::size_t i = from;
    const std::size_t linesBefore = lines.size();
    // With 10 per character and a limit of 30, "ab cd" first accepts "ab" and the space. "cd"
    // would reach 50, so [0, 2) is stored and "cd" is measured again from 3, where its 20 fits.
    while (i < to) {
        // The next piece: a run of spaces, a word, or one character that may break anywhere.
        std::size_t j = i + 1;
        if (isSpace(text[i])) {
            while (j < to && isSpace(text[j])) ++j;
        } else if (!breakAnywhere && !breaksAnywhere(text[i])) {
            while (j < to && !isSpace(text[j]) && !breaksAnywhere(text[j])) ++j;
        }
        // Spaces are accepted even past the limit, as they are trimmed if the line ends there.
        if (isSpace(text[i]) || m.width(lineStart, j) <= limit) {
            i = j;
            continue;
        }
        if (lineStart == i) {
            // A word wider than the line on its own: cut it where it overflows (at least one
            // character per line, so a glyph wider than the limit still shows).
            std::size_t cut = i + 1;
            while (cut < j && m.width(lineStart, cut + 1) <= limit) ++cut;
            lines.emplace_back(lineStart, cut);
            lineStart = i = cut;
            continue;
        }
        // The piece moves to the next line; the spaces before it go.
        std::size_t end = i;
        while (end > lineStart && isSpace(text[end - 1])) --end;
        lines.emplace_back(lineStart, end);
        // i stays put, so the same piece is tried again at the start of the new line and is cut
        // there if it is still too wide.
        lineStart = i;
    }
    std::size_t end = to;
    while (end > lineStart && isSpace(text[end - 1])) --end;
    // What is left after the last break; an empty forced line still is a line.
    if (end > lineStart || lines.size() == linesBefore) lines.emplace_back(lineStart, end);
}

}  // namespace

BMFontLayout layoutBMFontText(const BMFontConfiguration& font, const std::string& utf8,
                              const BMFontLayoutOptions& options) {
    BMFontLayout layout;
    const std::u32string text = decodeUtf8(utf8);
    const Measurer measure(font, text, options.letterSpacing);
    const float lineHeight = options.lineHeight > 0 ? options.lineHeight : font.getCommonHeight();

    std::vector<std::pair<std::size_t, std::size_t>> lines;
    std::size_t from = 0;
    // Running one step past the last character closes the final line. Empty text therefore gives
    // one empty line, and "a\n" gives two lines.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == U'\n') {
            wrapLine(measure, text, from, i, options.width, options.breakWithoutSpace, lines);
            from = i + 1;
        }
    }

    float widest = 0;
    for (const auto& [a, b] : lines) {
        layout.lineWidths.push_back(measure.width(a, b));
        widest = std::max(widest, layout.lineWidths.back());
    }
    // A set width fixes the box even when the lines are narrower; otherwise the widest line does.
    const float boxWidth = options.width > 0 ? options.width : widest;
    layout.size = {boxWidth, lineHeight * float(lines.size())};

    std::size_t missing = 0;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        const float lineWidth = layout.lineWidths[line];
        float shift = 0;
        if (options.alignment == TextHAlignment::Center) shift = (boxWidth - lineWidth) / 2;
        else if (options.alignment == TextHAlignment::Right) shift = boxWidth - lineWidth;
        // y points up, so the first line has the highest top: two lines of height 20 have tops at
        // 40 and 20.
        const float top = layout.size.height - float(line) * lineHeight;
        float pen = 0;
        char32_t previous = 0;
        bool any = false;
        for (std::size_t i = lines[line].first; i < lines[line].second; ++i) {
            const BMFontGlyph* g = font.glyph(text[i]);
            if (!g) {
                if (!isSpace(text[i])) ++missing;
                continue;
            }
            if (any) pen += font.kerning(previous, text[i]);
            // Glyphs without an image, such as a typical space, get no quad but still move the pen
            // below.
            if (g->rect.size.width > 0 && g->rect.size.height > 0) {
                PlacedGlyph p;
                // Counts code points of the decoded text, not bytes of the UTF-8 string.
                p.index = i;
                p.glyph = g;
                p.line = int(line);
                // The rect starts at its bottom edge: top 40, offset 3 and height 12 give y = 25.
                p.quad = {shift + pen + g->xOffset, top - g->yOffset - g->rect.size.height, g->rect.size.width,
                          g->rect.size.height};
                layout.glyphs.push_back(p);
            }
            pen += g->xAdvance + options.letterSpacing;
            previous = text[i];
            any = true;
        }
    }
    if (missing > 0)
        logf(LogLevel::Debug, "bitmap font %s lacks %zu character(s) of \"%s\"", font.getFace().c_str(), missing,
             utf8.c_str());
    return layout;
}

// --- label ---------------------------------------------------------------------------------------

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile, float width,
                                 TextHAlignment alignment) {
    auto* label = new LabelBMFont();
    label->options_.width = width;
    label->options_.alignment = alignment;
    label->setAnchorPoint({0.5f, 0.5f});
    label->setCascadeColorEnabled(true);
    label->setCascadeOpacityEnabled(true);
    // Set directly, since there is no font to lay out with yet; setFntFile then does the first
    // layout with the options above.
    label->text_ = text;
    if (!label->setFntFile(fntFile)) {
        // The label has not been autoreleased yet, so it must be deleted here.
        delete label;
        return nullptr;
    }
    return autoreleased(label);
}

LabelBMFont::~LabelBMFont() {
    for (Texture2D* t : pages_)
        if (t) t->release();
    if (config_) config_->release();
}

bool LabelBMFont::setFntFile(const std::string& fntFile) {
    if (config_ && fntFile == fntFile_) return true;
    BMFontConfiguration* config = FNTConfigLoadFile(fntFile);
    // Nothing has changed so far, so on failure the label keeps its old font.
    if (!config) return false;
    std::vector<Texture2D*> pages;
    for (const std::string& file : config->getPageFiles()) {
        Texture2D* t = file.empty() ? nullptr : TextureCache::getInstance()->addImage(file);
        if (t) t->retain();
        // A page that failed still takes its slot as null, because glyphs refer to pages by index.
        pages.push_back(t);
    }
    if (!pages.empty() && !pages[0]) logf(LogLevel::Warn, "bitmap font %s: page cannot be loaded", fntFile.c_str());
    // The new pages are already retained, so a texture used by both fonts survives this release.
    for (Texture2D* t : pages_)
        if (t) t->release();
    pages_ = std::move(pages);
    config->retain();
    if (config_) config_->release();
    config_ = config;
    fntFile_ = fntFile;
    if (!pages_.empty() && pages_[0]) setOpacityModifyRGB(pages_[0]->hasPremultipliedAlpha());
    // The old layout points at glyphs of the previous configuration, so it must be replaced before
    // the next draw.
    relayout();
    return true;
}

void LabelBMFont::relayout() {
    // Options may be set before a font is; they take effect once one is loaded.
    if (!config_) return;
    layout_ = layoutBMFontText(*config_, text_, options_);
    setContentSize(layout_.size);
}

void LabelBMFont::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void LabelBMFont::setAlignment(TextHAlignment alignment) {
    options_.alignment = alignment;
    relayout();
}

void LabelBMFont::setWidth(float width) {
    options_.width = width;
    relayout();
}

void LabelBMFont::setLineHeight(float lineHeight) {
    options_.lineHeight = lineHeight;
    relayout();
}

void LabelBMFont::setLetterSpacing(float spacing) {
    options_.letterSpacing = spacing;
    relayout();
}

void LabelBMFont::setLineBreakWithoutSpace(bool breaks) {
    options_.breakWithoutSpace = breaks;
    relayout();
}

void LabelBMFont::draw(Renderer& renderer, const AffineTransform& world) {
    for (const PlacedGlyph& p : layout_.glyphs) {
        const std::size_t page = std::size_t(p.glyph->page);
        // A negative page number turns into a huge index in the cast and fails this range check
        // too.
        Texture2D* texture = page < pages_.size() ? pages_[page] : nullptr;
        if (!texture) continue;
        QuadCommand q;
        q.textureId = texture->getId();
        q.textureName = texture->getName();
        const Rect& r = p.quad;
        // Corner order is bottom left, bottom right, top left, top right in label space.
        q.corners[0] = world.apply({r.getMinX(), r.getMinY()});
        q.corners[1] = world.apply({r.getMaxX(), r.getMinY()});
        q.corners[2] = world.apply({r.getMinX(), r.getMaxY()});
        q.corners[3] = world.apply({r.getMaxX(), r.getMaxY()});
        textureRectUV(*texture, p.glyph->rect, false, false, false, q.uv);
        q.color = getDisplayedColor();
        q.opacity = getDisplayedOpacity();
        q.opacityModifiesColor = isOpacityModifyRGB();
        // Blending is chosen per page, whereas the opacity mode above was taken from the first
        // page for the whole label.
        q.blend = texture->hasPremultipliedAlpha() ? BlendFunc::premultiplied() : BlendFunc::straightAlpha();
        renderer.drawQuad(q);
    }
}

}  // namespace engine
