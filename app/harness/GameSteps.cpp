/*
 * Queues the steps of a scripted game run on a StepScript and, when given a ledger, books the
 * coins those steps move. The methods that add steps return at once; their lambdas run later, as
 * the script plays, and look up the layer and its alerts afresh through layer() and shownAlert().
 * Meanwhile watch() is called once per frame, ahead of the script, to book spin results and to
 * deal with level-ups and bonus games that no step asked for. The flags levelUpStep_ and
 * bonusStep_ keep it from tapping through an alert that a running step still wants to picture.
 */
#include "app/harness/GameSteps.h"

#include "app/harness/HarnessPlayer.h"
#include "config/GameConfig.h"
#include "engine/core/NotificationCenter.h"
#include "engine/render/ScreenshotRequests.h"
#include "model/data/GameUser.h"
#include "model/rules/BonusA.h"
#include "model/rules/SpinResult.h"
#include "scenes/bonus/BonusGameAAlert.h"
#include "scenes/bonus/BonusGameBAlert.h"
#include "scenes/common/WinningSettlementAlert.h"
#include "scenes/doubleup/DoubleUpAlert.h"
#include "scenes/doubleup/DoubleUpFailAlert.h"
#include "scenes/game/AjustBetAlert.h"
#include "scenes/game/LevelUpAlert.h"
#include "scenes/game/PauseAlert.h"
#include "scenes/game/PayTableAlert.h"
#include "store/IAPHelper.h"
#include "store/screens/ProductMenuItem.h"
#include "store/screens/SettingAlert.h"
#include "store/screens/StoreAlert.h"

namespace slots::harness {

namespace {

constexpr unsigned kPickEvery = 40;     // frames between two picks in a bonus game
constexpr unsigned kCollectEvery = 30;  // frames between two looks for something to collect

GameUser* user() { return GameUser::currentUser(); }

// An alert of the layer on screen (the bar's hidden adjust-bet panel does not count).
bool alertOpen(engine::Node* root) {
    for (engine::Node* child : root->getChildren()) {
        auto* alert = dynamic_cast<CCAlertBase*>(child);
        // An alert passed over here, because it is hidden or is the bet panel, still has its own
        // children searched by the recursive call below.
        if (alert && alert->isVisible() && !dynamic_cast<AjustBetAlert*>(alert)) return true;
        if (alertOpen(child)) return true;
    }
    return false;
}

bool effectShown(EffectType type) {
    GameLayer* game = GameSteps::layer();
    EffectLayer* effect = game ? game->getEffectLayer() : nullptr;
    return effect && effect->getEffectType() == type;
}

}  // namespace

GameSteps::GameSteps(StepScript& script, CoinLedger* ledger, unsigned seed) : script_(script), ledger_(ledger), seed_(seed) {
    // The handler captures this, so the destructor has to remove the observer before the object
    // goes away.
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](engine::Ref* product) { purchaseAnswered(product); }, kNotificationDidPurchaseProduct);
}

GameSteps::~GameSteps() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

// Null when no scene is running or when the running scene has no GameLayer under the tag. watch()
// returns early on that, and idle() and effectShown() answer false.
GameLayer* GameSteps::layer() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene ? dynamic_cast<GameLayer*>(scene->getChildByTag(GameLayerServices::kGameLayerTag)) : nullptr;
}

// The usual start condition of a step. The state alone is not enough: between two automatic spins
// the reels may stand still while the next spin is already scheduled, and an effect or an alert
// can cover the buttons a step is about to tap.
bool GameSteps::idle() {
    GameLayer* game = layer();
    return game && game->getGameState() != GameLayerStatusSpinning && !game->getEffectLayer() && !alertOpen(game) &&
           !game->isAutoSpinScheduled() && game->getAutoSpinMenuItem()->isEnabled() && game->getSpinMenu()->isEnabled();
}

