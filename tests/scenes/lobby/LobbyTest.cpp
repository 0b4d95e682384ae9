// The lobby headless on the real director: the level map and its reveal, the map's scrolls to a
// machine, the machine taps (open, locked, to be downloaded), the hourly bonus through its states
// on the trusted clock, and what a return from a machine shows.

#include <gtest/gtest.h>

#include <vector>

#include "config/GameConfig.h"
#include "kit/DateUtil.h"
#include "model/data/AppInfo.h"
#include "model/data/DataSource.h"
#include "model/rules/Slots.h"
#include "model/rules/SlotsHandler.h"
#include "scenes/lobby/LevelCircleNode.h"
#include "scenes/lobby/LobbyLayer.h"
#include "scenes/lobby/LobbyOpeners.h"
#include "scenes/lobby/LobbyRules.h"
#include "scenes/wheel/DailySlotsLayer.h"
#include "store/screens/DownloadAlert.h"
#include "store/screens/PromtAlert.h"
#include "store/screens/RateUsAlert.h"
#include "tests/scenes/ScreenTest.h"

namespace slots::test {
namespace {

// Handed to setEnterLobby, this makes the next entry count as a return from a machine.
constexpr int kEnterLobbyFromGame = 2;

class LobbyTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        user();
        // A tap on an open machine only records its index here, so no reels scene is built. The
        // lambda holds this, so TearDown has to clear the opener before the fixture goes.
        lobby_openers::setMachineSceneOpener([this](int index) {
            opened.push_back(index);
            return true;
        });
    }

    void TearDown() override {
        awaitServerTimeAnswer();  // entering asked the (absent) time servers
        lobby_openers::setMachineSceneOpener(nullptr);
        lobby = nullptr;
        ScreenTest::TearDown();
    }

    // The lobby as the running scene, entered.
    LobbyLayer* enterLobby() {
        // One step after runWithScene lets the scene enter. The lobby is taken as the scene's
        // first child; a scene without children, or with another type in front, gives null, so
        // tests assert the result before using it.
        engine::Scene* scene = LobbyLayer::scene();
        director->runWithScene(scene);
        director->step(kFrame);
        lobby = scene->getChildren().empty() ? nullptr : dynamic_cast<LobbyLayer*>(scene->getChildren().front());
        return lobby;
    }

    // Taps the middle of the node's content, worked out in its own space and then converted to
    // world space. A failed ASSERT_TRUE leaves only this helper, and the calling test runs on.
    void tapNode(engine::Node* node) {
        ASSERT_TRUE(node);
        const engine::Size size = node->getContentSize();
        tap(node->convertToWorldSpace({size.width / 2, size.height / 2}));
    }

    // The lit point of map entry i, when the entry is a circle.
    engine::Sprite* litPoint(int i) {
        // Entries 0, 10, 20 and so on are machines, so the cast fails there and the result is
        // null. The index counts map entries, which for circles is also the level they stand for.
        auto* circle = dynamic_cast<LevelCircleNode*>(lobby->getLevelMap()->getArrayForArrow()->objectAtIndex(std::size_t(i)));
        return circle ? circle->getPoint() : nullptr;
    }

    std::vector<int> opened;
    LobbyLayer* lobby = nullptr;
};

TEST_F(LobbyTest, MapHoldsEveryMachineWithNineCirclesBetweenNeighbours) {
    ASSERT_TRUE(enterLobby());
    CheckPointLayer* map = lobby->getLevelMap();
    const int machines = int(map->getSlotsNodes()->count());
    ASSERT_GE(machines, 2);
    // Nine circles fill each gap between two machines: 2 machines give 2 + 9 = 11 entries, 3 give
    // 3 + 18 = 21.
    EXPECT_EQ(int(map->getArrayForArrow()->count()), machines + 9 * (machines - 1));
    const float spacing = map->getHeroPoint(1).x - map->getHeroPoint(0).x;
    EXPECT_GT(spacing, 0);
    // The map keeps the same margin at both ends, the first machine's x, with evenly spaced
    // machines between them.
    EXPECT_FLOAT_EQ(map->getContentSize().width, 2 * map->getHeroPoint(0).x + spacing * float(machines - 1));
    // An index past the last machine gives the default point and does not read beyond the nodes.
    EXPECT_EQ(map->getHeroPoint(machines + 5), engine::Point());
    // Every tenth entry is a machine.
    for (int k = 0; k < machines; ++k)
        EXPECT_EQ(map->getArrayForArrow()->objectAtIndex(std::size_t(10 * k)), map->getSlotsNodes()->objectAtIndex(std::size_t(k)));
    expectNoMissingResources();
}

