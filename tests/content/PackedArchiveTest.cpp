/*
 * Compares the packed settings archive, entry by entry, with the property lists it was built from.
 * The fixture's store loads each list, the archive is decoded once, and treeDifference reports the
 * path of the first mismatch. A final count of the top-level keys catches entries that have no
 * list here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kit/VnKeyedArchiver.h"
#include "tests/config/TreeEquality.h"
#include "tests/content/ShippedContent.h"

using engine::Dictionary;
using slots::test::ShippedContent;
using slots::test::treeDifference;

// The build packs the lists into resources/EncryptConfig/GameCfg.bin; what it holds must be
// exactly the lists, so that the game reads the same settings from either.
TEST_F(ShippedContent, ThePackedArchiveHoldsExactlyTheLists) {
    const std::string path = std::string(buildsettings::kResourceDir) + "/EncryptConfig/GameCfg.bin";
    ASSERT_TRUE(std::filesystem::exists(path)) << path << " was not built";
    bool ok = false;
    // The key must be the one the archive was packed with. Both the flag and the pointer are
    // asserted, because everything below reads from the result.
    Dictionary* archive = vantorel::VnKeyedArchiver::unarchiveFromFile(buildsettings::kConfigArchiveKey, path.c_str(), &ok);
    ASSERT_TRUE(ok);
    ASSERT_NE(archive, nullptr);

    // The casts to Ref let dictionaries and arrays share one table of cases.
    auto list = [this](const char* file) { return static_cast<engine::Ref*>(config_->loadDictionaryCfgFromPlist(file)); };
    auto listArray = [this](const char* file) { return static_cast<engine::Ref*>(config_->loadArrayCfgFromPlist(file)); };
    // Event lists wrap their rows in a dictionary, while the archive holds only the array under
    // Table.
    auto table = [this](const char* file) {
        return static_cast<engine::Ref*>(arrayAtPath(config_->loadDictionaryCfgFromPlist(file), "Table", nullptr));
    };
    // Archive keys and folders do not pair by name for two events: Charge is compared with the
    // LongOff folder and LongOff with FirstCharge, in both event caches.
    struct Case {
        const char* archivePath;
        engine::Ref* listed;
    } cases[] = {
        {"BaseCfg", list("GameConfig/GameBase.plist")},
        {"BetCfg", listArray("GameConfig/Bet.plist")},
        {"LevelCfg", list("GameConfig/Level.plist")},
        {"DiamondCfg", listArray("GameConfig/Diamond.plist")},
        {"IAPProductCfg", list("GameConfig/IAPProductCfg.plist")},
        {"TurnTableCfg", list("GameConfig/TurnTable.plist")},
        {"LinesCfg|Lines_3_5.plist", listArray("GameConfig/Line/Lines_3_5.plist")},
        {"LinesCfg|Lines_4_5.plist", listArray("GameConfig/Line/Lines_4_5.plist")},
        {"SlotsCfgCache|Slots_0", list("GameConfig/Slots_0/Slots_0.plist")},
        {"SlotsCfgCache|Slots_1", list("GameConfig/Slots_1/Slots_1.plist")},
        {"SlotsCfgCache|Slots_2", list("GameConfig/Slots_2/Slots_2.plist")},
        {"ReelCfgCache|Reel_0normal.plist", list("GameConfig/Slots_0/reel_0.plist")},
        {"ReelCfgCache|Reel_1normal.plist", list("GameConfig/Slots_1/reel_1.plist")},
        {"RewardCfgCache|Reward_0", list("GameConfig/Slots_0/Reward_0.plist")},
        {"RewardCfgCache|Reward_1", list("GameConfig/Slots_1/Reward_1.plist")},
        {"BonusCfgCache|Bonus_0", list("GameConfig/Slots_0/Bonus_0.plist")},
        {"BonusCfgCache|Bonus_1", list("GameConfig/Slots_1/Bonus_1.plist")},
        {"EventCache|Normal", table("GameConfig/WinControl/Normal/Event.plist")},
        {"EventCache|Charge", table("GameConfig/WinControl/LongOff/Event.plist")},
        {"EventCache|LongOff", table("GameConfig/WinControl/FirstCharge/Event.plist")},
        {"EventDetailCache|Normal", list("GameConfig/WinControl/Normal/Result.plist")},
        {"EventDetailCache|Charge", list("GameConfig/WinControl/LongOff/Result.plist")},
        {"EventDetailCache|LongOff", list("GameConfig/WinControl/FirstCharge/Result.plist")},
    };
    for (const Case& c : cases) {
        // Two null trees count as equal, so a list that failed to load would match a missing
        // archive entry without this check.
        ASSERT_NE(c.listed, nullptr) << c.archivePath;
        // The bar separates the steps because keys such as Lines_3_5.plist contain a dot, which
        // the default paths treat as a separator.
        EXPECT_EQ(treeDifference(c.listed, objectAtPath(archive, c.archivePath, "|", nullptr)), "") << c.archivePath;
    }
    EXPECT_EQ(dictionaryAtPath(archive, "SymbolCfgCache", nullptr)->count(), 0u);
    // Six plain entries, seven groups named with a bar above, and the empty SymbolCfgCache make
    // 14.
    EXPECT_EQ(archive->count(), 14u);
}
