// The generated resource tree against the manifest: every listed output exists, parses as its
// format says (docs/formats.md) and has the size the manifest gives it.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "BuildSettings.h"
#include "artgen/Generator.h"
#include "artgen/Particles.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Plist.h"
#include "engine/core/Value.h"
#include "tests/artgen/TreeReaders.h"

namespace {

namespace fs = std::filesystem;
namespace art = slots::test::art;

const std::string kRoot = SLOTS_ART_RESOURCES;
// readPvrCcz needs these four words in this order to decipher the tree's textures.
const std::array<std::uint32_t, 4> kKey{buildsettings::kTextureKey1, buildsettings::kTextureKey2,
                                        buildsettings::kTextureKey3, buildsettings::kTextureKey4};

struct Tree {
    artgen::Manifest manifest;
    artgen::ContentInfo content;
    std::vector<artgen::Job> jobs;
};

// Loads and expands the manifest on the first call and hands the same tree to each test after
// that. The object is never deleted, so references into it stay valid until the program ends.
const Tree& tree() {
    static Tree* t = [] {
        auto* tr = new Tree;
        std::string text = art::readText(SLOTS_ART_MANIFEST);
        tr->manifest = artgen::parseManifest(text);
        tr->content = artgen::loadContent(SLOTS_ART_CONTENT);
        std::vector<std::string> errors;
        tr->jobs = artgen::expand(tr->manifest, tr->content, errors);
        return tr;
    }();
    return *t;
}

// Gives the exact text that the plists use for a size, without spaces: {768,1280}. Sizes are
// compared as such strings.
std::string sizeText(int w, int h) { return "{" + std::to_string(w) + "," + std::to_string(h) + "}"; }

// Returns null for a null dictionary, a missing key and a value of another type alike. Calls can
// therefore be nested, and one null check at the end is enough.
engine::Dictionary* dictAt(engine::Dictionary* d, const char* key) {
    return d ? dynamic_cast<engine::Dictionary*>(d->objectForKey(key)) : nullptr;
}

// Follows an atlas from its plist to its texture: first the frames against the manifest, then the
// texture that the metadata names. A failed ASSERT leaves this function alone, so the calling loop
// still goes on to the next job. The same holds for the other check functions.
void checkAtlas(const artgen::Job& job) {
    // Opened before the plist is read and closed after the last use of its objects.
    engine::AutoreleaseScope scope;
    engine::Dictionary* root = engine::plist::readDictionaryFromFile(kRoot + "/" + job.path + ".plist");
    ASSERT_NE(root, nullptr) << job.path << ".plist does not parse";
    engine::Dictionary* frames = dictAt(root, "frames");
    engine::Dictionary* meta = dictAt(root, "metadata");
    ASSERT_TRUE(frames && meta) << job.path;
    // With the lookup of each name below, equal counts rule out extra frames as well as missing
    // ones, as long as the names of a job differ.
    EXPECT_EQ(frames->count(), job.frames.size()) << job.path;
    for (const artgen::FrameJob& f : job.frames) {
        engine::Dictionary* fd = dictAt(frames, f.name.c_str());
        ASSERT_NE(fd, nullptr) << job.path << " lacks " << f.name;
        const engine::String* size = fd->stringForKey("sourceSize");
        ASSERT_NE(size, nullptr);
        // The size before trimming is compared, because that is the one the manifest sets. The
        // trimmed rectangle depends on the drawing, so the fields below are tested for presence
        // alone.
        EXPECT_EQ(size->getString(), sizeText(f.pixelWidth, f.pixelHeight)) << f.name;
        for (const char* k : {"frame", "offset", "rotated", "sourceColorRect"}) EXPECT_NE(fd->objectForKey(k), nullptr) << f.name << " " << k;
    }
    EXPECT_EQ(meta->stringForKey("format")->getString(), "2");
    std::string texture = meta->stringForKey("textureFileName")->getString();
    // The texture name is relative to the folder of the plist, not to the resource root.
    std::string dir = fs::path(kRoot + "/" + job.path).parent_path().string();
    art::PvrInfo pvr;
    std::string error;
    ASSERT_TRUE(art::readPvrCcz(art::readBytes(dir + "/" + texture), kKey, pvr, error)) << texture << ": " << error;
    // The size stated in the plist must be that of the deciphered texture, or frame rectangles
    // would be laid over a sheet of another size.
    EXPECT_EQ(sizeText(pvr.width, pvr.height), meta->stringForKey("size")->getString()) << job.path;
    EXPECT_EQ(pvr.flags, 2u) << "premultiplied";
}

void checkPicture(const artgen::Job& job) {
    // A picture job keeps its size in its first frame. at() throws if there is none, where []
    // would be undefined.
    const artgen::FrameJob& f = job.frames.at(0);
    std::vector<std::uint8_t> bytes = art::readBytes(kRoot + "/" + job.path);
    int w = 0, h = 0;
    std::string error;
    // The extension picks the reader, and whatever is neither .pvr.ccz nor .jpg has to be an 8-bit
    // RGBA PNG.
    if (artgen::endsWith(job.path, ".pvr.ccz")) {
        art::PvrInfo pvr;
        ASSERT_TRUE(art::readPvrCcz(bytes, kKey, pvr, error)) << job.path << ": " << error;
        w = pvr.width;
        h = pvr.height;
    } else if (artgen::endsWith(job.path, ".jpg")) {
        ASSERT_TRUE(art::jpegSize(bytes, w, h)) << job.path;
    } else {
        ASSERT_TRUE(art::pngSize(bytes, w, h)) << job.path;
    }
    EXPECT_EQ(sizeText(w, h), sizeText(f.pixelWidth, f.pixelHeight)) << job.path;
}

// Checks that the font has a glyph for each character the game needs and that its page picture has
// the size the font file states.
void checkFont(const artgen::Job& job) {
    art::BmFont font;
    std::string error;
    ASSERT_TRUE(art::readBmFont(art::readText(kRoot + "/" + job.path), font, error)) << job.path << ": " << error;
    std::set<unsigned> ids(font.ids.begin(), font.ids.end());
    // A fixed base set, needed in each font whatever the content's texts contain. The space counts
    // too, since it needs an advance width.
    for (char c : std::string("0123456789,.%:!?ABCxyz ")) EXPECT_TRUE(ids.count(unsigned(c))) << job.path << " lacks '" << c << "'";
    for (char32_t c : tree().content.textChars)
        if (c >= 32) {
            EXPECT_TRUE(ids.count(unsigned(c))) << job.path << " lacks U+" << std::hex << unsigned(c);
        }
    // The page picture is looked up beside the .fnt file.
    std::string page = fs::path(kRoot + "/" + job.path).parent_path().string() + "/" + font.page["file"];
    int w = 0, h = 0;
    ASSERT_TRUE(art::pngSize(art::readBytes(page), w, h)) << page;
    // Compared as text, so scaleW must be the plain decimal number without leading zeros.
    EXPECT_EQ(std::to_string(w), font.common["scaleW"]);
    EXPECT_EQ(std::to_string(h), font.common["scaleH"]);
}

void checkParticle(const artgen::Job& job) {
    engine::AutoreleaseScope scope;
    engine::Dictionary* d = engine::plist::readDictionaryFromFile(kRoot + "/" + job.path);
    ASSERT_NE(d, nullptr) << job.path;
    // The list of required keys comes from the generator itself, so a key added there is demanded
    // here without a change to this test.
    for (const artgen::ParticleKey& k : artgen::particleKeys()) EXPECT_NE(d->objectForKey(k.name), nullptr) << job.path << " " << k.name;
    const engine::String* texture = d->stringForKey("textureFileName");
    ASSERT_NE(texture, nullptr);
    // The texture is looked up in the Particle folder, whatever folder the effect's own plist is
    // in.
    EXPECT_TRUE(fs::exists(kRoot + "/Particle/" + texture->getString())) << job.path << " names " << texture->getString();
}

// Checks the syntax of the JSON, then the files beside it, then that the display names in the JSON
// can be found in the frame list.
void checkAnimation(const artgen::Job& job) {
    std::string json = art::readText(kRoot + "/" + job.path), error;
    ASSERT_TRUE(art::jsonWellFormed(json, error)) << job.path << ": " << error;
    for (const std::string& file : job.outputFiles()) EXPECT_TRUE(fs::exists(kRoot + "/" + file)) << file;
    engine::AutoreleaseScope scope;
    // Relies on the order of outputFiles(): the entry at index 2 must be the plist with the
    // frames.
    engine::Dictionary* list = engine::plist::readDictionaryFromFile(kRoot + "/" + job.outputFiles()[2]);
    ASSERT_NE(list, nullptr);
    // Every display the bones name is a frame of the list.
    std::size_t at = 0;
    // A plain text search, not a parse, so it depends on the exact spacing the generator writes.
    // The text was found well formed above, so the closing bracket and quotes looked for below
    // exist.
    while ((at = json.find("\"displays\": [", at)) != std::string::npos) {
        std::size_t end = json.find(']', at);
        // The search text is 13 characters long, so at + 13 is the first character after the
        // opening bracket.
        std::size_t q = json.find('"', at + 13);
        // A quote past the closing bracket belongs to the next key, so an empty list checks
        // nothing.
        while (q != std::string::npos && q < end) {
            std::size_t close = json.find('"', q + 1);
            std::string name = json.substr(q + 1, close - q - 1);
            EXPECT_NE(dictAt(dictAt(list, "frames"), name.c_str()), nullptr) << name;
            // Starting behind the closing quote makes the next hit the opening quote of the
            // following name.
            q = json.find('"', close + 1);
        }
        at = end;
    }
}

// Works out the playing time from the file's own data and compares it with the length that the
// manifest's options ask for.
void checkSound(const artgen::Job& job) {
    std::vector<std::uint8_t> bytes = art::readBytes(kRoot + "/" + job.path);
    std::string error;
    double seconds = 0;
    if (artgen::endsWith(job.path, ".mp3")) {
        int frames = 0, rate = 0;
        ASSERT_TRUE(art::mp3Frames(bytes, frames, rate, error)) << job.path << ": " << error;
        // An MPEG-1 Layer III frame holds 1152 samples, so 100 frames at 44100 Hz last about 2.61
        // seconds.
        seconds = frames * 1152.0 / rate;
    } else {
        int channels = 0, rate = 0, bits = 0;
        std::size_t data = 0;
        ASSERT_TRUE(art::wavInfo(bytes, channels, rate, bits, data)) << job.path;
        // Channels times bits over 8 is the size of one sample frame: 88200 bytes of 16-bit mono
        // at 44100 Hz make one second.
        seconds = double(data) / (channels * bits / 8) / rate;
    }
    const artgen::Params& p = job.section->options;
    // Music is measured in bars of four beats. The defaults of 16 bars at 112 beats a minute give
    // 16 * 4 * 60 / 112, about 34.3 seconds. Other sounds state their length in seconds.
    double expected = p.str("synth") == "music" ? p.num("bars", 16) * 4 * 60 / p.num("bpm", 112) : p.num("length", 1);
    // The tolerance leaves room for the whole frames an MP3 is made of: at 44100 Hz one lasts
    // about 0.026 seconds.
    EXPECT_NEAR(seconds, expected, 0.15) << job.path;
}

TEST(ArtTree, EveryListedResourceExistsParsesAndHasItsSize) {
    ASSERT_TRUE(tree().manifest.errors.empty()) << tree().manifest.errors.front();
    // Guards against a manifest that expands to few jobs or none, with which the loop below would
    // pass without checking much.
    ASSERT_GT(tree().jobs.size(), 100u);
    for (const artgen::Job& job : tree().jobs) {
        // This ASSERT is in the test body, so the first missing file ends the whole test. The
        // checks below can then count on the outputs being there.
        for (const std::string& f : job.outputFiles()) ASSERT_TRUE(fs::exists(kRoot + "/" + f)) << f << " was not generated";
        switch (job.section->kind) {
            case artgen::Kind::Atlas: checkAtlas(job); break;
            case artgen::Kind::Image:
            // Both kinds are one picture in one file, so they share a check.
            case artgen::Kind::Texture: checkPicture(job); break;
            case artgen::Kind::Font: checkFont(job); break;
            case artgen::Kind::Particle: checkParticle(job); break;
            case artgen::Kind::Animation: checkAnimation(job); break;
            case artgen::Kind::Sound: checkSound(job); break;
        }
    }
}

// Names the game's screens ask for, spot-checked so that a manifest that loses one fails here.
TEST(ArtTree, TheNamesTheScreensAskForAreThere) {
    struct Case {
        const char* file;
        const char* frame;  // null: the file alone
    } cases[] = {
        {"768x1280/GameLayer/PauseAlert.plist", "PauseAlert/item_bar.png"},
        {"480x800/GameLayer/GameLayer.plist", "GameLayer/NumFreeSpin/9.png"},
        {"480x800/GameLayer/GameLayer.plist", "GameLayer/NumGold/,.png"},
        {"480x800/GameLayer/GameLayer.plist", "GameLayer/bg_hub-android.png"},
        {"768x1280/GameLayer/GameLayer-zh-hant.plist", "GameLayer/str_stopauto_nor.png"},
        {"768x1280/GameLayer/EffectABC.plist", "EffectABC/!.png"},
        {"768x1280/GameLayer/WinningSettlementAlert.plist", "WinningSettlementAlert/str_title-zh.png"},
        {"768x1280/SlotScene_0/slots_1/hero.plist", "hero/Symbol_15.png"},
        {"768x1280/SlotScene_0/slots_0/hero.plist", "hero/Small_13.png"},
        {"768x1280/SlotScene_0/slots_0/bg_bonus_0.plist", "bg_bonus_0.png"},
        {"768x1280/SlotScene_0/bg_2_1.plist", "bg_2_1.png"},
        {"768x1280/SlotScene_0/hero_image_1.plist", "str_hero_name_1-en.png"},
        {"768x1280/Common/LevelPrompt.plist", "LevelPrompt/LevelPercentNum/%.png"},
        {"768x1280/DailySlotsLayer/DailySlots-pay.plist", "DailySlots/TimeNum/:.png"},
        {"768x1280/DailySlotsLayer/DailySlotsAlert.plist", "DailySlotsAlert/MultNum/%.png"},
        {"480x800/LobbyLayer/LobbyLayer-zh.plist", "LobbyLayer/btn_start_nor.png"},
        {"480x800/Common/Common.plist", "common/coins_3.png"},
        {"480x800/Common/bg_alert_1.plist", "Common/bg_alert_1.png"},
        {"480x800/Common/bg_alert_7.pvr.ccz", nullptr},
        {"768x1280/SlotScene_0/slots_1/pillar_bonus_1.pvr.ccz", nullptr},
        {"768x1280/Splash.jpg", nullptr},
        {"768x1280/Font/PayTable.fnt", nullptr},
        {"480x800/Animation/ChestOpen/ChestOpen0.png", nullptr},
        {"Particle/starComet.plist", nullptr},
        {"Particle/FireworkTexture5.png", nullptr},
        {"Sound/alert_dismis.mp3", nullptr},
        {"Sound/double_reward_bad.wav", nullptr},
    };
    engine::AutoreleaseScope scope;
    for (const Case& c : cases) {
        std::string path = kRoot + "/" + c.file;
        ASSERT_TRUE(fs::exists(path)) << c.file;
        // Entries without a frame name end here. They include pictures and sounds, which are not
        // plists.
        if (!c.frame) continue;
        engine::Dictionary* d = engine::plist::readDictionaryFromFile(path);
        // A plist that does not parse gives null, which both dictAt calls pass on, so it fails
        // here with the file and frame named.
        EXPECT_NE(dictAt(dictAt(d, "frames"), c.frame), nullptr) << c.file << " lacks " << c.frame;
    }
    // The quotes are part of the search text. Without them "ChestBreak" would be found inside
    // "ChestBreak1" and prove nothing.
    for (const char* name : {"\"ChestBreak1\"", "\"ChestBreak4\"", "\"ChestBreak_Fade1\"", "\"ChestBreak_Fade4\"", "\"ChestBreak\""}) {
        EXPECT_NE(art::readText(kRoot + "/768x1280/Animation/ChestBreak/ChestBreak.ExportJson").find(name), std::string::npos) << name;
    }
    for (const char* name : {"\"ChestOpen_Coins_Grow\"", "\"ChestOpen_Coins_QuickGrow\"", "\"ChestOpen_Coins_Wait\"",
                             "\"ChestOpen_Skrull_Grow\"", "\"ChestOpen_Skrull_QuickGrow\"", "\"ChestOpen_Skrull_Wait\""}) {
        EXPECT_NE(art::readText(kRoot + "/480x800/Animation/ChestOpen/ChestOpen.ExportJson").find(name), std::string::npos) << name;
    }
}

// Every frame name occurs in one atlas of a folder only: the sprite-frame cache keeps the first
// frame of a name, so a second one would never show. The machines' own atlases
// ("SlotScene_0/slots_N/...") share names on purpose: only one machine is loaded at a time.
TEST(ArtTree, NoFrameNameIsInTwoAtlasesOfOneLanguage) {
    std::map<std::string, std::string> seen;  // folder + language + machine + frame -> atlas
    for (const artgen::Job& job : tree().jobs) {
        if (job.section->kind != artgen::Kind::Atlas) continue;
        std::string machine;
        // Position 12 is the first character after the slash of "SlotScene_0/", so the search
        // finds the slash behind the machine's folder: "SlotScene_0/slots_1/hero" gives
        // "SlotScene_0/slots_1". Other atlases keep an empty machine and are compared across their
        // folder.
        if (artgen::startsWith(job.gamePath, "SlotScene_0/slots_")) machine = job.gamePath.substr(0, job.gamePath.find('/', 12));
        for (const artgen::FrameJob& f : job.frames) {
            // The language is part of the key, so atlases of different languages may use the same
            // frame names.
            std::string key = job.folder + "|" + std::to_string(job.language) + "|" + machine + "|" + f.name;
            // emplace leaves an existing entry alone, so on a clash it->second still names the
            // atlas that had the frame first.
            auto [it, fresh] = seen.emplace(key, job.path);
            EXPECT_TRUE(fresh) << f.name << " is in " << it->second << " and " << job.path;
        }
    }
}

}  // namespace
