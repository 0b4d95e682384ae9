// Bitmap fonts on the fixture font (line height 20; A, B, V 11 wide; space 6; kerning A-V -3;
// 中 16 wide): parsing, the cache, layout with kerning, lines, alignment and wrapping, and the
// label's quads.

#include <gtest/gtest.h>

#include "engine/render/RecordingRenderer.h"
#include "engine/scene/BMFont.h"
#include "tests/engine/scene/ResourceFixture.h"

using namespace engine;

namespace {

class BitmapFonts : public slots::test::ResourceFixture {
protected:
    BMFontConfiguration* font() { return FNTConfigLoadFile("render/font.fnt"); }

    // Left edges of the placed glyphs.
    std::vector<float> lefts(const BMFontLayout& layout) {
        std::vector<float> out;
        for (const auto& g : layout.glyphs) out.push_back(g.quad.origin.x);
        return out;
    }
};

TEST_F(BitmapFonts, ReadsTheFixtureFont) {
    BMFontConfiguration* f = font();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->getFace(), "Fixture Sans");
    EXPECT_EQ(f->getCommonHeight(), 20);
    EXPECT_EQ(f->getBase(), 16);
    EXPECT_EQ(f->getAtlasName(), "render/font.png");
    EXPECT_EQ(f->glyphCount(), 8u);
    ASSERT_NE(f->glyph(0x4E2D), nullptr);
    EXPECT_EQ(f->glyph(0x4E2D)->rect, Rect(40, 0, 14, 16));
    EXPECT_EQ(f->kerning('A', 'V'), -3);
    EXPECT_EQ(f->kerning('V', 'A'), 0);
    EXPECT_EQ(FNTConfigLoadFile("render/font.fnt"), f);  // cached
}

TEST_F(BitmapFonts, LaysOutTextWithKerningLinesAndAlignment) {
    struct Case {
        const char* text;
        BMFontLayoutOptions options;
        std::vector<float> lefts;
        Size size;
    };
    auto opts = [](TextHAlignment a, float width = 0, float lineHeight = 0, float spacing = 0) {
        BMFontLayoutOptions o;
        o.alignment = a;
        o.width = width;
        o.lineHeight = lineHeight;
        o.letterSpacing = spacing;
        return o;
    };
    const auto left = TextHAlignment::Left;
    const Case cases[] = {
        {"AV", opts(left), {0, 8}, {19, 20}},             // kerning pulls V in by 3
        {"AB", opts(left), {0, 12}, {22, 20}},            // B's x offset is 1
        {"A B", opts(left), {0, 18}, {28, 20}},           // a space advances without a quad
        {"AzB", opts(left), {0, 12}, {22, 20}},           // characters the font lacks are skipped
        {"AB", opts(left, 0, 0, 2), {0, 14}, {24, 20}},   // letter spacing after each glyph
        {"A", opts(TextHAlignment::Center, 40), {14.5f}, {40, 20}},
        {"A", opts(TextHAlignment::Right, 40), {29}, {40, 20}},
        {"A\nB", opts(left), {0, 1}, {11, 40}},
        {"A\nB", opts(left, 0, 30), {0, 1}, {11, 60}},
        {"", opts(left), {}, {0, 20}},
    };
    for (const Case& c : cases) {
        BMFontLayout layout = layoutBMFontText(*font(), c.text, c.options);
        EXPECT_EQ(lefts(layout), c.lefts) << c.text;
        EXPECT_EQ(layout.size, c.size) << c.text << ": " << layout.size.width << "x" << layout.size.height;
    }
}

TEST_F(BitmapFonts, GlyphsHangFromTheTopOfTheirLine) {
    BMFontLayout layout = layoutBMFontText(*font(), "A\n.", {});
    ASSERT_EQ(layout.glyphs.size(), 2u);
    EXPECT_EQ(layout.glyphs[0].quad, Rect(0, 24, 10, 14));  // 40 - yoffset 2 - height 14
    EXPECT_EQ(layout.glyphs[1].quad, Rect(1, 4, 3, 3));     // 20 - 13 - 3
    EXPECT_EQ(layout.glyphs[1].line, 1);
}

