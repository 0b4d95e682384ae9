// The store alert: what a tap buys, what a completed, repeated, failed or late purchase does to
// the profile and the save, the delegate, the price list and the rows' marks.

#include <gtest/gtest.h>

#include "engine/scene/Label.h"
#include "kit/VnRecordingHost.h"
#include "model/data/IAPInfo.h"
#include "store/screens/ProductMenuItem.h"
#include "store/screens/StoreAlert.h"
#include "tests/store/screens/StoreScreensFixture.h"

namespace {

using slots::test::StoreScreensTest;
using vantorel::VnRecordingHost;

// Plays a purchase in two separate steps, as it happens on a device: a tap on a row only sends the
// host a request, and the balance changes when the host reports a transaction. Crediting does not
// depend on the alert, so it also works without a delegate and after the store has closed; the
// alert's share is to tell its delegate of a success, which PurchaseLog counts. Balances are
// checked against the starting 5000 coins and 10 gems, and env.reload() shows what reached the
// save.
struct PurchaseLog : StoreAlertDelegate {
    int successes = 0;
    void purchaseSuccessful(StoreAlert*) override { ++successes; }
};

class StoreAlertTest : public StoreScreensTest {
protected:
    // Hands back null when the store could not be created, so callers assert on the result before
    // using it. The delegate is set before the store is shown.
    engine::RefPtr<StoreAlert> openStore(StoreAlertTabType tab, StoreAlertDelegate* delegate) {
        engine::RefPtr<StoreAlert> store = StoreAlert::create(tab);
        if (store) store->setStoreAlertDelegate(delegate);
        show(store.get());
        return store;
    }
    // The store ids the host was asked to buy, in order.
    std::vector<std::string> purchasesAsked() {
        std::vector<std::string> ids;
        // Argument 0 of the recorded call is the store id.
        for (const auto& call : env.host().callsNamed("purchaseProduct")) ids.push_back(vantorel::hostArgText(call.args, 0));
        return ids;
    }
    static std::string priceShown(ProductMenuItem* row) {
        // The price is read through LabelProtocol, so the test does not depend on which label
        // class draws it. The row's price node has to implement that interface.
        return dynamic_cast<engine::LabelProtocol*>(row->getPriceLabel())->getString();
    }
    // A member and not a local, so it outlives the test body that gives the store its address.
    PurchaseLog log;
};

TEST_F(StoreAlertTest, EachTabBuysItsProductsAndEveryTransactionIsCreditedOnce) {
    engine::RefPtr<StoreAlert> store = openStore(StoreAlertTabTypeCoins, &log);
    ASSERT_TRUE(store);
    GameUser* user = env.user();

    press(store->getProductItem(StoreAlertTabTypeCoins, 2));
    // Compares the whole list, so one tap has to produce exactly one request. Row 2 corresponds to
    // the store id ending in coins2.
    ASSERT_EQ(purchasesAsked(), std::vector<std::string>{"com.vantorel.slots.coins2"});
    EXPECT_EQ(user->getCoinsCount(), 5000);  // nothing before the host reports the purchase
    VnRecordingHost::playDidPurchaseProduct("com.vantorel.slots.coins2", "GPA.1");
    EXPECT_EQ(user->getCoinsCount(), 5000 + 33000);
    EXPECT_EQ(log.successes, 1);
    // The same transaction id again: neither the balance nor the delegate's count moves.
    VnRecordingHost::playDidPurchaseProduct("com.vantorel.slots.coins2", "GPA.1");
    EXPECT_EQ(user->getCoinsCount(), 5000 + 33000);
    EXPECT_EQ(log.successes, 1);

    // The gems tab is built on first use and replaces the coins list.
    press(store->getTabMenu()->getChildByTag(StoreAlertTabTypeGems));
    EXPECT_EQ(store->getCurrentTab(), StoreAlertTabTypeGems);
    ASSERT_NE(store->getProductList(StoreAlertTabTypeGems), nullptr);
    // The coins list is hidden, not removed, so it can still be fetched after the switch.
    EXPECT_FALSE(store->getProductList(StoreAlertTabTypeCoins)->isVisible());
    press(store->getProductItem(StoreAlertTabTypeGems, 3));
    // The list still begins with the earlier coins request, so only its last entry belongs to this
    // tap.
    EXPECT_EQ(purchasesAsked().back(), "com.vantorel.slots.gems3");
    VnRecordingHost::playDidPurchaseProduct("com.vantorel.slots.gems3", "GPA.2");
    EXPECT_EQ(user->getGemsCount(), 10 + 60);
    EXPECT_EQ(log.successes, 2);
    EXPECT_TRUE(store->isEnabled());

    // Both reached the save; after a restart the same reports credit nothing.
    GameUser* reloaded = env.reload();
    EXPECT_EQ(reloaded->getCoinsCount(), 38000);
    EXPECT_EQ(reloaded->getGemsCount(), 70);
    // The old transactions are recognised from the saved record, because the model was loaded anew
    // in between.
    VnRecordingHost::playDidPurchaseProduct("com.vantorel.slots.coins2", "GPA.1");
    VnRecordingHost::playDidPurchaseProduct("com.vantorel.slots.gems3", "GPA.2");
    EXPECT_EQ(reloaded->getCoinsCount(), 38000);
    EXPECT_EQ(reloaded->getGemsCount(), 70);
}

TEST_F(StoreAlertTest, FailedAndCancelledPurchasesCreditNothingAndTheStoreStaysUsable) {
    engine::RefPtr<StoreAlert> store = openStore(StoreAlertTabTypeCoins, &log);
    ASSERT_TRUE(store);
    // A declined payment and a cancelled one are treated alike: no credit, and the store stays
    // open and enabled for another try.
    for (const char* message : {"Payment declined", "User cancelled"}) {
        press(store->getProductItem(StoreAlertTabTypeCoins, 1));
        VnRecordingHost::playPurchaseProductFailed("com.vantorel.slots.coins1", message, 1);
        EXPECT_EQ(env.user()->getCoinsCount(), 5000) << message;
        EXPECT_TRUE(store->isEnabled()) << message;
        EXPECT_EQ(store->getParent(), host) << message;
    }
    EXPECT_EQ(log.successes, 0);

    // Two taps are two purchases, each paid and credited once.
    press(store->getProductItem(StoreAlertTabTypeCoins, 1));
    press(store->getProductItem(StoreAlertTabTypeCoins, 1));
    // Four requests in all: the two that failed above and these two.
    EXPECT_EQ(purchasesAsked().size(), 4u);
    // Same product, different transaction ids, so both are credited: 5000 + 2 * 10000 = 25000.
    // What makes a purchase a repeat is its transaction, not its product.
    VnRecordingHost::playDidPurchaseProduct("com.vantorel.slots.coins1", "GPA.10");
    VnRecordingHost::playDidPurchaseProduct("com.vantorel.slots.coins1", "GPA.11");
    EXPECT_EQ(env.user()->getCoinsCount(), 5000 + 2 * 10000);
    EXPECT_EQ(log.successes, 2);
}

TEST_F(StoreAlertTest, PurchasesAreCreditedWithoutADelegateAndAfterTheStoreClosed) {
    engine::RefPtr<StoreAlert> store = openStore(StoreAlertTabTypeGems, nullptr);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getCurrentTab(), StoreAlertTabTypeGems);
    press(store->getProductItem(StoreAlertTabTypeGems, 1));
    // No delegate was set, so this success has nobody to tell, yet the gems are credited: 10 + 10
    // = 20.
    VnRecordingHost::playDidPurchaseProduct("com.vantorel.slots.gems1", "GPA.20");
    EXPECT_EQ(env.user()->getGemsCount(), 10 + 10);

