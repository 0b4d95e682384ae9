/*
 * Exercises GameConfig, which serves configuration trees from an enciphered archive, from shipped
 * property lists or, in editor mode, from files in a writable folder. The fixture points the
 * resource roots and the writable folder at temporary directories, so a test decides what can be
 * found by writing files or by installing an empty root list. A typical test writes its sources,
 * calls decryptGameCfg to take in the archive, and then asks getters for trees. Marker strings
 * inside small dictionaries tell which source answered, and pointer comparisons tell whether a
 * tree came from a cache or was built again. The last test closes the loop by reading back an
 * archive that encryptGameCfg wrote.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>

#include "BuildSettings.h"
#include "config/AppSetting.h"
#include "config/ConfigUtil.h"
#include "config/GameConfig.h"
#include "engine/core/Plist.h"
#include "kit/VnKeyedArchiver.h"
#include "tests/config/ResourceRootsGuard.h"
#include "tests/config/TreeEquality.h"
#include "tests/support/TempDir.h"

using engine::Array;
using engine::Dictionary;
using engine::String;
namespace fs = std::filesystem;

namespace {

const std::string kStore = std::string(SLOTS_FIXTURES_DIR) + "/config/store";

// Each test gets the fixture lists as the shipped content, an empty folder for the archive
// (search path "EncryptConfig" under it), an empty writable folder, editor mode off and a
// fresh store.
class GameConfigTest : public ::testing::Test {
protected:
    // The setting is made current before the config is created, and the fixture's members, with
    // their folders and guards, already exist by then. Tests that build a second GameConfig run
    // under the same setting.
    void SetUp() override {
        setting_ = AppSetting::create();
        AppSetting::setCurrentAppSetting(setting_);
        config_ = GameConfig::create();
    }
    void TearDown() override { AppSetting::setCurrentAppSetting(nullptr); }

    std::string archivePath() const { return archiveRoot_.file("EncryptConfig/GameCfg.bin"); }
    // An ASSERT in a void helper leaves only the helper, not the test that called it. If writing
    // fails, the test goes on and its later expectations fail as well, so read the first failure.
    void writeArchive(Dictionary* root) const {
        fs::create_directories(archiveRoot_.file("EncryptConfig"));
        ASSERT_TRUE(vantorel::VnKeyedArchiver::archiveDictionarytoFile(root, buildsettings::kConfigArchiveKey,
                                                                        archivePath().c_str()));
    }
    // Puts raw text where the archive is expected, without enciphering it, to play a damaged
    // archive. The temporary stream closes at the end of its statement, so the text is on disk
    // before decryptGameCfg looks for it.
    void writeArchiveText(const std::string& text) const {
        fs::create_directories(archiveRoot_.file("EncryptConfig"));
        std::ofstream(archivePath()) << text;
    }
    // A list in the writable folder, as the editors save it.
    void writeEdited(const std::string& relative, engine::Ref* tree) const {
        // The relative names carry folders, such as "WinControl/LongOff/Event.plist", and the new
        // temporary folder has none of them, so the parents are made first.
        fs::create_directories(fs::path(writable_.file(relative)).parent_path());
        ASSERT_TRUE(engine::plist::writeToFile(tree, writable_.file(relative)));
    }
    static Dictionary* marked(const char* marker) {
        auto* d = Dictionary::create();
        d->setObject(String::create(marker), "Marker");
        return d;
    }
    static std::string marker(const Dictionary* d) { return stringAtPath(d, "Marker", "<none>")->getString(); }

    // The declaration order matters: the two guards below take the paths of these folders, so the
    // folders must be constructed first. Destruction runs backwards, which ends the guards before
    // their folders go.
    slots::test::TempDir archiveRoot_;
    slots::test::TempDir writable_;
    // The temporary root is listed beside the fixture store, so a file written into it can be
    // found as shipped content too. AMissingListIsTriedAgainOnTheNextCall relies on this to supply
    // a level list that the store lacks.
    slots::test::ResourceRootsGuard roots_{{archiveRoot_.path(), kStore}, {"EncryptConfig"}};
    slots::test::WritableFolderGuard writableGuard_{writable_.path()};
    AppSetting* setting_ = nullptr;
    GameConfig* config_ = nullptr;
};

}  // namespace

// Runs the same expectations over four states of the archive, from absent to well formed but
// useless. Falling back must not depend on how far reading got before it failed.
TEST_F(GameConfigTest, WithoutAUsableArchiveEveryGetterServesItsList) {
    struct Case {
        const char* archive;  // nullptr: no archive file
        const char* what;
    } cases[] = {
        {nullptr, "no archive"},
        {"not a property list", "unreadable archive"},
        {"<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>", "archive of the wrong kind"},
        {"<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>kVnKeyedArchiverKey</key><string>AAAA</string>"
         "</dict></plist>",
         "archive that deciphers to no JSON"},
    };
    for (const Case& c : cases) {
        // Clears what the previous row wrote. Without this, a row with a null archive would find
        // an old file if the rows were reordered.
        fs::remove_all(archiveRoot_.file("EncryptConfig"));
        if (c.archive) writeArchiveText(c.archive);
        // A new config for each row, since trees cached by an earlier one would hide a failed
        // fallback.
        GameConfig* config = GameConfig::create();
        config->decryptGameCfg();

        // The base numbers come from the base list (the archive gave none).
        EXPECT_EQ(config->getSlotsCount(), 3) << c.what;
        EXPECT_EQ(config->getComingSoonCount(), 1) << c.what;
        EXPECT_EQ(config->getContinusDaysMax(), 5) << c.what;
        // A fatal check, because the next line dereferences the result. A plain EXPECT would let a
        // null pointer crash the whole test program.
        ASSERT_NE(config->getBetCfg(), nullptr) << c.what;
        EXPECT_EQ(config->getBetCfg()->count(), 2u) << c.what;
        EXPECT_NE(config->getIAPProductCfg(), nullptr) << c.what;
        EXPECT_EQ(marker(config->getReelsCfg(1, kReelSpinEventNormal)), "shipped") << c.what;
        EXPECT_EQ(marker(config->getRewardCfg(1)), "shipped") << c.what;
        // The count is an upper limit: the layout has 4 lines, so asking for 50 gives those 4 and
        // neither null nor padding.
        EXPECT_EQ(config->getLineCfg("Lines_4_5.plist", 50)->count(), 4u) << c.what;
        ASSERT_NE(config->getWinningCfg(0, kGameEventNormal), nullptr) << c.what;
    }
}

TEST_F(GameConfigTest, MissingListsAndListsOfTheWrongKindGiveNull) {
    config_->decryptGameCfg();
    // The getters all run while this table is being filled, before the loop starts. Holding the
    // results as Ref pointers lets arrays and dictionaries share one column.
    struct Case {
        engine::Ref* value;
        const char* what;
    } cases[] = {
        {config_->getLevelCfg(), "missing level list"},
        {config_->getDiamondCfg(), "diamond list holding a dictionary"},
        {config_->getTurnTableCfg(), "wheel list cut short"},
        {config_->getSlotsCfg(7), "machine without settings"},
        {config_->getReelsCfg(7, kReelSpinEventNormal), "machine without reels"},
        {config_->getRewardCfg(7), "machine without rewards"},
        {config_->getBonusGameCfg(7), "machine without a bonus game"},
        {config_->getUICfg(7), "machine without a layout"},
        {config_->getReelCfg(1, 5, kReelSpinEventNormal), "reel past the fifth"},
        {config_->getReelCfg(1, -1, kReelSpinEventNormal), "negative reel"},
        {config_->getWinningCfg(0, kGameEventNone), "event 0"},
        {config_->getWinningDetails(0, GameEvent(4)), "event past 3"},
        {config_->getWinningCfg(0, GameEvent(-1)), "negative event"},
        {config_->getLineCfg("Lines_9_9.plist", 5), "unknown layout"},
        {config_->getLineCfg(nullptr, 5), "no layout name"},
        {config_->loadArrayCfgFromPlist("GameConfig/GameBase.plist"), "a dictionary read as an array"},
        {config_->loadDictionaryCfgFromPlist(nullptr), "no file name"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value, nullptr) << c.what;
    // The counterpart to the two bad reel indexes above: machine 1 does have reels in this event,
    // so those nulls come from the index. Indexes start at 0, which makes 5 the sixth reel.
    EXPECT_NE(config_->getReelCfg(1, 0, kReelSpinEventNormal), nullptr);
}

// A failed load must not be remembered. The same config object first answers null, then finds the
// list once it exists, without being reset in between.
TEST_F(GameConfigTest, AMissingListIsTriedAgainOnTheNextCall) {
    EXPECT_EQ(config_->getLevelCfg(), nullptr);
    auto* levels = Dictionary::create();
    // The number is stored as text, and intAtPath reads it back as 500.
    levels->setObject(String::create("500"), "1");
    fs::create_directories(archiveRoot_.file("GameConfig"));
    ASSERT_TRUE(engine::plist::writeToFile(levels, archiveRoot_.file("GameConfig/Level.plist")));
    ASSERT_NE(config_->getLevelCfg(), nullptr);
    EXPECT_EQ(intAtPath(config_->getLevelCfg(), "1", 0), 500);
}

// Builds an archive with two good entries and two of the wrong kind. The good ones must win over
// the lists, while each bad one is dropped by itself and its list serves instead, without spoiling
// the rest of the archive.
TEST_F(GameConfigTest, TheArchiveServesBeforeTheListsAndEntriesOfTheWrongKindAreIgnored) {
    auto* reelCache = Dictionary::create();
    reelCache->setObject(marked("archived"), "Reel_1normal.plist");
    auto* base = Dictionary::create();
    // The shipped list says 3, so reading 2 later proves that the number came from the archive.
    base->setObject(String::create("2"), "BaseSlotsCount");
    auto* root = Dictionary::create();
    root->setObject(reelCache, "ReelCfgCache");
    root->setObject(base, "BaseCfg");
    root->setObject(Dictionary::create(), "BetCfg");  // a dictionary where an array belongs
    root->setObject(Array::create(), "RewardCfgCache");  // an array where a cache belongs
    writeArchive(root);

    config_->decryptGameCfg();
    EXPECT_EQ(config_->getSlotsCount(), 2);
    EXPECT_EQ(config_->getComingSoonCount(), 0);  // the archive's base settings lack it
    EXPECT_EQ(config_->getBetCfg()->count(), 2u);  // from the list
    EXPECT_EQ(marker(config_->getRewardCfg(1)), "shipped");

    // Event 2 reads the archived "Reel_1normal.plist" without the shipped lists.
    {
        // With no resource roots, a list cannot be read, so an answer can only come from what
        // decryptGameCfg took in. The guard ends with this block, because the next event needs the
        // shipped reels again.
        slots::test::ResourceRootsGuard nothing({});
        EXPECT_EQ(marker(config_->getReelsCfg(1, kReelSpinEventNormal)), "archived");
        EXPECT_EQ(marker(config_->getReelsCfg(1, kReelSpinEventDefault)), "archived");
    }
    // Event 1 looks for "Reel_1", loads the shipped reels and keeps them under that key.
    Dictionary* shipped = config_->getReelsCfg(1, kReelSpinEventSpecial);
    EXPECT_EQ(marker(shipped), "shipped");
    slots::test::ResourceRootsGuard nothing({});
    // Comparing pointers, not contents, shows that the very tree loaded above was kept. The empty
    // roots rule out a second load.
    EXPECT_EQ(config_->getReelsCfg(1, kReelSpinEventSpecial), shipped);
}

// Differs from an archive whose base settings merely lack a number. There the missing number reads
// 0, as the coming-soon count does in the test above; here the whole entry is unusable, so the
// list supplies the numbers 3 and 5.
TEST_F(GameConfigTest, AnArchiveWithoutBaseSettingsTakesTheNumbersFromTheList) {
    auto* root = Dictionary::create();
    root->setObject(engine::Array::create(), "BaseCfg");  // of the wrong kind: no base settings
    writeArchive(root);
    config_->decryptGameCfg();
    EXPECT_EQ(config_->getSlotsCount(), 3);
    EXPECT_EQ(config_->getContinusDaysMax(), 5);
}

// The order of steps carries the test. The shipped reward tree is cached first with editor mode
// off, then edited files are read with it on, and switching it off again must bring back the
// cached tree. Win-control tables behave differently: what editor mode loads stays cached.
TEST_F(GameConfigTest, EditorModePrefersEditedFilesWithoutCachingThem) {
    config_->decryptGameCfg();
    writeEdited("Slots_1/Reward_1.plist", marked("edited"));
    // This name begins in lower case, unlike the archive key "Reel_1normal.plist". On a
    // case-sensitive file system the spelling decides whether the edited file is found.
    writeEdited("Slots_1/reel_1.plist", marked("edited"));
    // An event file is a dictionary whose "Table" entry holds the array that getWinningCfg
    // returns. The marker therefore sits in the array's first element and not at the top of the
    // tree.
    writeEdited("WinControl/LongOff/Event.plist", [] {
        auto* d = Dictionary::create();
        auto* table = Array::create();
        table->addObject(marked("edited"));
        d->setObject(table, "Table");
        return d;
    }());
    writeEdited("WinControl/FirstCharge/Result.plist", marked("edited"));

    EXPECT_EQ(marker(config_->getRewardCfg(1)), "shipped");  // editor mode off: shipped, now cached
    setting_->setIsEditerModeOn(true);
    EXPECT_EQ(marker(config_->getRewardCfg(1)), "edited");
    writeEdited("Slots_1/Reward_1.plist", marked("edited again"));
    EXPECT_EQ(marker(config_->getRewardCfg(1)), "edited again");  // read on every call
    EXPECT_EQ(marker(config_->getReelsCfg(1, kReelSpinEventNormal)), "edited");
    EXPECT_EQ(marker(config_->getBonusGameCfg(1)), "shipped");  // no edited file
    auto* table = config_->getWinningCfg(0, kGameEventLongOff);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(marker(dynamic_cast<Dictionary*>(table->objectAtIndex(0))), "edited");
    EXPECT_EQ(marker(config_->getWinningDetails(0, kGameEventFirstCharge)), "edited");
    // No edited file was written for this event, so the shipped details answer even though editor
    // mode is on.
    EXPECT_EQ(stringAtPath(config_->getWinningDetails(0, kGameEventNormal), "Folder", "")->getString(), "Normal");

    setting_->setIsEditerModeOn(false);
    EXPECT_EQ(marker(config_->getRewardCfg(1)), "shipped");  // the cache was left as it was
    // Win-control tables loaded in editor mode were cached and serve outside it.
    EXPECT_EQ(config_->getWinningCfg(0, kGameEventLongOff), table);
    EXPECT_EQ(marker(config_->getWinningDetails(0, kGameEventFirstCharge)), "edited");
}

TEST_F(GameConfigTest, EventsReadTheirFoldersAndAreCachedUnderTheirOwnKeys) {
    struct Case {
        GameEvent event;
        const char* folder;
        // The name under which the archive stores the event, which need not match its folder: the
        // tree read from "LongOff" is kept as "Charge", and the one from "FirstCharge" as
        // "LongOff". Changing a key would stop existing archives from serving that event.
        const char* cacheKey;
    } cases[] = {
        {kGameEventNormal, "Normal", "Normal"},
        {kGameEventLongOff, "LongOff", "Charge"},
        {kGameEventFirstCharge, "FirstCharge", "LongOff"},
    };
    for (const Case& c : cases) {
        Array* table = config_->getWinningCfg(5, c.event);  // the machine index is not used
        ASSERT_NE(table, nullptr) << c.folder;
        EXPECT_EQ(stringAtPath(dynamic_cast<Dictionary*>(table->objectAtIndex(0)), "Folder", "")->getString(), c.folder);
        EXPECT_EQ(stringAtPath(config_->getWinningDetails(5, c.event), "Folder", "")->getString(), c.folder);
    }
    // The cache keys show in the archive the store writes.
    ASSERT_TRUE(config_->encryptGameCfg());
    // The archive is written to the writable folder, not to the place decryptGameCfg reads from,
    // so it is opened here by its full path with the same key.
    Dictionary* archive = vantorel::VnKeyedArchiver::unarchiveFromFile(
        buildsettings::kConfigArchiveKey, (writable_.path() + "/GameCfg.bin").c_str(), nullptr);
    ASSERT_NE(archive, nullptr);
    for (const Case& c : cases) {
        auto* table = arrayAtPath(archive, (std::string("EventCache/") + c.cacheKey).c_str(), nullptr);
        ASSERT_NE(table, nullptr) << c.cacheKey;
        EXPECT_EQ(stringAtPath(dynamic_cast<Dictionary*>(table->objectAtIndex(0)), "Folder", "")->getString(), c.folder);
        // For the second row the path is "EventDetailCache/Charge/Folder" and the text found there
        // must be "LongOff". The temporary path string lives until the end of the whole
        // expression, so its c_str() stays valid during the call.
        EXPECT_EQ(stringAtPath(archive, (std::string("EventDetailCache/") + c.cacheKey + "/Folder").c_str(), "")
                      ->getString(),
                  c.folder);
    }
}

// Covers a limit above, below and equal to the layout's 20 lines, and zero, which gives an empty
// array and not null.
TEST_F(GameConfigTest, LineLayoutsAreCutToTheLineCount) {
    config_->decryptGameCfg();  // no archive: no layouts dictionary, files are read directly
    Array* whole = config_->getLineCfg("Lines_3_5.plist", 25);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->count(), 20u);
    Array* nine = config_->getLineCfg("Lines_3_5.plist", 9);
    ASSERT_NE(nine, nullptr);
    EXPECT_EQ(nine->count(), 9u);
    // The cut keeps the first lines in their order: index 8 is the last of the nine and must equal
    // index 8 of the full layout. An empty difference means equal trees.
    EXPECT_EQ(slots::test::treeDifference(nine->objectAtIndex(8), whole->objectAtIndex(8)), "");
    EXPECT_EQ(config_->getLineCfg("Lines_3_5.plist", 0)->count(), 0u);

    // The call without arguments loads the dictionary of all layouts, and later calls by name are
    // served from it. That is why the pointer checks below come after it and not with the direct
    // reads above.
    Dictionary* layouts = config_->getLineCfg();
    ASSERT_EQ(layouts->count(), 2u);
    Array* stored = dynamic_cast<Array*>(layouts->objectForKey("Lines_3_5.plist"));
    // When nothing needs cutting, the caller gets the stored array itself, so changing the result
    // would change the layout for everyone. At 19 of 20 lines a separate array is built.
    EXPECT_EQ(config_->getLineCfg("Lines_3_5.plist", 20), stored);  // the layout itself, not a copy
    EXPECT_NE(config_->getLineCfg("Lines_3_5.plist", 19), stored);
}

// Two calls must give two objects, so a caller's changes to one layout do not reach the next.
// Machine settings are the contrast: repeated calls share one object.
TEST_F(GameConfigTest, ScreenLayoutIsReadAnewEachTime) {
    Dictionary* first = config_->getUICfg(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(intAtPath(first, "SlotsReelWidth/1242_2208", 0), 300);
    EXPECT_NE(config_->getUICfg(1), first);
    EXPECT_EQ(config_->getSlotsCfg(1), config_->getSlotsCfg(1));  // machine settings are cached
}

// For levels 1 to 375 the listed experience equals 40n^3 + 160n^2 + 200n + 100, so level 2 gives
// 320 + 640 + 400 + 100 = 1460. Level 376 would give 2148990500, above INT_MAX, and is held at
// INT_MAX. Level 0 would give 100 by that sum, but levels below 1 give 0. Coins are 100 a level
// with the same limits at both ends.
TEST(GameConfigFormulas, LevelExperienceLevelUpCoinsAndDiamonds) {
    GameConfig* config = GameConfig::create();
    struct Case {
        int level;
        int exp;
        int coins;
    } cases[] = {
        {-1, 0, 0},          {0, 0, 0},           {1, 500, 100},          {2, 1460, 200},
        {3, 3220, 300},      {10, 58100, 1000},   {375, 2131950100, 37500}, {376, INT_MAX, 37600},
        {INT_MAX, INT_MAX, INT_MAX},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(config->getLevelExp(c.level), c.exp) << c.level;
        EXPECT_EQ(config->getLevelUpCoins(c.level), c.coins) << c.level;
    }
    EXPECT_EQ(config->getDiamondCount(7, 30), 7);
}

// No getter runs before encryptGameCfg, so it has to load the lists by itself to have anything to
// write. The result is then moved to where a new config looks for its archive, and both configs
// are compared tree by tree.
TEST_F(GameConfigTest, AnArchiveItWroteServesTheSameTreesWithoutTheLists) {
    ASSERT_TRUE(config_->encryptGameCfg());
    fs::create_directories(archiveRoot_.file("EncryptConfig"));
    fs::copy_file(writable_.file("GameCfg.bin"), archivePath());

    GameConfig* fromArchive = GameConfig::create();
    fromArchive->decryptGameCfg();
    // Must come after decryptGameCfg, which finds the archive through the roots. From here config_
    // has no files either, so the "listed" column comes from the caches that encryptGameCfg
    // filled.
    slots::test::ResourceRootsGuard onlyTheArchive({});  // no list can be read from here on
    EXPECT_EQ(fromArchive->getSlotsCount(), 3);
    struct Case {
        engine::Ref* listed;
        engine::Ref* archived;
        const char* what;
    } cases[] = {
        {config_->getBaseCfg(), fromArchive->getBaseCfg(), "base"},
        {config_->getBetCfg(), fromArchive->getBetCfg(), "bets"},
        {config_->getIAPProductCfg(), fromArchive->getIAPProductCfg(), "store"},
        {config_->getLineCfg(), fromArchive->getLineCfg(), "lines"},
        {config_->getSlotsCfg(1), fromArchive->getSlotsCfg(1), "machine 1"},
        {config_->getReelsCfg(1, kReelSpinEventNormal), fromArchive->getReelsCfg(1, kReelSpinEventNormal), "reels 1"},
        {config_->getRewardCfg(1), fromArchive->getRewardCfg(1), "rewards 1"},
        {config_->getBonusGameCfg(1), fromArchive->getBonusGameCfg(1), "bonus 1"},
        {config_->getWinningCfg(0, kGameEventLongOff), fromArchive->getWinningCfg(0, kGameEventLongOff), "table 2"},
        {config_->getWinningDetails(0, kGameEventFirstCharge), fromArchive->getWinningDetails(0, kGameEventFirstCharge),
         "details 3"},
    };
    for (const Case& c : cases) {
        // Checked first so that a tree missing on both sides cannot pass as equal.
        ASSERT_NE(c.listed, nullptr) << c.what;
        EXPECT_EQ(slots::test::treeDifference(c.listed, c.archived), "") << c.what;
    }
    // Unset trees are left out of the archive, so they stay unset.
    EXPECT_EQ(fromArchive->getLevelCfg(), nullptr);
    EXPECT_EQ(fromArchive->getDiamondCfg(), nullptr);
}