TEST_F(BitmapFonts, WrapsAtTheWidthBetweenWordsOrAnywhereInChinese) {
    struct Case {
        const char* text;
        float width;
        bool breakWithoutSpace;
        std::size_t lines;
        std::vector<float> lineWidths;
    };
    const Case cases[] = {
        {"AB AB AB", 50, false, 2, {50, 22}},     // "AB AB" fits exactly
        {"AB ABAB", 50, false, 2, {22, 44}},      // the word moves down whole
        {"AB ABAB", 50, true, 2, {50, 22}},       // or breaks where the line is full
        {"ABABAB", 30, false, 3, {22, 22, 22}},   // a word wider than the line is cut
        {"中中中", 40, false, 2, {32, 16}},         // Chinese breaks between any characters
        {"A  ", 30, false, 1, {11}},              // trailing spaces do not count
        {"V", 5, false, 1, {11}},                 // a glyph wider than the line still shows
    };
    for (const Case& c : cases) {
        BMFontLayoutOptions o;
        o.width = c.width;
        o.breakWithoutSpace = c.breakWithoutSpace;
        BMFontLayout layout = layoutBMFontText(*font(), c.text, o);
        EXPECT_EQ(layout.lineWidths.size(), c.lines) << c.text;
        EXPECT_EQ(layout.lineWidths, c.lineWidths) << c.text;
    }
}

TEST_F(BitmapFonts, BrokenFontFilesAreRejectedWithAReason) {
    const std::string common = "common lineHeight=20 base=16\n";
    const std::string page = "page id=0 file=\"font.png\"\n";
    const std::string glyph = "char id=65 x=0 y=0 width=10 height=14 xoffset=0 yoffset=2 xadvance=11 page=0\n";
    static const char kBinary[] = "common lineHeight=20\0page id=0 file=\"a.png\"\n";
    const std::string cases[] = {
        "",
        page + glyph,                                                  // no common line
        "common lineHeight=0 base=0\n" + page,                         // no line height
        "common lineHeight=abc\n" + page,
        common + glyph,                                                // no page
        common + "page id=0 file=\"../../etc/passwd\"\n",              // page outside the folder
        common + "page id=0 file=\"/abs.png\"\n",
        common + "page id=-1 file=\"font.png\"\n",
        std::string(kBinary, sizeof kBinary - 1),                     // binary
    };
    for (const std::string& text : cases) {
        std::string error;
        EXPECT_EQ(BMFontConfiguration::createWithText(text, "", &error), nullptr) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST_F(BitmapFonts, DamagedGlyphLinesAreLeftOutAndTheRestLoads) {
    const std::string text =
        "common lineHeight=20 base=16\npage id=0 file=\"font.png\"\n"
        "char id=65 x=0 y=0 width=-4 height=14 xadvance=11\n"      // negative width
        "char id=66 x=0 y=0 width=9 height=14 xadvance=11\n"
        "char id=67 x=zz y=0 width=9 height=14\n"                   // not a number
        "char id=68 x=0 y=0 width=9 height=14 page=3\n"             // on a page never named
        "char id=99999999 x=0 y=0 width=1 height=1\n"               // no such code point
        "kerning first=66 second=66\n";                             // no amount
    BMFontConfiguration* f = BMFontConfiguration::createWithText(text, "");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->glyphCount(), 1u);
    EXPECT_TRUE(f->hasCharacter('B'));
    EXPECT_EQ(f->kerningCount(), 0u);
}

TEST_F(BitmapFonts, AMissingFileGivesNoFontAndALogLine) {
    EXPECT_EQ(FNTConfigLoadFile("render/absent.fnt"), nullptr);
    EXPECT_TRUE(warned("absent.fnt"));
    EXPECT_EQ(LabelBMFont::create("A", "render/absent.fnt"), nullptr);
}

TEST_F(BitmapFonts, TheLabelDrawsOneQuadPerVisibleGlyphFromThePage) {
    LabelBMFont* label = LabelBMFont::create("A B", "render/font.fnt");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(28, 20));
    label->setAnchorPoint({0, 0});
    label->setPosition(100, 50);
    label->setColor({255, 0, 0});
    label->setOpacity(128);

    RecordingRenderer renderer;
    renderer.beginFrame();
    label->visit(renderer, AffineTransform::identity());
    auto quads = renderer.quads();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].textureName, "render/font.png");
    EXPECT_EQ(quads[0].bounds(), Rect(100, 54, 10, 14));
    EXPECT_EQ(quads[1].bounds(), Rect(118, 54, 9, 14));
    EXPECT_EQ(quads[0].color, Color3B(255, 0, 0));
    EXPECT_EQ(quads[0].opacity, 128);
    // The page's own pixels of A: (0, 0) to (10, 14) of a 64 x 32 page.
    EXPECT_FLOAT_EQ(quads[0].uv[3].x, 10.0f / 64);
    EXPECT_FLOAT_EQ(quads[0].uv[0].y, 14.0f / 32);

    label->setString("AB\nAB");
    EXPECT_EQ(label->getContentSize(), Size(22, 40));
}

}  // namespace