// Must run before the script plays in the same frame, since pickUntilOver() times its taps by the
// frame_ stored here.
void GameSteps::watch(unsigned frame) {
    GameLayer* game = layer();
    if (!game) return;
    frame_ = frame;
    GameUser* player = user();
    // tapSpin() remembers the result object from before the tap, so a different object means the
    // new result is in. Clearing the flag books that win once, however many frames the result
    // stays.
    if (spinPending_ && player->getSpinResult() != resultBefore_.get()) {
        spinPending_ = false;
        if (ledger_) ledger_->credit("spin win", player->getRewardCurrentSpin());
    }
    // The alert stays up for many frames; remembering the one already booked keeps its coins from
    // being credited on each of them. Booking goes on during the level-up step too, as only the
    // tapping below is held back.
    if (auto* alert = findUnder<LevelUpAlert>(game); alert && alert != bookedLevelUp_.get()) {
        // The level's coins are paid as its alert is built.
        bookedLevelUp_ = alert;
        if (ledger_)
            ledger_->credit("level-up coins", GameConfig::sharedGameConfig()->getLevelUpCoins(player->getLevel()));
    }
    // One tap per look: the first look collects, and a later one closes the unlock page if it has
    // come up. With an interval of 30, looks fall on frames 0, 30, 60 and so on.
    if (!levelUpStep_ && frame % kCollectEvery == 0)
        if (LevelUpAlert* alert = shownAlert<LevelUpAlert>(game))
            tapNode(alert->isUnlockShown() ? alert->getCloseButton() : alert->getCollectButton());
    // A bonus game that came up by chance is played and collected here, so that it cannot keep
    // idle() false and hold up the script. Resetting pick_ makes the next jar game start from its
    // first jar.
    if (!bonusStep_) {
        pickUntilOver();
        auto* settlement = findUnder<WinningSettlementAlert>(game);
        if (settlement && !findUnder<DoubleUpAlert>(game) && settlement->isCountFinished() && frame % kCollectEvery == 0) {
            bookSettlement(settlement);
            settlement->onCollect(nullptr);
            pick_ = 0;
        }
    }
}

// Shared by watch() and the bonus step. It runs before onCollect(), while the alert can still be
// asked for its count, and a settlement met again at a later look is not credited twice.
void GameSteps::bookSettlement(WinningSettlementAlert* settlement) {
    if (settlement == bookedSettlement_.get()) return;
    bookedSettlement_ = settlement;
    if (ledger_) ledger_->credit("bonus game win", settlement->getWinningCount());
}

// Call this before tapSpin(), because the stops apply to the next spin. The seed moves on with
// each call, so repeated requests search from different seeds, yet a run with the same starting
// seed repeats the same sequence: from 7, the searches use 8, 9, 10.
void GameSteps::force(WantedResult wanted) {
    std::string error;
    auto stops = findStopsFor(wanted, user()->getCurrentSlots(), &error, ++seed_);
    if (!stops || !user()->setNextSpinStops(*stops))
        script_.fail(std::string("no stops for a ") + wantedResultName(wanted) + ": " + error);
}

void GameSteps::tapSpin() {
    GameLayer* game = layer();
    GameUser* player = user();
    // Bet, free-spin count and result are read before the tap, because the tap may change them.
    // With a bet of 100 and no free spins the ledger is debited 100 once the reels turn; with free
    // spins left nothing is debited, but the win is still awaited.
    const int bet = player->getCurrentBet();
    const bool free = player->getFreeSpinCount() > 0;
    SpinResult* before = player->getSpinResult();
    tapNode(game->getAutoSpinMenuItem());
    if (game->getGameState() != GameLayerStatusSpinning) return;  // refused (out of coins) or a stop tap
    if (ledger_ && !free) ledger_->debit("bet", bet);
    spinPending_ = true;
    resultBefore_ = before;
}

void GameSteps::spin(std::optional<WantedResult> wanted, const std::string& spinningMoment, const std::string& spunMoment) {
    // Without a wanted result the spin is left to the ordinary draw. The value is captured by copy
    // because the step runs after this method has returned.
    script_.add("spin", 0, idle, [this, wanted] {
        if (wanted) force(*wanted);
        tapSpin();
    });
    script_.shot(spinningMoment, 40);
    script_.shot(spunMoment, 30, idle);
}

