// A purchase made in the game's window: the lobby's buy button and then a product of the store
// tapped through the real touch dispatcher, the desktop host's billing simulator answering a
// moment later. The coins are credited once, however long the game runs on, and are in the save.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "app/HostHandlers.h"
#include "engine/core/NotificationCenter.h"
#include "kit/VnHostBridge.h"
#include "kit/VnThirdPartyLib.h"
#include "platform/host/SimulatedHost.h"
#include "scenes/lobby/LobbyLayer.h"
#include "store/IAPHelper.h"
#include "store/screens/ProductMenuItem.h"
#include "store/screens/StoreAlert.h"
#include "tests/scenes/ScreenTest.h"

namespace slots::test {
namespace {

class WindowPurchaseTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        host::SimulatedHostOptions options;
        options.purchaseDelaySeconds = 0.05;
        host_ = std::make_unique<host::SimulatedHost>(options);
        vantorel::VnHostBridge::install(host_.get());
        app::installHostHandlers();
        user();
        vantorel::VnThirdPartyLib::initIAP();  // as the splash starts the billing
        engine::NotificationCenter::getInstance()->addObserver(
            this, [this](engine::Ref*) { ++purchases_; }, kNotificationDidPurchaseProduct);
    }

    void TearDown() override {
        awaitServerTimeAnswer();  // entering the lobby asked the (absent) time servers
        engine::NotificationCenter::getInstance()->removeAllObservers(this);
        director->purge();
        vantorel::VnHostBridge::install(&env->host());
        host_.reset();
        ScreenTest::TearDown();
    }

    void tapNode(engine::Node* node) {
        ASSERT_TRUE(node);
        const engine::Size size = node->getContentSize();
        tap(node->convertToWorldSpace({size.width / 2, size.height / 2}));
    }

    // Frames with the real time passing that the billing answers in; at most `limit` seconds.
    void runUntil(const std::function<bool()>& done, double limit) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
        while (!done() && std::chrono::steady_clock::now() < until) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    std::unique_ptr<host::SimulatedHost> host_;
    int purchases_ = 0;
};

TEST_F(WindowPurchaseTest, ABoughtProductIsCreditedOnceAndSaved) {
    engine::Scene* scene = LobbyLayer::scene();
    director->runWithScene(scene);
    seconds(1.0f);
    auto* lobby = dynamic_cast<LobbyLayer*>(scene->getChildren().front());
    ASSERT_TRUE(lobby);
    tapNode(lobby->getBuyButton());
    seconds(1.0f);
    auto* store = dynamic_cast<StoreAlert*>(lobby->getLastAlert());
    ASSERT_TRUE(store && store->isDidShow());
    ProductMenuItem* item = store->getProductItem(StoreAlertTabTypeCoins, 1);
    ASSERT_TRUE(item && item->getProduct());
    const int reward = item->getProduct()->getRewardNumber();
    const int before = user()->getCoinsCount();
    ASSERT_GT(reward, 0);

    tapNode(item);
    EXPECT_EQ(user()->getCoinsCount(), before) << "credited before the billing answered";
    runUntil([this] { return purchases_ > 0; }, 5);
    ASSERT_EQ(purchases_, 1);
    EXPECT_EQ(user()->getCoinsCount(), before + reward);
    // The game runs on (the store still open, then closed): nothing is credited again.
    runUntil([] { return false; }, 0.5);
    store->dismiss(false);
    seconds(1.0f);
    EXPECT_EQ(purchases_, 1);
    EXPECT_EQ(user()->getCoinsCount(), before + reward);
    EXPECT_EQ(host_->pendingAnswers(), 0u);

    // A restart reads the credit from the save.
    director->purge();
    EXPECT_EQ(reloadProfile()->getCoinsCount(), before + reward);
    expectNoMissingResources();
}

}  // namespace
}  // namespace slots::test
