// The game layer's play loop headless on the real director, touches through the real
// dispatcher: a single spin settled and saved, auto-spin by a long press and its end when the
// coins run out, a free-spin run that plays by itself with the menu shut, the level-up that holds
// the spin until its alert closes (and pays it before changing machine), the back key in each
// state, and a scene that cannot be built going back to the lobby.

#include <gtest/gtest.h>

#include "config/GameConfig.h"
#include "kit/VnRecordingHost.h"
#include "model/data/DataSource.h"
#include "model/rules/BonusA.h"
#include "scenes/bonus/BonusGameAAlert.h"
#include "scenes/common/WinningSettlementAlert.h"
#include "scenes/game/GameLayer.h"
#include "scenes/game/LevelUpAlert.h"
#include "scenes/game/PauseAlert.h"
#include "store/screens/ProductMenuItem.h"
#include "store/screens/StoreAlert.h"
#include "tests/scenes/game/GameLayerFixture.h"

namespace slots::test {
namespace {

class GameLayerTest : public GameLayerFixture {
protected:
    // One experience point short of level 20, which opens machine 1; a spin of machine 0 that
    // reaches it, up to the open level-up alert.
    struct HeldSpin {
        GameLayer* game = nullptr;
        int coins = 0, bet = 0;
        LevelUpAlert* alert = nullptr;
    };
    HeldSpin spinToLevel20() {
        HeldSpin held;
        chooseMachine(0);
        user()->setLevel(19);
        user()->setNextLevelMaxExp(GameConfig::sharedGameConfig()->getLevelExp(19));
        user()->setCurrentLevelExp(user()->getNextLevelMaxExp() - 1);
        held.game = open(0);
        held.coins = user()->getCoinsCount();
        held.bet = user()->getTotalBetCount();
        EXPECT_TRUE(user()->setNextSpinStops({0, 1, 2, 3, 4}));  // the same spin every run
        tapSpin();
        EXPECT_TRUE(waitFor([&] { return (held.alert = find<LevelUpAlert>(held.game)) && held.alert->isEnabled(); }));
        return held;
    }
};

TEST_F(GameLayerTest, ASpinTakesTheBetSettlesWhenTheReelsStopAndIsSaved) {
    GameLayer* game = open(0);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getSpinButtonState(), SpinButtonStateSpin);
    const int coins = user()->getCoinsCount();
    const int bet = user()->getTotalBetCount();
    tapSpin();
    EXPECT_EQ(game->getGameState(), GameLayerStatusSpinning);
    EXPECT_EQ(game->getSpinButtonState(), SpinButtonStateStop);
    EXPECT_EQ(user()->getCoinsCount(), coins - bet);
    EXPECT_FALSE(game->getMenuButton()->isEnabled());
    backKey();  // ignored while the reels turn
    EXPECT_EQ(find<PauseAlert>(game), nullptr);
    ASSERT_TRUE(waitFor([&] { return idle(); }));
    const int won = user()->getRewardCurrentSpin();
    EXPECT_EQ(user()->getCoinsCount(), coins - bet + won);
    seconds(2);  // the labels count
    EXPECT_EQ(game->getBottomHub()->getCoinsLabel()->getCurrentNumber(), user()->getCoinsCount());
    EXPECT_EQ(env->reload()->getCoinsCount(), coins - bet + won);
    expectNoMissingResources();
}

TEST_F(GameLayerTest, QuickStopEndsTheSpinAtOnce) {
    GameLayer* game = open(0);
    tapSpin();
    frames(20);
    tapSpin();  // the stop face
    EXPECT_EQ(game->getSpinButtonState(), SpinButtonStateSpin);
    EXPECT_FALSE(game->getAutoSpinMenuItem()->isEnabled());  // until the result
    ASSERT_TRUE(waitFor([&] { return idle(); }, 5));
}

TEST_F(GameLayerTest, LongPressRunsAutoSpinUntilTheCoinsRunOut) {
    GameLayer* game = open(0);
    const int bet = user()->getTotalBetCount();
    user()->setCoinsCount(bet * 2);
    user()->setNextLevelMaxExp(1000000);  // no level-up alert on the way
    game->getBottomHub()->updateHubNumber();
    longPressSpin();
    EXPECT_EQ(game->getSpinButtonState(), SpinButtonStateStopAuto);
    // It spins on by itself while wins keep paying; once a spin is refused the store opens and
    // auto-spin ends.
    ASSERT_TRUE(waitFor([&] {
        if (user()->getCoinsCount() >= bet && user()->getCoinsCount() < bet * 2 && game->isAutoSpinScheduled())
            user()->setCoinsCount(0);  // a win paid for one more: this one is refused
        return find<StoreAlert>(game) != nullptr;
    }, 300));
    EXPECT_EQ(game->getSpinButtonState(), SpinButtonStateSpin);
    EXPECT_FALSE(game->isAutoSpinScheduled());
    EXPECT_TRUE(game->getMenuButton()->isEnabled());
}

TEST_F(GameLayerTest, StopAutoWhileTheReelsTurnLetsTheSpinSettleAndEndsTheRun) {
    GameLayer* game = open(0);
    longPressSpin();
    ASSERT_EQ(game->getGameState(), GameLayerStatusSpinning);
    tapSpin();  // stop-auto
    EXPECT_EQ(game->getSpinButtonState(), SpinButtonStateAuto);
    ASSERT_TRUE(waitFor([&] { return game->getGameState() != GameLayerStatusSpinning; }, 5));
    EXPECT_EQ(game->getSpinButtonState(), SpinButtonStateSpin);  // the settlement ends the run
    seconds(8);
    EXPECT_FALSE(game->isAutoSpinScheduled());
}

TEST_F(GameLayerTest, FreeSpinsPlayByThemselvesWithTheMenuShut) {
    chooseMachine(0);
    user()->getCurrentSlotsData()->setFreeSpinCount(3);
    GameLayer* game = open(0);
    EXPECT_EQ(game->getSpinButtonState(), SpinButtonStateAuto);  // the spin face: one tap runs them
    const int coins = user()->getCoinsCount();
    tapSpin();
    EXPECT_EQ(game->getSpinButtonState(), SpinButtonStateStopAuto);
    EXPECT_EQ(game->getAutoSpinMenuItem()->getSelectedIndex(), 3u);  // the free-spin face
    EXPECT_FALSE(game->getSpinMenu()->isEnabled());
    EXPECT_FALSE(game->getBottomHub()->getPlusItem()->isEnabled());
    backKey();
    EXPECT_EQ(find<PauseAlert>(game), nullptr);
    // A level reached on the way is collected as a player would.
    ASSERT_TRUE(waitFor([&] {
        if (auto* levelUp = find<LevelUpAlert>(game); levelUp && levelUp->isEnabled()) levelUp->onOkCallback(nullptr);
        return user()->getFreeSpinCount() == 0 && idle();
    }, 120));
    EXPECT_EQ(game->getSpinButtonState(), SpinButtonStateSpin);
    EXPECT_TRUE(game->getSpinMenu()->isEnabled());
    EXPECT_FALSE(game->isInFreeSpinMode());
    EXPECT_GE(user()->getCoinsCount(), coins);  // no bet was taken
}

TEST_F(GameLayerTest, ALevelUpHoldsTheSpinAndPaysTheLevelAtOnce) {
    const HeldSpin held = spinToLevel20();
    ASSERT_NE(held.alert, nullptr);
    GameLayer* game = held.game;
    const int coins = held.coins, bet = held.bet;
    EXPECT_EQ(game->getGameState(), GameLayerStatusSpinning);  // held: not yet settled
    const int levelCoins = GameConfig::sharedGameConfig()->getLevelUpCoins(20);
    EXPECT_EQ(user()->getCoinsCount(), coins - bet + levelCoins);
    EXPECT_EQ(env->reload()->getCoinsCount(), coins - bet + levelCoins);  // the level's coins are saved
}

TEST_F(GameLayerTest, PlayNowSettlesTheHeldSpinOnceThenOpensTheUnlockedMachine) {
    const HeldSpin held = spinToLevel20();
    ASSERT_NE(held.alert, nullptr);
    GameLayer* game = held.game;
    LevelUpAlert* alert = held.alert;
    const int coins = held.coins, bet = held.bet;
    tapNode(alert->getCollectButton());
    ASSERT_TRUE(waitFor([&] { return alert->isUnlockShown() && alert->isEnabled(); }, 3));
    tapNode(alert->getPlayNowButton());
    const int levelCoins = GameConfig::sharedGameConfig()->getLevelUpCoins(20);
    ASSERT_TRUE(waitFor([&] { return layer() && layer() != game; }, 60));
    // The spin was paid (its bonus, if any, presented) before the machine changed; once.
    ASSERT_NE(user()->getSpinResult(), nullptr);
    const int won = bet * user()->getSpinResult()->getWinCount() / 100;
    EXPECT_EQ(user()->getCoinsCount(), coins - bet + levelCoins + won);
    EXPECT_EQ(layer()->getMachineID(), 1);
    EXPECT_EQ(user()->getCurrentSlotsIndex(), 1);
    seconds(1);
    EXPECT_EQ(env->reload()->getCoinsCount(), coins - bet + levelCoins + won);
}

// A long session played as a person plays it: every level collected, every bonus game picked
// to its end and collected, coins bought in the store whenever they run out, one bonus game
// forced on the way. After each settled spin the coins on the bar are the profile's. The coins
// are booked from their own sources (the bets the spins took, the pay of each settled spin,
// the bonus game's prize, the level rewards of the configuration, the coins of the products
// bought) and the start plus the credits less the bets is the end balance, which the save
// reloads to, with the level and the experience.
TEST_F(GameLayerTest, ALongSessionBalancesItsLedgerAndTheSaveReloadsToIt) {
    GameLayer* game = open(0);
    ASSERT_NE(game, nullptr);
    StopsFinder stops;
    constexpr const char* kProduct = "com.vantorel.slots.coins1";
    const int productCoins = IAPConfig::sharedIAPConfig()->getProductCfg(kProduct)->getRewardNumber();
    ASSERT_GT(productCoins, 0);
    // A few bets to start with, so the store is needed early.
    user()->setCoinsCount(3 * user()->getTotalBetCount());
    DataSource::saveDataSource();
    game->getBottomHub()->updateHubNumber();
    const int start = user()->getCoinsCount();

    struct Ledger {
        long long bets = 0, lineWins = 0, bonusWins = 0, levelCoins = 0, purchases = 0;
        int spins = 0, settled = 0, levelUps = 0, bonusGames = 0, bought = 0;
    } ledger;
    int pick = 0, frame = 0, transaction = 0;
    bool check = false, bonusForced = false;  // check: the bar is looked at once the game rests
    bool levelUpBooked = false, bonusBooked = false;  // the alert on screen has been booked
    SpinResult* lastResult = user()->getSpinResult();
    while ((ledger.settled < 200 || !idle()) && frame < 60 * 60 * 60) {
        ++frame;
        const int spinCount = user()->getSpinCountForInterference(), free = user()->getFreeSpinCount();
        const int bet = user()->getTotalBetCount();
        auto* levelUp = find<LevelUpAlert>(game);
        auto* jars = find<BonusGameAAlert>(game);
        if (!levelUp) levelUpBooked = false;
        if (!jars) bonusBooked = false;
        if (levelUp) {
            if (!levelUpBooked) {  // its level's coins were paid as it was built
                levelUpBooked = true;
                ledger.levelCoins += GameConfig::sharedGameConfig()->getLevelUpCoins(user()->getLevel());
                ++ledger.levelUps;
            }
            if (levelUp->isEnabled()) levelUp->isUnlockShown() ? levelUp->onCloseCallback(nullptr) : levelUp->onOkCallback(nullptr);
        } else if (auto* store = find<StoreAlert>(game)) {
            if (store->isEnabled() && user()->getCoinsCount() < bet) {
                tapNode(store->getProductItem(StoreAlertTabTypeCoins, 1));
                vantorel::VnRecordingHost::playDidPurchaseProduct(kProduct, "GPA.session." + std::to_string(++transaction));
                ledger.purchases += productCoins;
                ++ledger.bought;
            } else if (store->isEnabled()) {
                backKey();
            }
        } else if (jars && jars->isEnabled()) {
            BonusA* rules = jars->getBonusModel();
            if (rules && rules->isGameOver() && !bonusBooked) {
                bonusBooked = true;
                ledger.bonusWins += rules->getWinReward();
                ++ledger.bonusGames;
            }
            if (rules && !rules->isGameOver() && frame % 30 == 0 && pick < BonusGameAAlert::kJarCount)
                tapNode(jars->getJar(pick++));
        } else if (auto* settlement = find<WinningSettlementAlert>(game); settlement && settlement->isCountFinished()) {
            settlement->onCollect(nullptr);
            pick = 0;
        } else if (idle()) {
            if (check) {
                ASSERT_EQ(game->getBottomHub()->getCoinsLabel()->getToNumber(), user()->getCoinsCount()) << "spin " << ledger.settled;
                check = false;
            }
            if (ledger.settled >= 50 && !bonusForced) {
                bonusForced = true;
                ASSERT_TRUE(user()->setNextSpinStops(stops.find(StopsFinder::bonusGame)));
            }
            if (ledger.settled < 200) tapSpin();
        }
        frames(1);
        if (user()->getSpinCountForInterference() > spinCount) {  // a spin was taken: a bet, or a free spin
            ++ledger.spins;
            if (user()->getFreeSpinCount() >= free) ledger.bets += bet;
        }
        if (user()->getSpinResult() != lastResult) {  // a spin was settled and paid
            lastResult = user()->getSpinResult();
            ledger.lineWins += user()->getRewardCurrentSpin();
            ++ledger.settled;
            check = true;
        }
    }
    ASSERT_GE(ledger.settled, 200);
    ASSERT_TRUE(idle());
    EXPECT_EQ(ledger.spins, ledger.settled);
    EXPECT_GE(ledger.bought, 1);
    EXPECT_GE(ledger.levelUps, 1);
    EXPECT_GE(ledger.bonusGames, 1);
    const int coins = user()->getCoinsCount(), level = user()->getLevel(), exp = user()->getCurrentLevelExp();
    EXPECT_EQ(start + ledger.purchases + ledger.lineWins + ledger.bonusWins + ledger.levelCoins - ledger.bets, coins)
        << "start " << start << ", bought " << ledger.purchases << ", lines " << ledger.lineWins << ", bonus "
        << ledger.bonusWins << ", levels " << ledger.levelCoins << ", bets " << ledger.bets;
    GameUser* reloaded = reloadProfile();  // the save as it is, nothing written now
    EXPECT_EQ(reloaded->getCoinsCount(), coins);
    EXPECT_EQ(reloaded->getLevel(), level);
    EXPECT_EQ(reloaded->getCurrentLevelExp(), exp);
}

TEST_F(GameLayerTest, BackKeyOpensThePauseMenuAndItsBackRowGoesToTheLobby) {
    GameLayer* game = open(0);
    backKey();
    PauseAlert* pause = find<PauseAlert>(game);
    ASSERT_NE(pause, nullptr);
    seconds(1);
    tapNode(pause->getRow(3));
    frames(2);
    EXPECT_EQ(lobbyOpened, 1);
    EXPECT_EQ(user()->getEnterLobby(), 2);
    EXPECT_TRUE(game->isLeaving());
}

TEST_F(GameLayerTest, ASceneThatCannotBeBuiltGoesBackToTheLobby) {
    director->runWithScene(GameLayer::sceneWithSlotsIndex(99));
    frames(3);
    EXPECT_EQ(layer(), nullptr);
    EXPECT_EQ(lobbyOpened, 1);
}

}  // namespace
}  // namespace slots::test