void GameSteps::lineWinAndDoubleUp(const std::string& prefix, bool gamble) {
    script_.add("line win", 200, idle, [this] {
        force(WantedResult::LineWin);
        tapSpin();
    });
    // Accepts idle as well as the result state, so the step does not hang if the result state has
    // already passed.
    script_.shot(prefix + "-line-win", 150, [] { return layer()->getGameState() == GameLayerStatusResult || idle(); });
    script_.add("double up", 60, [] { return layer()->getBottomHub()->getDoubleItem()->isEnabled(); },
                [] { tapNode(layer()->getBottomHub()->getDoubleItem()); });
    script_.shot(prefix + "-doubleup", 30, [] { return shownAlert<DoubleUpAlert>(layer()) != nullptr; });
    if (!gamble) {
        script_.add("collect the double-up", 10, nullptr, [] {
            if (DoubleUpAlert* alert = shownAlert<DoubleUpAlert>(layer())) alert->onClaimCallback(nullptr);
        });
        return;
    }
    // The whole win on red: the stake leaves through the profile, twice the stake comes back on a
    // red card.
    script_.add("bet on red", 10, [] {
        // The alert can be up before its bet buttons accept a tap, so both are waited for.
        DoubleUpAlert* alert = shownAlert<DoubleUpAlert>(layer());
        return alert && alert->getBetButton(kCardTypeRed)->isEnabled();
    }, [this, prefix] {
        DoubleUpAlert* alert = shownAlert<DoubleUpAlert>(layer());
        // Read before the tap, because afterwards the win count stands for the payout. With 1000
        // coins and a win of 200, a red card that makes the win 400 must leave 1000 - 200 + 400 =
        // 1200 coins, and a lost draw 800.
        stake_ = user()->getWinCount();
        const int coins = user()->getCoinsCount();
        tapNode(alert->getBetButton(kCardTypeRed));
        // A bet that was taken is resolving straight after the tap. The draw is already decided by
        // then, so the win can be booked before the card has turned.
        if (!alert->isResolving()) return script_.fail("the bet on red was not taken");
        if (ledger_) ledger_->debit("double-up stake", stake_);
        if (alert->isLastDrawWon() && ledger_) ledger_->credit("double-up win", user()->getWinCount());
        if (user()->getCoinsCount() != coins - stake_ + (alert->isLastDrawWon() ? user()->getWinCount() : 0))
            script_.fail("the double-up moved other coins than its stake and payout");
    });
    // Ends either way: a won draw leaves the double-up alert no longer resolving, a lost one
    // brings up the fail alert.
    script_.wait("card turned", 0, [] {
        DoubleUpAlert* alert = shownAlert<DoubleUpAlert>(layer());
        return (alert && !alert->isResolving()) || shownAlert<DoubleUpFailAlert>(layer()) != nullptr;
    });
    // Once the won card has moved to the history and the win has counted up.
    script_.add("picture the card", 60, nullptr, [prefix] {
        // The outcome is known only when the step runs, so the picture is requested here under a
        // name chosen now; shot() would need its name when the step is queued.
        const bool lost = shownAlert<DoubleUpFailAlert>(layer()) != nullptr;
        engine::requestScreenshot(prefix + (lost ? "-doubleup-lost" : "-doubleup-won"));
    });
    script_.add("end the double-up", 30, nullptr, [] {
        // The loss is looked for first, as the double-up alert may still be there beneath it.
        if (DoubleUpFailAlert* loss = shownAlert<DoubleUpFailAlert>(layer()))
            tapNode(loss->getCloseButton());  // gives up: the gems buy-back is not taken
        else if (DoubleUpAlert* alert = shownAlert<DoubleUpAlert>(layer()))
            alert->onClaimCallback(nullptr);
    });
}

