// Purchases credited once per transaction, the catalogue's rewards and prices, ad control.

#include <gtest/gtest.h>

#include "config/AppSetting.h"
#include "config/VnLocalizedString.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/ViewInfo.h"
#include "engine/core/WorldReset.h"
#include "kit/DateUtil.h"
#include "kit/VnDateKitHelper.h"
#include "kit/VnNumber.h"
#include "kit/VnRecordingHost.h"
#include "model/rules/Bet.h"
#include "model/rules/BonusHandler.h"
#include "model/rules/SlotsHandler.h"
#include "model/rules/TurnTable.h"
#include "model/rules/WinningControlHandler.h"
#include "store/IAPConfig.h"
#include "store/IAPHelper.h"
#include "store/IAPProductCfg.h"
#include "store/VnAdController.h"
#include "tests/model/ModelTestEnv.h"

using slots::test::ModelTestEnv;
using vantorel::VnRecordingHost;

namespace {

// Plays the host's side of the store through VnRecordingHost and reads the result from the shared
// state: balances, the purchase record in IAPInfo, notifications and recorded host calls. Other
// tests check catalogue rewards, price text, ad suppression and banner height against the same
// process-wide instances. ModelTestEnv supplies the model and the host, the constructor installs
// the handlers that carry host reports to the store, and the destructor resets the world so that
// no shared instance reaches the next test. A test that counts notifications has to call observe()
// before it plays a purchase.
class StoreTest : public ::testing::Test {
protected:
    StoreTest() { IAPHelper::installHostHandlers(); }
    ~StoreTest() override {
        // The lambdas added by observe() capture this, so they go before the object does; a later
        // notification would otherwise write into a destroyed test. As a member, env is destroyed
        // only after this body, so it still exists during the reset.
        engine::NotificationCenter::getInstance()->removeAllObservers(this);
        engine::resetWorld();
    }
    // Counts purchase notifications; the last failure's dictionary is kept.
    void observe() {
        auto* center = engine::NotificationCenter::getInstance();
        center->addObserver(this, [this](engine::Ref*) { ++purchased; }, kNotificationDidPurchaseProduct);
        center->addObserver(
            this,
            [this](engine::Ref* info) {
                ++failed;
                auto* d = static_cast<engine::Dictionary*>(info);
                // Only the code and the presence of a product are copied out, and a later failure
                // overwrites both. The cast is unchecked, so a failure notification has to carry
                // its code as a VnNumber, while the product may be absent.
                lastCode = static_cast<vantorel::VnNumber*>(d->objectForKey(kIAPUserInfoKeyErrorCode))->intValue();
                lastHadProduct = d->objectForKey(kIAPUserInfoKeyProduct) != nullptr;
            },
            kNotificationPurchaseProductFailed);
    }
    ModelTestEnv env;
    int purchased = 0, failed = 0, lastCode = 0;
    bool lastHadProduct = false;
};

// Everything the store, the model, the configuration and the clock keep for the process goes in
// one reset: afterwards exactly the objects alive before any of them was made remain.
TEST_F(StoreTest, OneWorldResetLetsGoOfEverySharedInstance) {
    // The baseline is counted after a reset, so objects the fixture has already made are not part
    // of it.
    engine::resetWorld();
    const std::size_t before = engine::Ref::liveCount();
    env.reload();
    env.user()->getCurrentSlots();
    // Each access brings one shared instance to life before the reset under test. A new shared
    // instance needs a line here, or the final count cannot show that it outlives the reset.
    SlotsHandler::sharedSlotsHandler()->getSlotsWithID(1);
    BetHandler::getInstance();
    BonusHandler::getInstance();
    TurnTable::getInstance();
    WinningControlHandler::getInstance();
    EXPECT_NE(IAPHelper::sharedIAPHelper()->getProductByIndex("Coins_1"), nullptr);
    IAPConfig::sharedIAPConfig();
    vantorel::DateUtil::sharedDateUtil();
    vantorel::VnDateKitHelper::sharedDateKitHelper();
    vantorel::VnLocalizedString::sharedInstance();
    // Draining the pool first drops temporaries, so the growth measured next comes from objects
    // something still holds.
    engine::AutoreleasePool::drainMain();
    // Guards against an empty pass: without this growth, the equality after the reset would hold
    // even if nothing had been created.
    EXPECT_GT(engine::Ref::liveCount(), before + 12);
    engine::resetWorld();
    EXPECT_EQ(engine::Ref::liveCount(), before);
    EXPECT_EQ(DataSource::existingDataSource(), nullptr);
    engine::resetWorld();  // a second reset finds nothing to do
    EXPECT_EQ(engine::Ref::liveCount(), before);
}

TEST_F(StoreTest, RewardsAreWholeNumbers) {
    struct Case {
        const char* key;
        int reward;
    };
    // The same 1200 and 29 are what the purchase tests see added to the balances; Coins_2 covers a
    // product whose reward is zero.
    for (auto c : {Case{"Coins_1", 1200}, Case{"Coins_2", 0}, Case{"Coins_3", 246}, Case{"Gems_1", 29}}) {
        IAPProduct* product = IAPHelper::sharedIAPHelper()->getProductByIndex(c.key);
        ASSERT_NE(product, nullptr) << c.key;
        EXPECT_EQ(product->getRewardNumber(), c.reward) << c.key;
    }
    EXPECT_EQ(IAPConfig::sharedIAPConfig()->getAllProductCfgs()->count(), 4u);
    EXPECT_EQ(IAPConfig::sharedIAPConfig()->getProductCfg(""), nullptr);
}

TEST_F(StoreTest, AProductThatWouldTakeCoinsAwayCreditsNothing) {
    std::vector<std::string> lines;
    // The sink writes to a local vector by reference, so the previous sink has to be back before
    // the vector goes out of scope. The loop uses EXPECT, which does not leave the test early, so
    // the restoring call is reached.
    engine::LogSink previous = engine::setLogSink([&lines](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    struct Case {
        int count, discount;
    };
    // Each case makes one of the two fields negative, once the count and once the discount; either
    // is enough to bring the reward to 0.
    for (Case c : {Case{-5000, 0}, Case{1000, -300}}) {
        auto* entry = engine::Dictionary::create();
        auto* reward = engine::Dictionary::create();
        reward->setObject(engine::String::create(std::to_string(c.count)), "RewardCount");
        reward->setObject(engine::String::create(std::to_string(c.discount)), "RewardDiscount");
        entry->setObject(reward, "Reward");
        EXPECT_EQ(IAPProductCfg::createWithDic(entry, "Coins_9")->getRewardNumber(), 0) << c.count << " " << c.discount;
    }
    engine::setLogSink(previous);
    // One line per rejected entry. The first has to name the file, the product, the field and the
    // bad value, so that a catalogue mistake can be found from the log.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("GameConfig/IAPProductCfg.plist: Coins_9: Reward/RewardCount -5000"), std::string::npos) << lines[0];
}

TEST_F(StoreTest, SameTransactionCreditsOnce) {
    observe();
    GameUser* user = env.user();
    VnRecordingHost::playDidPurchaseProduct("com.test.coins1", "T-1");
    VnRecordingHost::playDidPurchaseProduct("com.test.coins1", "T-1");
    // The repeat of T-1 adds nothing: one reward of 1200 on the starting 5000, and below one
    // notification, one record, one counted payment, one event and one alert.
    EXPECT_EQ(user->getCoinsCount(), 5000 + 1200);
    EXPECT_EQ(purchased, 1);
    EXPECT_EQ(DataSource::sharedDataSource()->getIAPInfo()->getPurchasedProducts()->count(), 1u);
    EXPECT_EQ(user->getPayCoinsCount(), 1);
    auto buy = env.eventsNamed("BuyProduct");
    ASSERT_EQ(buy.size(), 1u);
    EXPECT_EQ(buy[0].attributes, (vantorel::VnEventAttributes{
                                     {"ProductType", "BuyCoins"}, {"Level", "Level_1"}, {"ProductID", "Coins_1_$1"}}));
    EXPECT_EQ(env.host().count("umengReportEvent"), 1u);
    EXPECT_EQ(env.host().count("showAlert"), 1u);

    // The record survives a restart, so a repeat after it credits nothing either.
    env.reload();
    VnRecordingHost::playDidPurchaseProduct("com.test.coins1", "T-1");
    // The user is fetched again after the reload instead of using the pointer taken before it.
    // 6200 is the saved balance without a second 1200.
    EXPECT_EQ(env.user()->getCoinsCount(), 6200);
    VnRecordingHost::playDidPurchaseProduct("com.test.gems1", "T-2");
    EXPECT_EQ(env.user()->getGemsCount(), 10 + 29);
    EXPECT_EQ(env.user()->getPayGemsCount(), 1);
    // The cast checks that the record is restored from the save as an IAPProduct and not just as
    // some entry under its transaction id.
    auto* kept = dynamic_cast<IAPProduct*>(DataSource::sharedDataSource()->getIAPInfo()->getPurchasedProducts()->objectForKey("T-1"));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->getProductId(), "com.test.coins1");
}

TEST_F(StoreTest, UnknownProductsAndEmptyTransactionsCreditNothing) {
    observe();
    GameUser* user = env.user();
    VnRecordingHost::playDidPurchaseProduct("com.test.nothing", "T-9");
    EXPECT_EQ(user->getCoinsCount(), 5000);
    VnRecordingHost::playDidPurchaseProduct("com.test.coins1", "");
    VnRecordingHost::playDidPurchaseProduct("com.test.coins1", "");
    EXPECT_EQ(user->getCoinsCount(), 5000);
    EXPECT_EQ(purchased, 0);
    // Three reports give only two failures: the unknown product raises no notification, while each
    // report without a transaction raises one that still names its product.
    EXPECT_EQ(failed, 2);
    EXPECT_EQ(lastCode, kIAPErrorMissingTransaction);
    EXPECT_TRUE(lastHadProduct);
    // With nothing credited there is no dictionary at all, not an empty one, so readers of the
    // record have to allow for null.
    EXPECT_EQ(DataSource::sharedDataSource()->getIAPInfo()->getPurchasedProducts(), nullptr);

    IAPHelper::sharedIAPHelper()->purchaseProduct(nullptr);
    EXPECT_EQ(lastCode, kIAPErrorInvalidProduct);
    EXPECT_FALSE(lastHadProduct);
    // The catalogue key Coins_1 finds the product, but the host is asked for it by its store id,
    // com.test.coins1.
    IAPHelper::sharedIAPHelper()->purchaseProduct(IAPHelper::sharedIAPHelper()->getProductByIndex("Coins_1"));
    ASSERT_EQ(env.host().count("purchaseProduct"), 1u);
    EXPECT_EQ(vantorel::hostArgText(env.host().callsNamed("purchaseProduct")[0].args, 0), "com.test.coins1");
    VnRecordingHost::playPurchaseProductFailed("com.test.coins1", "cancelled", 7);
    // The host's own error code arrives unchanged, and the product is attached although the host
    // reported only its id.
    EXPECT_EQ(lastCode, 7);
    EXPECT_TRUE(lastHadProduct);
}

TEST_F(StoreTest, PricesRequestedOnceAndShownWithoutTrailingZeros) {
    IAPHelper* helper = IAPHelper::sharedIAPHelper();
    IAPProduct* coins = helper->getProductByIndex("Coins_1");
    EXPECT_EQ(coins->getPrice(), "$0.99");
    EXPECT_EQ(IAPProduct::create()->getPrice(), "$0.00");
    helper->requestAllLocalizedPrice();
    // The second request comes while the first is unanswered and is not passed on, so the host
    // sees one call.
    helper->requestAllLocalizedPrice();
    EXPECT_EQ(env.host().count("requestLocalizedPrice"), 1u);
    VnRecordingHost::playDidUpdateAllLocalizedPrice({"com.test.coins1", "com.test.coins3"}, {"€1.00", "€4.49"});
    EXPECT_TRUE(helper->isPricesUpdated());
    EXPECT_FALSE(helper->isRequestingPrices());
    // Only trailing zeros go: €1.00 becomes €1, while €4.49 stays whole. The product fetched
    // before the update shows the new price too.
    EXPECT_EQ(coins->getPrice(), "€1");
    EXPECT_EQ(helper->getProductByIndex("Coins_3")->getPrice(), "€4.49");
    // The literal is split because a hex escape takes in all hex digits that follow, and the 6
    // would become part of it.
    EXPECT_EQ(IAPConfig::sharedIAPConfig()->getProductCfgByKey("Coins_1")->getPriceString(kIAPPriceLocaleRMB), "\xC2\xA5" "6.00");
}

TEST_F(StoreTest, InterstitialsAreSuppressedInEditorModeAndWithoutAds) {
    // The host would agree to show an ad each time, so the two refusals below come from the
    // controller.
    env.host().answerBool("showInterstitialAd", true);
    EXPECT_TRUE(vantorel::VnAdController::showInterstitialAd());
    DataSource::sharedDataSource()->getAppInfo()->setDidRemoveAd(true);
    EXPECT_FALSE(vantorel::VnAdController::showInterstitialAd());
    // The flag is cleared before editor mode goes on, so each condition is seen to suppress the ad
    // by itself.
    DataSource::sharedDataSource()->getAppInfo()->setDidRemoveAd(false);
    AppSetting::currentAppSetting()->setIsEditerModeOn(true);
    EXPECT_FALSE(vantorel::VnAdController::showInterstitialAd());
    AppSetting::currentAppSetting()->setIsEditerModeOn(false);
    // Three attempts, one host call: a suppressed ad is stopped before the host is asked.
    EXPECT_EQ(env.host().count("showInterstitialAd"), 1u);
}

TEST_F(StoreTest, BannerHeightIsWhatLiesInsideTheView) {
    auto* view = engine::ViewInfo::getInstance();
    engine::Size oldFrame = view->getFrameSize();
    engine::Size oldDesign = view->getDesignResolutionSize();
    view->setFrameSize({768, 1280});
    view->setDesignResolutionSize({768, 1280});  // scale 1, viewport (0, 0, 768, 1280)
    struct Case {
        float y, h, stored;
    };
    // The view spans 0 to 1280. A banner from -10 to 40 leaves 40 inside, 100 to 150 all 50, 1250
    // to 1300 only 30, and -60 to -10 nothing.
    for (auto c : {Case{-10, 50, 40}, Case{100, 50, 50}, Case{1250, 50, 30}, Case{-60, 50, 0}}) {
        vantorel::VnAdController::setBannerAdHeightInternal(c.y, c.h);
        EXPECT_FLOAT_EQ(vantorel::VnAdController::storedBannerAdHeight(), c.stored) << c.y;
    }
    EXPECT_EQ(vantorel::VnAdController::getBannerAdHeight(), 0.0f);  // no banner displayed
    env.host().answerBool("isDisplayingBannerAd", true);
    // The last case above left 0 stored, so a visible banner is stored again to give the getter a
    // height to return.
    vantorel::VnAdController::setBannerAdHeightInternal(-10, 50);
    EXPECT_FLOAT_EQ(vantorel::VnAdController::getBannerAdHeight(), 40.0f);
    // The view's sizes are shared by the whole process, so the old ones are put back.
    view->setFrameSize(oldFrame);
    view->setDesignResolutionSize(oldDesign);
}

}  // namespace
