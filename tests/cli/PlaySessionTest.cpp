// Long sessions on the shipped machines through the real profile path: the game saves after
// every spin, a fresh load from the file gives the same profile, and the coin ledger balances.

#include <gtest/gtest.h>

#include "BuildSettings.h"
#include "cli/slots-sim/AutoPlayer.h"
#include "config/ShippedWorld.h"
#include "kit/ProcessRandom.h"
#include "kit/VnCoder.h"
#include "kit/VnJSON.h"
#include "kit/VnKeyedArchiver.h"
#include "store/IAPHelper.h"
#include "tests/model/ModelTestEnv.h"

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