void GameSteps::bonusGame(const std::string& prefix) {
    script_.add("bonus game", 30, idle, [this] {
        // Set before the spin, so that watch() neither picks nor collects and the banner, game and
        // settlement can each be pictured.
        bonusStep_ = true;
        pick_ = 0;
        force(WantedResult::BonusGame);
        tapSpin();
    });
    script_.shot(prefix + "-banner", 40, [] { return effectShown(EffectTypeBonusGame); });
    script_.shot(prefix, 60, [] { return shownAlert<BonusGameALert>(layer()) != nullptr; });
    // The condition does the work: each time it is asked it may tap one jar or chest, and it turns
    // true once the game is over.
    script_.wait("pick", 0, [this] { return pickUntilOver(); });
    script_.shot(prefix + "-settlement", 60, [] {
        auto* settlement = findUnder<WinningSettlementAlert>(layer());
        return settlement && settlement->isCountFinished();
    });
    script_.add("collect the bonus", 30, nullptr, [this] {
        if (auto* settlement = findUnder<WinningSettlementAlert>(layer())) {
            bookSettlement(settlement);
            settlement->onCollect(nullptr);
        }
        // Hands later bonus games back to watch(), even if no settlement was found here.
        bonusStep_ = false;
    });
    script_.shot(prefix + "-over", 60, idle);
}

void GameSteps::levelUp(const std::string& prefix, std::function<void()> prepare) {
    script_.add("level up", 30, idle, [this, prepare] {
        // Keeps watch() from collecting the level before its picture is taken.
        levelUpStep_ = true;
        if (prepare)
            prepare();
        else
            user()->setCurrentLevelExp(user()->getNextLevelMaxExp() - 1);
        tapSpin();
    });
    script_.shot(prefix + "-level-up", 60, [] { return shownAlert<LevelUpAlert>(layer()) != nullptr; });
    script_.add("collect the level", 0, nullptr, [] { tapNode(shownAlert<LevelUpAlert>(layer())->getCollectButton()); });
    // Not every level-up need have an unlock page, so this step looks once after its delay and
    // goes on without a picture instead of waiting for one.
    script_.add("unlock page", 60, nullptr, [prefix] {
        LevelUpAlert* alert = shownAlert<LevelUpAlert>(layer());
        if (alert && alert->isUnlockShown()) engine::requestScreenshot(prefix + "-level-up-unlock");
    });
    script_.add("close the level-up", 20, nullptr, [this] {
        LevelUpAlert* alert = shownAlert<LevelUpAlert>(layer());
        if (alert && alert->getCloseButton()) tapNode(alert->getCloseButton());
        levelUpStep_ = false;
    });
}

void GameSteps::pauseMenu(const std::string& prefix) {
    // Captured by copy in the steps below, which outlive this call. Each use searches again, so it
    // gives null while the menu is not the alert shown; the steps after a closed page wait for it
    // to return before tapping a row.
    auto pause = [] { return shownAlert<PauseAlert>(layer()); };
    script_.add("menu", 60, idle, [] { tapNode(layer()->getMenuButton()); });
    script_.shot(prefix + "-pause", 20, [pause] { return pause() != nullptr; });
    script_.add("pay table", 0, nullptr, [pause] { tapNode(pause()->getRow(2)); });
    script_.shot(prefix + "-paytable", 20, [] { return shownAlert<PayTableAlert>(layer()) != nullptr; });
    script_.add("next page", 0, nullptr, [] { tapNode(shownAlert<PayTableAlert>(layer())->getRightArrow()); });
    script_.shot(prefix + "-paytable-symbols", 60);
    script_.add("next page", 0, nullptr, [] { tapNode(shownAlert<PayTableAlert>(layer())->getRightArrow()); });
    script_.shot(prefix + "-paytable-lines", 60);
    script_.add("close the pay table", 0, nullptr, pressBackKey);
    script_.add("store in the menu", 40, [pause] { return pause() != nullptr; }, [pause] { tapNode(pause()->getRow(0)); });
    script_.shot(prefix + "-pause-store", 20, [] { return shownAlert<StoreAlert>(layer()) != nullptr; });
    script_.add("close the store", 0, nullptr, pressBackKey);
    script_.add("settings", 40, [pause] { return pause() != nullptr; }, [pause] { tapNode(pause()->getRow(1)); });
    script_.shot(prefix + "-pause-settings", 20, [] { return shownAlert<SettingAlert>(layer()) != nullptr; });
    script_.add("close the settings", 0, nullptr, pressBackKey);
    script_.add("close the menu", 40, [pause] { return pause() != nullptr; },
                [pause] { tapNode(pause()->getCloseButton()); });
}

