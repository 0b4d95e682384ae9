/*
 * Feeds short manifest texts to the parser and checks the jobs they expand to. Text goes through
 * parseManifest, which collects sections and line errors, and then through expand, which
 * multiplies sections by resolution folder, language and hero id and works out frame sizes from
 * the content's layouts. Tests of whole jobs take both steps through one helper and then look jobs
 * and frames up by name, so the order of the results is not tested. The size formulas, language
 * picking and UTF-8 helpers are also called directly.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "artgen/Manifest.h"

namespace {

using artgen::ContentInfo;
using artgen::Job;
using artgen::Kind;

// The path includes the resolution folder where the job has one. The result points into `jobs`, so
// the vector must stay alive and unchanged while it is used; null means no such job.
const Job* findJob(const std::vector<Job>& jobs, const std::string& path) {
    for (const Job& j : jobs)
        if (j.path == path) return &j;
    return nullptr;
}

// Looks in one job only, because the same frame name occurs in several of them, once per folder or
// language.
const artgen::FrameJob* findFrame(const Job& job, const std::string& name) {
    for (const auto& f : job.frames)
        if (f.name == name) return &f;
    return nullptr;
}

// The manifest goes into the caller's variable so that it outlives the returned jobs; each test
// declares it before them.
std::vector<Job> expandText(const std::string& text, artgen::Manifest& keep, const ContentInfo& content = {}) {
    keep = artgen::parseManifest(text);
    std::vector<std::string> errors;
    std::vector<Job> jobs = artgen::expand(keep, content, errors);
    // gtest evaluates the message only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    return jobs;
}

TEST(ArtManifest, SizeTermsEvaluate) {
    const std::map<std::string, double> vars{{"cw", 300}, {"ch", 240}, {"rows", 3}};
    // Products bind before sums: 5*300+80 = 1580 and 3*240+20 = 740. Refused are a division by
    // zero, an unknown name, a missing operand, an open bracket, an empty text and two numbers
    // with no operator between them.
    struct Case {
        const char* expr;
        bool ok;
        double value;
    } cases[] = {
        {"120", true, 120},       {"5*cw+80", true, 1580}, {"rows*ch+20", true, 740}, {"cw*0.5", true, 150},
        {"(cw+ch)/2", true, 270}, {"-10+20", true, 10},    {"cw/0", false, 0},        {"depth*2", false, 0},
        {"5*", false, 0},         {"(1+2", false, 0},      {"", false, 0},            {"3 4", false, 0},
    };
    for (const Case& c : cases) {
        double v = 0;
        EXPECT_EQ(artgen::evaluate(c.expr, vars, v), c.ok) << c.expr;
        // A refused formula promises nothing about `v`, so the value is compared for good ones
        // only.
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.value) << c.expr;
        }
    }
}

TEST(ArtManifest, BadLinesAreReportedWithTheirNumbers) {
    artgen::Manifest m = artgen::parseManifest(
        "  stray 1x1 glow | indented before any section\n"
        "poster Foo/bar | no such kind\n"
        "atlas Good/Atlas | fine\n"
        "  onlyname | a frame without size\n"
        "image Foo.png 10x10 | an image without a painter\n");
    // Four of the five lines are bad, and each is reported: the parser goes on after an error.
    ASSERT_EQ(m.errors.size(), 4u);
    EXPECT_EQ(m.errors[0].rfind("line 1:", 0), 0u);
    EXPECT_EQ(m.errors[1].rfind("line 2:", 0), 0u);
    EXPECT_EQ(m.errors[2].rfind("line 4:", 0), 0u);
    EXPECT_EQ(m.errors[3].rfind("line 5:", 0), 0u);
    // The unknown kind and the image without a painter leave no section behind, and the frame
    // without a size is not added to the good atlas.
    ASSERT_EQ(m.sections.size(), 1u);
    EXPECT_TRUE(m.sections[0].frames.empty());
}

TEST(ArtManifest, DescriptionsAndQuotedTextsStayApart) {
    // The first bar outside quotes ends the parameters. Bars inside quotes belong to the text, and
    // later bars belong to the description.
    artgen::Manifest m = artgen::parseManifest(
        "atlas A/B | the atlas\n"
        "  A/x.png 10x10 caption text=\"GOOD LUCK|祝你 好运\" | a | b\n"
        "  A/y.png 10x10 glow |\n");
    ASSERT_EQ(m.sections.at(0).frames.size(), 2u);
    const artgen::Entry& x = m.sections[0].frames[0];
    EXPECT_EQ(x.params.str("text"), "GOOD LUCK|祝你 好运");
    EXPECT_EQ(x.about, "a | b");
    // An empty description still has its bar taken as the separator, not as an option without a
    // value.
    EXPECT_FALSE(m.sections[0].frames[1].params.has("|"));
}

TEST(ArtManifest, ExpandsFoldersLanguagesRangesAndDigits) {
    artgen::Manifest m;
    // {0..2} includes both ends, and {loc} gives -en, -zh and -zh-hant, which take the first,
    // second and third text. In a frame name it adds frames to one atlas; in a section name it
    // makes separate jobs.
    std::vector<Job> jobs = expandText(
        "atlas T/T | plain\n"
        "  T/coin_{0..2}.png 100x100 coin | three frames\n"
        "  T/title{loc}.png 100x50 caption text=\"A|B|C\" | three languages in one atlas\n"
        "  T/Num/ 50 digits chars=0%, | three digits\n"
        "atlas T/L{loc} loc | one atlas per language\n"
        "  T/word.png 100x50 caption text=\"A|B\" | two texts given\n"
        "sound Sound/x.wav synth=click | fixed\n",
        m);
    // Two resolution folders for the plain atlas, three languages x two folders, one sound.
    ASSERT_EQ(jobs.size(), 2u + 6u + 1u);
    const Job* plain = findJob(jobs, "768x1280/T/T");
    ASSERT_NE(plain, nullptr);
    ASSERT_EQ(plain->frames.size(), 3u + 3u + 3u);
    EXPECT_EQ(findFrame(*plain, "T/coin_2.png")->params.str("index"), "2");
    EXPECT_EQ(findFrame(*plain, "T/title-zh.png")->params.str("text"), "B");
    EXPECT_EQ(findFrame(*plain, "T/title-zh-hant.png")->params.str("text"), "C");
    // The comma in "0%," is a character to draw, not a list separator, and each character names
    // its own frame.
    EXPECT_NE(findFrame(*plain, "T/Num/%.png"), nullptr);
    EXPECT_NE(findFrame(*plain, "T/Num/,.png"), nullptr);

    const Job* hant = findJob(jobs, "480x800/T/L-zh-hant");
    ASSERT_NE(hant, nullptr);
    // The game path leaves out the resolution folder, so it is the same for both sizes.
    EXPECT_EQ(hant->gamePath, "T/L-zh-hant");
    // Only two texts: traditional Chinese takes the last one given.
    EXPECT_EQ(findFrame(*hant, "T/word.png")->params.str("text"), "B");

    const Job* sound = findJob(jobs, "Sound/x.wav");
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->folder.empty());
    EXPECT_EQ(sound->outputFiles(), std::vector<std::string>{"Sound/x.wav"});
}

TEST(ArtManifest, PixelSizesFollowTheFolderOrTheBackgroundFactor) {
    artgen::Manifest m;
    std::vector<Job> jobs = expandText(
        "atlas P/P | one of each\n"
        "  P/button.png 200x100 button | drawn at the folder's factor\n"
        "  P/back.png 200x100 tint bg | drawn for the smaller sibling\n",
        m);
    // Sizes round to the nearest pixel: 100 x 0.618 = 61.8 gives 62. The bg flag uses 0.387 in
    // both folders, so back.png is 77 x 39 even in the larger one.
    struct Case {
        const char* path;
        const char* frame;
        int w, h;
    } cases[] = {
        {"768x1280/P/P", "P/button.png", 124, 62},  // 200 x 0.618 = 123.6
        {"480x800/P/P", "P/button.png", 77, 39},    // 200 x 0.387 = 77.4, 38.7
        {"768x1280/P/P", "P/back.png", 77, 39},
        {"480x800/P/P", "P/back.png", 77, 39},
    };
    for (const Case& c : cases) {
        const Job* j = findJob(jobs, c.path);
        ASSERT_NE(j, nullptr) << c.path;
        const artgen::FrameJob* f = findFrame(*j, c.frame);
        ASSERT_NE(f, nullptr) << c.frame;
        EXPECT_EQ(f->pixelWidth, c.w) << c.path << " " << c.frame;
        EXPECT_EQ(f->pixelHeight, c.h) << c.path << " " << c.frame;
    }
}

TEST(ArtManifest, CellSizesComeFromTheMachineLayout) {
    ContentInfo content;
    // The values are cell width, cell height, rows and the wild's height in cells, read by the
    // formulas as cw, ch, rows and wild.
    content.layouts[0] = {300, 240, 3, 1};
    content.layouts[1] = {280, 180, 4, 3};
    artgen::Manifest m;
    std::vector<Job> jobs = expandText(
        "atlas M/m0 machine=0 | machine 0\n"
        "  cell.png cwxch symbol | one cell\n"
        "atlas M/m1 machine=1 | machine 1\n"
        "  wild.png cwxch*wild symbol | a tall wild\n"
        "  frame.png 5*cw+80xrows*ch+80 reelframe | the frame\n",
        m, content);
    const Job* m0 = findJob(jobs, "768x1280/M/m0");
    const Job* m1 = findJob(jobs, "768x1280/M/m1");
    ASSERT_TRUE(m0 && m1);
    // width and height are in design points, before the folder's factor, so the 0.618 folder still
    // gives 300.
    EXPECT_DOUBLE_EQ(findFrame(*m0, "cell.png")->width, 300);
    EXPECT_DOUBLE_EQ(findFrame(*m0, "cell.png")->height, 240);
    // Machine 1 has 180-point cells: 180 x 3 = 540 for the wild, and 5 x 280 + 80 = 1480 by 4 x
    // 180 + 80 = 800 for the frame.
    EXPECT_DOUBLE_EQ(findFrame(*m1, "wild.png")->height, 540);
    EXPECT_DOUBLE_EQ(findFrame(*m1, "frame.png")->width, 1480);
    EXPECT_DOUBLE_EQ(findFrame(*m1, "frame.png")->height, 800);
}

TEST(ArtManifest, MachinePicturesFollowTheContentsHeroIds) {
    ContentInfo content;
    // The gap before 5 shows that the ids are used as given, not counted up from 0.
    content.heroIds = {0, 1, 5};
    artgen::Manifest m;
    // In byhero a semicolon separates the machines and a bar the languages of one name.
    std::vector<Job> jobs = expandText(
        "atlas H/hero_{hero} | per machine\n"
        "  hero_{hero}.png 10x10 hero | picture\n"
        "  name_{hero}{loc}.png 10x10 caption byhero=\"ZERO|零;ONE|一\" | name\n",
        m, content);
    // Three ids in two folders; the {loc} in a frame name adds frames, not jobs.
    EXPECT_EQ(jobs.size(), 6u);
    const Job* five = findJob(jobs, "480x800/H/hero_5");
    ASSERT_NE(five, nullptr);
    EXPECT_NE(findFrame(*five, "hero_5.png"), nullptr);
    // Pictures beyond the list of names take the last name.
    EXPECT_EQ(findFrame(*five, "name_5-zh.png")->params.str("text"), "一");
    const Job* zero = findJob(jobs, "480x800/H/hero_0");
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(findFrame(*zero, "name_0-en.png")->params.str("text"), "ZERO");
}

TEST(ArtManifest, OutputFilesByKind) {
    artgen::Manifest m;
    std::vector<Job> jobs = expandText(
        "image Common/bg.pvr.ccz 10x10 tint bg plist | with a frame list\n"
        "font Font/T.fnt size=10 | font\n"
        "animation Animation/Chest/Chest.ExportJson kind=chestopen | animation\n",
        m);
    using V = std::vector<std::string>;
    // The whole .pvr.ccz ending is replaced, so the list is bg.plist and not bg.pvr.plist. The
    // brackets round V{...} keep its comma from splitting the macro's arguments.
    EXPECT_EQ(findJob(jobs, "480x800/Common/bg.pvr.ccz")->outputFiles(),
              (V{"480x800/Common/bg.pvr.ccz", "480x800/Common/bg.plist"}));
    EXPECT_EQ(findJob(jobs, "480x800/Font/T.fnt")->outputFiles(), (V{"480x800/Font/T.fnt", "480x800/Font/T.png"}));
    EXPECT_EQ(findJob(jobs, "768x1280/Animation/Chest/Chest.ExportJson")->outputFiles(),
              (V{"768x1280/Animation/Chest/Chest.ExportJson", "768x1280/Animation/Chest/Chest0.png",
                 "768x1280/Animation/Chest/Chest0.plist"}));
}

TEST(ArtManifest, LanguagePartsAndUtf8) {
    EXPECT_EQ(artgen::pickLanguage("SPIN|旋转|旋轉", 0), "SPIN");
    EXPECT_EQ(artgen::pickLanguage("SPIN|旋转|旋轉", 2), "旋轉");
    EXPECT_EQ(artgen::pickLanguage("SPIN", 2), "SPIN");
    // An empty part in the middle is a given text and stays empty; the fallback to the last text
    // is for parts beyond the end.
    EXPECT_EQ(artgen::pickLanguage("a||c", 1), "");
    // 0xff can never occur in UTF-8, and 0xc3 opens a two-byte sequence that has no second byte
    // here.
    std::u32string cps = artgen::decodeUtf8("A旋\xff\xc3");  // a stray byte and a cut sequence are skipped
    EXPECT_EQ(cps, std::u32string(U"A旋"));
    std::string back;
    // The three characters take one, three and four bytes, so several sequence lengths make the
    // round trip.
    for (char32_t c : std::u32string_view(U"A旋😀")) back += artgen::encodeUtf8(c);
    EXPECT_EQ(artgen::decodeUtf8(back), std::u32string(U"A旋😀"));
}

}  // namespace