TEST_F(LobbyTest, EntryLightsTheCirclesUpToThePlayersLevel) {
    user()->setLevel(5);
    ASSERT_TRUE(enterLobby());
    seconds(3);
    for (int i = 1; i <= 5; ++i) {
        ASSERT_TRUE(litPoint(i)) << i;
        EXPECT_TRUE(litPoint(i)->isVisible()) << i;
        EXPECT_FLOAT_EQ(litPoint(i)->getScale(), 1.0f) << i;
    }
    // Entry 6 is the first circle above level 5, so the reveal has to stop before it.
    EXPECT_FALSE(litPoint(6)->isVisible());
}

TEST_F(LobbyTest, ScrollingTheMapShowsTheRemainingCirclesAtOnce) {
    user()->setLevel(9);
    ASSERT_TRUE(enterLobby());
    frames(2);
    // Circle 9 must still be dark here, or the check after the drag would prove nothing about the
    // drag.
    EXPECT_FALSE(litPoint(9)->isVisible());
    drag({900, 400}, {-20, 0}, 5);
    frames(1);
    for (int i = 1; i <= 9; ++i) EXPECT_TRUE(litPoint(i)->isVisible()) << i;
}

TEST_F(LobbyTest, MapScrollsEndOnTheMachineHoweverOftenTheyRun) {
    // Machines sit on entries 10 and 20, so a player at level 25 has passed both, and the reveal
    // moves on twice.
    user()->setLevel(25);
    ASSERT_TRUE(enterLobby());
    engine::Node* container = lobby->getScrollLayer()->getContainer();
    const float view = lobby->getScrollLayer()->getBoundSize().width;
    const float content = lobby->getScrollLayer()->getContentSize().width;
    // The expected offset comes from the real window and content widths, so it is held to the
    // map's ends as well. A machine near an end need not rest in the middle.
    auto restOn = [&](int machine) {
        return lobby_rules::mapOffsetForMachine(lobby->getLevelMap()->getHeroPoint(machine).x, view, content);
    };
    // At level 25 the reveal scrolls to machine 1, then to machine 2.
    seconds(8);
    EXPECT_EQ(lobby->getMapTarget(), 2);
    EXPECT_NEAR(container->getPositionX(), restOn(2), 0.5f);
    // Two scrolls to one machine, back to back, still end on it.
    lobby->moveToSlots(1);
    // The second scroll begins shortly after the first. A scroll that added a fixed distance to
    // wherever the map then stood could end beside the machine.
    frames(10);
    lobby->moveToSlots(1);
    seconds(1);
    EXPECT_NEAR(container->getPositionX(), restOn(1), 0.5f);
}