void GameSteps::store(const std::string& prefix, bool buy) {
    script_.add("buy", 40, idle, [] { tapNode(layer()->getBottomHub()->getBuyItem()); });
    script_.shot(prefix + "-store", 20, [] { return shownAlert<StoreAlert>(layer()) != nullptr; });
    if (buy) {
        script_.add("buy coins", 0, nullptr, [this] {
            ProductMenuItem* item = shownAlert<StoreAlert>(layer())->getProductItem(StoreAlertTabTypeCoins, 1);
            if (!item || !item->getProduct()) return script_.fail("the store shows no coins product");
            // Everything the next step compares against is stored before the tap, since the answer
            // may come at any later moment. Clearing purchases_ keeps an earlier purchase from
            // being taken for this one.
            product_ = item->getProduct()->getProductId();
            reward_ = item->getProduct()->getRewardNumber();
            coinsBeforePurchase_ = user()->getCoinsCount();
            purchases_ = 0;
            tapNode(item);
        });
        // The billing answers in its own time (the desktop's simulator after half a second).
        script_.add("purchase credited", 0, [this] { return purchases_ > 0; }, [this] {
            // The ledger gets the advertised reward, and the profile is then checked against it:
            // 1000 coins before and a reward of 5000 must give exactly 6000, otherwise the script
            // fails with the amount really credited.
            if (ledger_) ledger_->credit("purchase " + product_, reward_);
            if (user()->getCoinsCount() != coinsBeforePurchase_ + reward_)
                script_.fail("the purchase of " + product_ + " credited " +
                             std::to_string(user()->getCoinsCount() - coinsBeforePurchase_) + " coins, not " +
                             std::to_string(reward_));
        });
        script_.shot(prefix + "-store-bought", 60);
    }
    script_.add("close the store", 0, nullptr, pressBackKey);
}

void GameSteps::backToLobby() {
    script_.add("menu again", 40, idle, [] { tapNode(layer()->getMenuButton()); });
    // Row 3 of the pause menu leaves the game; the lobby opener set by the run takes over from
    // there.
    script_.add("back to the lobby", 20, [] { return shownAlert<PauseAlert>(layer()) != nullptr; },
                [] { tapNode(shownAlert<PauseAlert>(layer())->getRow(3)); });
}

// Counts answers whatever the product; the purchase step only needs to see the count rise above
// zero.
void GameSteps::purchaseAnswered(engine::Ref*) { ++purchases_; }

// Makes at most one pick per call and returns true when the bonus game is over. Called each frame
// by watch() for unasked games, or by the script's wait during the bonus step.
bool GameSteps::pickUntilOver() {
    GameLayer* game = layer();
    const unsigned frame = frame_;
    if (auto* jars = shownAlert<BonusGameAAlert>(game)) {
        BonusA* rules = jars->getBonusModel();
        if (!rules || rules->isGameOver()) return true;
        // Jars are taken in order, one each 40 frames: if pick_ is 0 at frame 80, jar 0 is tapped
        // then and jar 1 at frame 120. The bound stops the taps after the last jar.
        if (frame % kPickEvery == 0 && pick_ < BonusGameAAlert::kJarCount) tapNode(jars->getJar(pick_++));
        return false;
    }
    if (auto* chests = shownAlert<BonusGameBAlert>(game)) {
        if (chests->isEnded()) return true;
        if (frame % kPickEvery != 0 || !chests->getChestMenu()->isEnabled()) return false;
        // No counter is needed here: the first chest still enabled is tapped, and the break keeps
        // it to one chest per turn.
        for (int i = 0; i < BonusGameBAlert::kChestCount; ++i)
            if (Chest* chest = chests->getChest(i); chest && chest->isEnabled()) {
                tapNode(chest);
                break;
            }
        return false;
    }
    // The game has closed (or was never shown): its settlement is next.
    return findUnder<WinningSettlementAlert>(game) != nullptr;
}

}  // namespace slots::harness
