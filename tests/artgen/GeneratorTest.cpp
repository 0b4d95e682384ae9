/*
 * Runs the art generator on a small fixture tree and checks the files, counts and error texts it
 * gives back. The run tests share one helper for their options, and each works in its own
 * temporary directory. Several runs in one test use the same output folders, so the order of the
 * steps matters: a later run finds what the earlier ones left there. The sound test needs no
 * folders: it synthesises into memory and hands the samples to the MP3 and WAV encoders, whose
 * bytes are read back by the tree readers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "artgen/Generator.h"
#include "artgen/Sound.h"
#include "tests/artgen/TreeReaders.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
namespace art = slots::test::art;

// The macro is wrapped in a std::string first because two plain string literals cannot be joined
// with +.
const std::string kFixtures = std::string(SLOTS_FIXTURES_DIR) + "/artgen";

// Outputs and sheets go below `dir`, so two runs given the same `dir` see each other's files,
// while the content folder is shared and is just read. The key words are also what a test needs to
// open the .pvr.ccz files of that run.
artgen::Options optionsFor(const slots::test::TempDir& dir, const std::string& manifest) {
    artgen::Options o;
    o.manifestPath = manifest;
    o.contentDir = kFixtures + "/content";
    o.outDir = dir.file("out");
    o.sheetsDir = dir.file("sheets");
    o.threads = 2;
    o.key.words = {7, 8, 9, 10};
    return o;
}

TEST(ArtGenerator, ContentGivesLayoutsHeroesAndCharacters) {
    artgen::ContentInfo c = artgen::loadContent(kFixtures + "/content");
    EXPECT_TRUE(c.haveLayouts);
    EXPECT_TRUE(c.haveTexts);
    // The 5:3 variant's height wins over the base design's; the width has only the base value.
    EXPECT_DOUBLE_EQ(c.layouts.at(0).reelWidth, 320);
    EXPECT_DOUBLE_EQ(c.layouts.at(0).baseHeight, 230);
    EXPECT_TRUE(c.textChars.count(U'運'));
    EXPECT_TRUE(c.textChars.count(U'!'));

    // A missing content folder is no error: both flags stay false and built-in values take over,
    // three hero ids and a machine 1 with four rows and a wild three cells tall.
    artgen::ContentInfo none = artgen::loadContent(kFixtures + "/no-such-folder");
    EXPECT_FALSE(none.haveLayouts);
    EXPECT_FALSE(none.haveTexts);
    EXPECT_EQ(none.heroIds, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(none.layouts.at(1).rows, 4);
    EXPECT_EQ(none.layouts.at(1).wildSize, 3);
}

TEST(ArtGenerator, DrawsEveryKindAndSkipsWhatIsUpToDate) {
    slots::test::TempDir dir;
    artgen::Options o = optionsFor(dir, kFixtures + "/mini_manifest.txt");
    artgen::RunReport first = artgen::run(o);
    ASSERT_TRUE(first.errors.empty()) << first.errors.front();
    // 15 outputs in all, so an entry added to the fixture manifest changes this sum. Nothing can
    // be reused in the first run, hence made equals outputs.
    EXPECT_EQ(first.outputs, 2 + 6 + 2 + 1 + 2 + 1 + 1);
    EXPECT_EQ(first.made, first.outputs);

    // The cell follows the fixture's layout: 320 x 230 points at 0.618.
    std::string error;
    art::PvrInfo pvr;
    auto plist = art::readText(o.outDir + "/768x1280/Mini/Mini.plist");
    // 320 x 0.618 = 197.76 and 230 x 0.618 = 142.14, rounded to 198 and 142.
    EXPECT_NE(plist.find("<string>{198,142}</string>"), std::string::npos);
    ASSERT_TRUE(art::readPvrCcz(art::readBytes(o.outDir + "/768x1280/Mini/Mini.pvr.ccz"), o.key.words, pvr, error)) << error;
    EXPECT_NE(art::readText(o.outDir + "/480x800/Mini/Words-zh-hant.plist").find("Mini/word.png"), std::string::npos);
    EXPECT_TRUE(fs::exists(o.outDir + "/480x800/Mini/back.plist"));
    art::BmFont font;
    ASSERT_TRUE(art::readBmFont(art::readText(o.outDir + "/768x1280/Font/Mini.fnt"), font, error)) << error;
    EXPECT_NE(std::find(font.ids.begin(), font.ids.end(), unsigned(U'旋')), font.ids.end()) << "the font's own extra";
    EXPECT_NE(std::find(font.ids.begin(), font.ids.end(), unsigned(U'運')), font.ids.end()) << "from the text table";
    EXPECT_TRUE(fs::exists(o.sheetsDir + "/index.html"));
    EXPECT_TRUE(fs::exists(o.sheetsDir + "/768x1280/Mini/Mini.png"));

    // The options and folders are unchanged, so each output counts as skipped and none as made.
    artgen::RunReport second = artgen::run(o);
    EXPECT_TRUE(second.errors.empty());
    EXPECT_EQ(second.made, 0);
    EXPECT_EQ(second.skipped, first.outputs);

    // A missing output is drawn again, and only that one.
    fs::remove(o.outDir + "/Sound/click.wav");
    // The atlas itself is still in place here. Its missing sheet picture is enough to have it
    // drawn again, which together with the sound makes two.
    fs::remove(o.sheetsDir + "/480x800/Mini/Mini.png");
    artgen::RunReport third = artgen::run(o);
    EXPECT_EQ(third.made, 2);

    // A changed entry redraws its own outputs only (one per resolution folder).
    std::string text = art::readText(o.manifestPath);
    std::string changed = dir.file("changed.txt");
    // 12 is the length of "colour=green". The stream is a temporary, closed at the end of this
    // statement, so the text is on disk before the next run reads it. The output folder stays the
    // same, which lets the run compare the new entries with the old outputs.
    std::ofstream(changed) << text.replace(text.find("colour=green"), 12, "colour=red");
    o.manifestPath = changed;
    artgen::RunReport fourth = artgen::run(o);
    EXPECT_TRUE(fourth.errors.empty());
    EXPECT_EQ(fourth.made, 2);
}

TEST(ArtGenerator, SaysWhenNothingMatchesOrTheManifestIsMissingAndReportsProgress) {
    slots::test::TempDir dir;
    artgen::Options o = optionsFor(dir, kFixtures + "/mini_manifest.txt");
    // A filter that selects nothing is reported as an error, so a mistyped one does not pass for a
    // finished run.
    o.only = "NoSuchFolder/";
    artgen::RunReport none = artgen::run(o);
    ASSERT_EQ(none.errors.size(), 1u);
    EXPECT_EQ(none.errors[0], "--only 'NoSuchFolder/' matched no output");

    o.only = "Sound/";
    int calls = 0, last = 0, total = 0;
    // The counters are plain ints although the run has two threads, so this relies on the calls
    // coming one after another: `done` must go 1, 2, 3 and so on up to the total.
    o.progress = [&](int done, int of) {
        ++calls;
        EXPECT_EQ(done, last + 1);
        last = done;
        total = of;
    };
    artgen::RunReport sounds = artgen::run(o);
    EXPECT_TRUE(sounds.errors.empty());
    EXPECT_GT(sounds.outputs, 0);
    EXPECT_EQ(calls, sounds.outputs);
    EXPECT_EQ(total, sounds.outputs);

    // Fresh options, so the filter and the progress callback set above do not apply here.
    artgen::RunReport missing = artgen::run(optionsFor(dir, dir.file("none.txt")));
    ASSERT_EQ(missing.errors.size(), 1u);
    EXPECT_EQ(missing.errors[0], "no manifest '" + dir.file("none.txt") + "'");
}

TEST(ArtGenerator, ManifestErrorsStopTheRunBeforeDrawing) {
    slots::test::TempDir dir;
    std::string manifest = dir.file("bad.txt");
    std::ofstream(manifest) << "atlas A/A | x\n  A/a.png 10x10 nosuchpainter | y\n  A/b.png tenxten glow | z\n";
    artgen::RunReport r = artgen::run(optionsFor(dir, manifest));
    ASSERT_EQ(r.errors.size(), 4u);  // a bad size twice (two folders) and an unknown painter twice
    EXPECT_EQ(r.made, 0);
    // Not even the output folder exists, so the errors were found before anything was written.
    EXPECT_FALSE(fs::exists(dir.file("out")));
}

TEST(ArtSound, MusicLoopsOnWholeBarsAndEffectsEncode) {
    artgen::Params music;
    music.set("synth", "music");
    music.set("bpm", "120");
    music.set("bars", "2");
    artgen::Audio a;
    std::string error;
    ASSERT_TRUE(artgen::synthesise(music, a, error)) << error;
    EXPECT_EQ(a.channels, 2);
    // The exact length matters: a tail appended after the last bar would make the loop late. The
    // last factor 2 is for the two channels.
    EXPECT_EQ(a.samples.size(), std::size_t(2 * 4 * 0.5 * artgen::kSampleRate) * 2);  // 2 bars of 4 beats, 0.5 s each
    // The tail folded onto the head: the loop starts with sound, not silence.
    float head = 0;
    // 2000 values are the first 1000 stereo frames.
    for (std::size_t i = 0; i < 2000; ++i) head = std::max(head, std::abs(a.samples[i]));
    EXPECT_GT(head, 0.01f);

    artgen::Params click;
    click.set("synth", "click");
    click.set("length", "0.1");
    // The same `a` is filled again; the single channel checked below shows that nothing of the
    // stereo music is left in it.
    ASSERT_TRUE(artgen::synthesise(click, a, error)) << error;
    std::vector<std::uint8_t> mp3;
    ASSERT_TRUE(artgen::encodeMp3(a, 96, mp3, error)) << error;
    int frames = 0, rate = 0;
    ASSERT_TRUE(art::mp3Frames(mp3, frames, rate, error)) << error;
    EXPECT_EQ(rate, artgen::kSampleRate);
    // LAME marks this tag "Info" for a constant bit rate and "Xing" for a variable one.
    EXPECT_NE(std::string(mp3.begin(), mp3.begin() + 64).find("Info"), std::string::npos) << "LAME tag frame first";
    int channels = 0, bits = 0;
    std::size_t data = 0;
    ASSERT_TRUE(art::wavInfo(artgen::encodeWav(a), channels, rate, bits, data));
    EXPECT_EQ(channels, 1);
    EXPECT_EQ(bits, 16);
    EXPECT_EQ(data, a.samples.size() * 2);

    artgen::Params unknown;
    unknown.set("synth", "theremin");
    EXPECT_FALSE(artgen::synthesise(unknown, a, error));
}

}  // namespace