TEST_F(LobbyTest, OpenMachineOpensItsSceneAndLockedOneTellsItsLevel) {
    user()->setLevel(1);
    ASSERT_TRUE(enterLobby());
    seconds(1);
    CheckPointLayer* map = lobby->getLevelMap();
    CheckPointEnterNode* first = map->getEnterNode(0);
    CheckPointEnterNode* second = map->getEnterNode(1);
    ASSERT_TRUE(first && second);
    ASSERT_EQ(second->getEnterType(), CPEnterNodeTypeLocked);

    lobby->CheckPointEnterNodeDidAcitve(second);
    auto* prompt = dynamic_cast<PromtAlert*>(lobby->getLastAlert());
    ASSERT_TRUE(prompt);
    // The level is read from the machine's own data, so the test holds when the unlock levels are
    // retuned.
    const int unlock = SlotsHandler::sharedSlotsHandler()->getSlotsWithID(1)->getUnlockLevel();
    EXPECT_NE(prompt->getString().find(std::to_string(unlock)), std::string::npos) << prompt->getString();
    // A percent sign left in the text would mean that the level's placeholder was never filled.
    EXPECT_EQ(prompt->getString().find('%'), std::string::npos) << prompt->getString();
    EXPECT_TRUE(opened.empty());
    prompt->dismiss(false);
    frames(2);

    ASSERT_EQ(first->getEnterType(), CPEnterNodeTypeOpen);
    tapNode(first->getButton(CheckPointEnterNode::kStartButtonTag));
    EXPECT_EQ(opened, std::vector<int>{0});
}

TEST_F(LobbyTest, DownloadEndsLockedBelowTheUnlockLevelAndOpenAtIt) {
    const int unlock = SlotsHandler::sharedSlotsHandler()->getSlotsWithID(1)->getUnlockLevel();
    // The first pass uses unlock - 1, which must still be a level of at least 1.
    ASSERT_GT(unlock, 1);
    for (int level : {unlock - 1, unlock}) {
        user()->setLevel(level);
        ASSERT_TRUE(enterLobby());
        CheckPointEnterNode* node = lobby->getLevelMap()->getEnterNode(1);
        // Forces the download state whatever the entry chose, so both levels start from the same
        // point.
        node->setEnterNodeState(CPEnterNodeTypeNeedDownload);
        lobby->CheckPointEnterNodeDidAcitve(node);
        auto* alert = dynamic_cast<DownloadAlert*>(lobby->getLastAlert());
        ASSERT_TRUE(alert);
        alert->dismiss(false);
        frames(2);
        EXPECT_EQ(node->getEnterType(), CPEnterNodeTypeDownloading);
        seconds(5.5f);
        EXPECT_FLOAT_EQ(node->getDownloadProgress(), 100);
        EXPECT_EQ(node->getEnterType(), level < unlock ? CPEnterNodeTypeLocked : CPEnterNodeTypeOpen) << level;
        // Each pass enters a new lobby at its own level, so the lobby, node and alert are fetched
        // afresh every time.
        director->purge();
    }
}

TEST_F(LobbyTest, HourlyBonusWaitsForTheServerThenPaysOnceAndCountsDown) {
    vantorel::DateUtil* clock = vantorel::DateUtil::sharedDateUtil();
    clock->setRequestServerTimeStatus(vantorel::RequestServerTimeStatusFailed);
    user()->setFreeCoinsCountdown(0);  // long due, by any clock
    const int coins = user()->getCoinsCount();
    ASSERT_TRUE(enterLobby());
    // Entering asked for the time again, and no server answers: the button only checks.
    awaitServerTimeAnswer();
    ASSERT_EQ(clock->getRequestServerTimeStatus(), vantorel::RequestServerTimeStatusFailed);
    seconds(2.2f);
    BonusPromptNode* bonus = lobby->getBonusPrompt();
    ASSERT_TRUE(bonus);
    EXPECT_EQ(bonus->getBonusState(), BonusStateChecking);
    EXPECT_FALSE(bonus->isEnabled());
    // Both calls go past the disabled button, so the payment itself has to be guarded by the bonus
    // state.
    bonus->onFreeGoldCallback(nullptr);
    bonus->coinsDidCollected();
    EXPECT_EQ(user()->getCoinsCount(), coins);

    ModelTestEnv::serverTimeReceived();
    seconds(2.2f);
    EXPECT_EQ(bonus->getBonusState(), BonusStateReady);
    EXPECT_TRUE(bonus->getCollectText()->isVisible());
    tapNode(bonus);
    // The balance grows with the tap itself; the label is checked only later, once the coins have
    // landed.
    EXPECT_EQ(user()->getCoinsCount(), coins + GameUser::kHourlyBonusCoins);
    EXPECT_EQ(bonus->getBonusState(), BonusStateCountdown);
    EXPECT_TRUE(bonus->getCountdownLabel()->isVisible());
    // A wait of 7200 s reads 02:00:00 and one of 7199 s reads 01:59:59, so this check has to
    // follow the tap directly.
    EXPECT_EQ(bonus->getCountdownLabel()->getString().substr(0, 3), "02:");
    // A second tap, or a late collection, pays nothing.
    tapNode(bonus);
    bonus->coinsDidCollected();
    EXPECT_EQ(user()->getCoinsCount(), coins + GameUser::kHourlyBonusCoins);
    // The coins land and the label follows the balance.
    seconds(3);
    // The literal is the starting balance plus the hourly bonus, so it changes with either of
    // them.
    EXPECT_EQ(lobby->getCoinsLabel()->getString(), "5,200");
}

