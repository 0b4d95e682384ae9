// Long sessions on the shipped machines through the real profile path: the game saves after
// every spin, a fresh load from the file gives the same profile, and the coin ledger balances.

#include <gtest/gtest.h>

#include <fstream>

#include "BuildSettings.h"
#include "cli/slots-sim/AutoPlayer.h"
#include "config/ShippedWorld.h"
#include "kit/ProcessRandom.h"
#include "kit/VnCoder.h"
#include "kit/VnJSON.h"
#include "kit/VnKeyedArchiver.h"
#include "store/IAPHelper.h"
#include "engine/core/FileUtils.h"
#include "tests/model/ModelTestEnv.h"
#include "tests/support/TempDir.h"

namespace {

// The save data's four records as JSON text.
std::string savedState() {
    DataSource* data = DataSource::sharedDataSource();
    auto* root = engine::Dictionary::create();
    root->setObject(data->getAppInfo(), "appInfo");
    root->setObject(data->getAppSetting(), "appSetting");
    root->setObject(data->getGameUser(), "gameUser");
    root->setObject(data->getIAPInfo(), "iapInfo");
    return vantorel::VnJSON::create()->stringWithObject(vantorel::VnCoder::getEncodeDictionary(root))->getString();
}

class PlaySessionTest : public ::testing::TestWithParam<int> {};

TEST_P(PlaySessionTest, TenThousandSpinsSaveReloadAndBalance) {
    slots::test::ModelTestEnv env(shippedResourceRoots());
    IAPHelper::installHostHandlers();
    vantorel::seedProcessRandom(1000 + GetParam());
    slots::sim::PlayOptions options;
    options.machine = GetParam();
    options.spins = 10000;
    long long spinsChecked = 0;
    // Every few hundred spins the file on disk must already hold the coins in memory.
    options.afterSpin = [&] {
        if (++spinsChecked % 997 != 0) return true;
        bool ok = false;
        auto* root = vantorel::VnKeyedArchiver::unarchiveFromFile(buildsettings::kSaveFileKey,
                                                                  DataSource::saveFilePath().c_str(), &ok);
        auto* user = root ? dynamic_cast<vantorel::VnCoder*>(root->objectForKey("gameUser")) : nullptr;
        EXPECT_TRUE(ok && user);
        if (user) {
            EXPECT_EQ(user->decodeInt64ForKey("CoinsCount"), env.user()->getCoinsCount()) << "spin " << spinsChecked;
        }
        return true;
    };
    slots::sim::Ledger ledger;
    std::string error;
    ASSERT_TRUE(slots::sim::playSession(options, &ledger, &error)) << error;
    EXPECT_TRUE(ledger.balances()) << "expected " << ledger.expectedCoins() << ", have " << ledger.coinsAtEnd;
    EXPECT_GE(ledger.spins, 10000);
    EXPECT_GT(ledger.bonusGames, 0);
    EXPECT_GT(ledger.freeSpins, 0);

    std::string before = savedState();
    env.reload();  // no save: the file must already hold everything (the reload is a world reset)
    EXPECT_EQ(savedState(), before);
    EXPECT_EQ(env.user()->getCoinsCount(), ledger.coinsAtEnd);
}

INSTANTIATE_TEST_SUITE_P(ShippedMachines, PlaySessionTest, ::testing::Values(0, 1));

}  // namespace

namespace {

// A bet the refill product can only pay after thousands of purchases ends the session with a
// reason instead of buying for ever.
TEST(PlaySessionRefill, ABetBeyondWhatRefillsBuyEndsTheSession) {
    slots::test::TempDir edited;
    ASSERT_TRUE(engine::FileUtils::createDirectory(edited.path() + "/GameConfig"));
    std::ofstream(edited.path() + "/GameConfig/Bet.plist")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<array><dict><key>BetValue</key>"
           "<string>100000000</string><key>UnlockLevel</key><string>1</string></dict></array>\n</plist>\n";
    // The lists alone: the build's packed archive would hold the shipped bets.
    slots::test::ModelTestEnv env(std::vector<std::string>{edited.path(), buildsettings::kContentDir});
    IAPHelper::installHostHandlers();
    slots::sim::PlayOptions options;
    options.spins = 3;
    slots::sim::Ledger ledger;
    std::string error;
    EXPECT_FALSE(slots::sim::playSession(options, &ledger, &error));
    EXPECT_NE(error.find("the bet of 100000000 coins needs more than 100 purchases of 'Coins_1'"), std::string::npos) << error;
    EXPECT_EQ(ledger.purchaseCount, 0);
}

}  // namespace