    // Bought, then the player closed the store before the host answered.
    press(store->getProductItem(StoreAlertTabTypeGems, 2));
    store->keyBackClicked();
    ASSERT_TRUE(closedWithin(store.get()));
    // Drops the test's own hold on the closed alert, so the report below has to be handled without
    // it.
    store = nullptr;
    VnRecordingHost::playDidPurchaseProduct("com.vantorel.slots.gems2", "GPA.21");
    // 20 gems from before plus 33 make 53, and the reload that follows finds the same number in
    // the save.
    EXPECT_EQ(env.user()->getGemsCount(), 20 + 33);
    EXPECT_EQ(env.reload()->getGemsCount(), 53);
}

TEST_F(StoreAlertTest, RowsShowTheCatalogueAndFollowThePriceList) {
    engine::RefPtr<StoreAlert> store = openStore(StoreAlertTabTypeCoins, &log);
    ASSERT_TRUE(store);
    // Opening the store is what asks the host for prices; the test makes no request itself.
    ASSERT_EQ(env.host().count("requestLocalizedPrice"), 1u);

    struct Row {
        int number;
        const char* price;
        bool hot, best;
    };
    // Row 1 is the one with the badge, row 3 is marked hot and row 6 best value, so each mark is
    // seen both present and absent.
    for (Row row : {Row{1, "$0.99", false, false}, Row{3, "$4.99", true, false}, Row{6, "$49.99", false, true}}) {
        ProductMenuItem* item = store->getProductItem(StoreAlertTabTypeCoins, row.number);
        ASSERT_NE(item, nullptr) << row.number;
        EXPECT_EQ(priceShown(item), row.price);
        // The two marks exist only on rows that carry them, so they are tested for null. The badge
        // and the VIP node are present on these rows and are tested by visibility.
        EXPECT_EQ(item->getHotMark() != nullptr, row.hot) << row.number;
        EXPECT_EQ(item->getBestValueMark() != nullptr, row.best) << row.number;
        EXPECT_EQ(item->getBadge()->isVisible(), row.number == 1) << row.number;
        EXPECT_FALSE(item->getVipNode()->isVisible());
    }

    // The answer leaves coins2 out, so that row keeps its catalogue price of $2.99. It includes
    // gems1, whose list has not been built yet.
    VnRecordingHost::playDidUpdateAllLocalizedPrice({"com.vantorel.slots.coins1", "com.vantorel.slots.gems1"},
                                                    {"€1.00", "€1,09"});
    EXPECT_EQ(priceShown(store->getProductItem(StoreAlertTabTypeCoins, 1)), "€1");
    EXPECT_EQ(priceShown(store->getProductItem(StoreAlertTabTypeCoins, 2)), "$2.99");
    // A list built later shows the prices that came before it.
    store->selectTab(StoreAlertTabTypeGems);
    EXPECT_EQ(priceShown(store->getProductItem(StoreAlertTabTypeGems, 1)), "€1,09");

    // With the prices in, a second store does not ask again.
    store->dismiss(false);
    // The count stays at the 1 reached by the first store, so prices once received are kept
    // outside the alert.
    store = openStore(StoreAlertTabTypeCoins, &log);
    EXPECT_EQ(env.host().count("requestLocalizedPrice"), 1u);
}

TEST_F(StoreAlertTest, RowsWaitForTheOpeningAnimation) {
    engine::RefPtr<StoreAlert> store = StoreAlert::create(StoreAlertTabTypeCoins);
    ASSERT_TRUE(store);
    // Shown directly and not through openStore(), because the test needs the store one frame into
    // its opening animation, while it is still disabled.
    store->showInNode(host, true);
    frames(1);
    ASSERT_FALSE(store->isEnabled());
    // Both a row and a tab are pressed: the first must not start a purchase and the second must
    // not change the tab.
    press(store->getProductItem(StoreAlertTabTypeCoins, 1));
    press(store->getTabMenu()->getChildByTag(StoreAlertTabTypeGems));
    EXPECT_EQ(env.host().count("purchaseProduct"), 0u);
    EXPECT_EQ(store->getCurrentTab(), StoreAlertTabTypeCoins);
}

}  // namespace