TEST_F(LobbyTest, HourlyBonusBecomesReadyWhenTheCountdownRunsOut) {
    ModelTestEnv::serverTimeReceived();
    vantorel::DateUtil* clock = vantorel::DateUtil::sharedDateUtil();
    user()->setFreeCoinsCountdown(clock->getTrustedTimeStamp() + 3);
    ASSERT_TRUE(enterLobby());
    // Entering asks for the time again, which changes the status, so it is set back to received
    // before the button is updated.
    clock->setRequestServerTimeStatus(vantorel::RequestServerTimeStatusReceived);
    lobby->getBonusPrompt()->updateBonusState();
    EXPECT_EQ(lobby->getBonusPrompt()->getBonusState(), BonusStateCountdown);
    const double start = clock->getTrustedTime();
    // The bonus is due 3 s after the start and the clock now stands at 5 s, so the wait is about
    // -2 and the bonus is ready. The lambda refers to the local start, so the clock must be reset
    // before the test returns.
    vantorel::DateUtil::setTrustedClock([&] { return start + 5; });
    // No update is called by hand this time: the button has to notice the new time on its own.
    seconds(1.1f);
    EXPECT_EQ(lobby->getBonusPrompt()->getBonusState(), BonusStateReady);
    vantorel::DateUtil::setTrustedClock(nullptr);
}

TEST_F(LobbyTest, FirstEntryOpensTheDailyWheelWhenItIsDue) {
    ModelTestEnv::serverTimeReceived();
    // The wheel must be due before entry, or its absence would say nothing about the lobby.
    ASSERT_TRUE(user()->checkDailyBonus());
    ASSERT_TRUE(enterLobby());
    vantorel::DateUtil::sharedDateUtil()->setRequestServerTimeStatus(vantorel::RequestServerTimeStatusReceived);
    seconds(0.7f);
    EXPECT_TRUE(dynamic_cast<DailySlotsLayer*>(lobby->getLastAlert()));
    EXPECT_FALSE(lobby->getBonusPrompt()->isVisible());
}

TEST_F(LobbyTest, ReturnFromAMachineShowsTheRatingEveryNthTime) {
    AppInfo* info = DataSource::sharedDataSource()->getAppInfo();
    info->setShowRatePlayTimes(3);
    info->setDidRate(false);
    // Set once before the loop, yet all four entries count as returns.
    user()->setEnterLobby(kEnterLobbyFromGame);
    // With period 3, counts 0 and 1 give no rating, count 2 does because it is the third return,
    // and count 3 starts the next round.
    const bool expectRating[] = {false, false, true, false};
    info->setPlayGameTimes(0);
    for (int visit = 0; visit < 4; ++visit) {
        ASSERT_TRUE(enterLobby());
        EXPECT_EQ(dynamic_cast<RateUsAlert*>(lobby->getLastAlert()) != nullptr, expectRating[visit]) << visit;
        // The count goes up on every return, including the one that shows the rating, and it
        // outlives the purged scene.
        EXPECT_EQ(info->getPlayGameTimes(), visit + 1);
        director->purge();
    }
}

}  // namespace
}  // namespace slots::test
