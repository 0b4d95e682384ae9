// The play loop as one table: every pair of game state and spin-button state the loop rests in or
// passes through, times every event that can reach it (a tap or a long press on the spin button,
// the reels stopping, the presentation finishing, an alert the layer opened closing, a purchase
// arriving, the coins running out, the back key), with the states that follow and what happened
// on the way: a spin taken, a spin settled, the store or the pause menu opened, an auto-spin
// waiting. The coins are checked in every case: each settlement pays once, nothing else does.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>

#include "kit/VnRecordingHost.h"
#include "model/data/GameUser.h"
#include "scenes/game/PauseAlert.h"
#include "store/screens/StoreAlert.h"
#include "tests/scenes/game/GameLayerFixture.h"

namespace slots::test {
namespace {

enum class From {
    Idle,             // 1, spin face
    FreeSpinsWaiting, // 1, a tap runs the free spins left
    Spinning,         // 3, a single spin
    SpinningAuto,     // 3, an auto run
    AutoEnding,       // 3, stop-auto tapped while the reels turn
    Result,           // 4, a single spin's line win on show
    AutoResult,       // 4, an auto run's line win on show
    AutoWaiting,      // 1, the next auto-spin scheduled
    Disabled,         // 1, the spin button disabled
};

enum class Event { Tap, LongPress, ReelsStopped, ResultFinished, AlertDismissed, PurchaseArrived, OutOfCoins, BackKey };

// What happened during the event.
enum Outcome : unsigned {
    kNothing = 0,
    kSpun = 1,       // a spin was taken (a bet or a free spin)
    kSettled = 2,    // a spin was settled and paid
    kStore = 4,      // the store opened
    kPause = 8,      // the pause menu opened
    kAutoNext = 16,  // an auto-spin is scheduled afterwards
};

struct Case {
    From from;
    Event event;
    GameLayerStatus game;
    SpinButtonState button;
    unsigned outcome;
};

const char* name(From f) {
    switch (f) {
        case From::Idle: return "Idle";
        case From::FreeSpinsWaiting: return "FreeSpinsWaiting";
        case From::Spinning: return "Spinning";
        case From::SpinningAuto: return "SpinningAuto";
        case From::AutoEnding: return "AutoEnding";
        case From::Result: return "Result";
        case From::AutoResult: return "AutoResult";
        case From::AutoWaiting: return "AutoWaiting";
        case From::Disabled: return "Disabled";
    }
    return "?";
}

const char* name(Event e) {
    switch (e) {
        case Event::Tap: return "Tap";
        case Event::LongPress: return "LongPress";
        case Event::ReelsStopped: return "ReelsStopped";
        case Event::ResultFinished: return "ResultFinished";
        case Event::AlertDismissed: return "AlertDismissed";
        case Event::PurchaseArrived: return "PurchaseArrived";
        case Event::OutOfCoins: return "OutOfCoins";
        case Event::BackKey: return "BackKey";
    }
    return "?";
}

std::ostream& operator<<(std::ostream& out, const Case& c) { return out << name(c.from) << "_" << name(c.event); }

constexpr GameLayerStatus S1 = GameLayerStatusIdle, S3 = GameLayerStatusSpinning, S4 = GameLayerStatusResult;
constexpr SpinButtonState B1 = SpinButtonStateSpin, B2 = SpinButtonStateAuto, B3 = SpinButtonStateStop,
                          B4 = SpinButtonStateStopAuto, B5 = SpinButtonStateDisabled;
using E = Event;
using F = From;

// The spins the states are reached with lose, except the line wins on show; a reel's stop
// report outside a spin is a late one and settles nothing.
const Case kCases[] = {
    {F::Idle, E::Tap, S3, B3, kSpun},
    {F::Idle, E::LongPress, S3, B4, kSpun},
    {F::Idle, E::ReelsStopped, S1, B1, kNothing},
    {F::Idle, E::ResultFinished, S1, B1, kNothing},
    {F::Idle, E::AlertDismissed, S1, B1, kStore},
    {F::Idle, E::PurchaseArrived, S1, B1, kNothing},
    {F::Idle, E::OutOfCoins, S1, B1, kNothing},
    {F::Idle, E::BackKey, S1, B1, kPause},

    // A tap or a long press runs every free spin left as an auto run.
    {F::FreeSpinsWaiting, E::Tap, S3, B4, kSpun},
    {F::FreeSpinsWaiting, E::LongPress, S3, B4, kSpun},
    {F::FreeSpinsWaiting, E::ReelsStopped, S1, B2, kNothing},
    {F::FreeSpinsWaiting, E::ResultFinished, S1, B2, kNothing},
    {F::FreeSpinsWaiting, E::AlertDismissed, S1, B2, kStore},
    {F::FreeSpinsWaiting, E::PurchaseArrived, S1, B2, kNothing},
    {F::FreeSpinsWaiting, E::OutOfCoins, S1, B2, kNothing},
    {F::FreeSpinsWaiting, E::BackKey, S1, B2, kPause},

    // A tap is the quick stop; the reels then stop, settle and rest.
    {F::Spinning, E::Tap, S3, B1, kNothing},
    {F::Spinning, E::LongPress, S3, B1, kNothing},
    {F::Spinning, E::ReelsStopped, S1, B1, kSettled},
    {F::Spinning, E::ResultFinished, S3, B3, kNothing},
    {F::Spinning, E::AlertDismissed, S3, B3, kNothing},
    {F::Spinning, E::PurchaseArrived, S3, B3, kNothing},
    {F::Spinning, E::OutOfCoins, S1, B1, kSettled},
    {F::Spinning, E::BackKey, S3, B3, kNothing},

    // Stop-auto lets the spin settle and ends the run; a lost auto spin waits 0.5 s for the next.
    {F::SpinningAuto, E::Tap, S3, B2, kNothing},
    {F::SpinningAuto, E::LongPress, S3, B2, kNothing},
    {F::SpinningAuto, E::ReelsStopped, S4, B4, kSettled | kAutoNext},
    {F::SpinningAuto, E::ResultFinished, S3, B4, kNothing},
    {F::SpinningAuto, E::AlertDismissed, S3, B4, kNothing},
    {F::SpinningAuto, E::PurchaseArrived, S3, B4, kNothing},
    {F::SpinningAuto, E::OutOfCoins, S4, B1, kSettled | kStore},
    {F::SpinningAuto, E::BackKey, S3, B4, kNothing},

    // The spin button waits for the result.
    {F::AutoEnding, E::Tap, S3, B2, kNothing},
    {F::AutoEnding, E::LongPress, S1, B1, kSettled},  // the quick-stopped reels stop during the hold
    {F::AutoEnding, E::ReelsStopped, S1, B1, kSettled},
    {F::AutoEnding, E::ResultFinished, S3, B2, kNothing},
    {F::AutoEnding, E::AlertDismissed, S3, B2, kNothing},
    {F::AutoEnding, E::PurchaseArrived, S3, B2, kNothing},
    {F::AutoEnding, E::OutOfCoins, S1, B1, kSettled},
    {F::AutoEnding, E::BackKey, S3, B2, kNothing},

    // A single spin's pay line cycles until the next spin; the controls are open meanwhile.
    {F::Result, E::Tap, S3, B3, kSpun},
    {F::Result, E::LongPress, S3, B4, kSpun},
    {F::Result, E::ReelsStopped, S4, B1, kNothing},
    {F::Result, E::ResultFinished, S1, B1, kNothing},
    {F::Result, E::AlertDismissed, S4, B1, kStore},
    {F::Result, E::PurchaseArrived, S4, B1, kNothing},
    {F::Result, E::OutOfCoins, S4, B1, kNothing},
    {F::Result, E::BackKey, S4, B1, kPause},

    // Stop-auto on an auto run's result ends the run there; the presentation then goes on.
    {F::AutoResult, E::Tap, S4, B1, kNothing},
    {F::AutoResult, E::LongPress, S4, B1, kNothing},
    {F::AutoResult, E::ReelsStopped, S4, B4, kNothing},
    {F::AutoResult, E::ResultFinished, S1, B4, kAutoNext},
    {F::AutoResult, E::AlertDismissed, S4, B4, kNothing},
    {F::AutoResult, E::PurchaseArrived, S4, B4, kNothing},
    {F::AutoResult, E::OutOfCoins, S1, B1, kStore},
    {F::AutoResult, E::BackKey, S4, B4, kNothing},

    {F::AutoWaiting, E::Tap, S1, B1, kNothing},
    {F::AutoWaiting, E::LongPress, S3, B2, kSpun},  // the next auto-spin starts during the hold
    {F::AutoWaiting, E::ReelsStopped, S1, B4, kAutoNext},
    {F::AutoWaiting, E::ResultFinished, S1, B4, kAutoNext},
    {F::AutoWaiting, E::AlertDismissed, S1, B4, kAutoNext},
    {F::AutoWaiting, E::PurchaseArrived, S1, B4, kAutoNext},
    {F::AutoWaiting, E::OutOfCoins, S1, B1, kStore},
    {F::AutoWaiting, E::BackKey, S1, B4, kAutoNext},

    // A disabled spin button takes nothing; the rest of the scene works.
    {F::Disabled, E::Tap, S1, B5, kNothing},
    {F::Disabled, E::LongPress, S1, B5, kNothing},
    {F::Disabled, E::ReelsStopped, S1, B5, kNothing},
    {F::Disabled, E::ResultFinished, S1, B5, kNothing},
    {F::Disabled, E::AlertDismissed, S1, B5, kStore},
    {F::Disabled, E::PurchaseArrived, S1, B5, kNothing},
    {F::Disabled, E::OutOfCoins, S1, B5, kNothing},
    {F::Disabled, E::BackKey, S1, B5, kNothing},
};

constexpr const char* kProduct = "com.vantorel.slots.coins1";

class PlayLoopTableTest : public GameLayerFixture, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        GameLayerFixture::SetUp();
        chooseMachine(0);
        user()->setNextLevelMaxExp(1 << 30);  // no level-up alert in the way
        stops = std::make_unique<StopsFinder>();
    }

    void force(const StopsFinder::Wanted& wanted) { ASSERT_TRUE(user()->setNextSpinStops(stops->find(wanted))); }
    bool spinning() { return layer()->getGameState() == GameLayerStatusSpinning; }

    // Plays from a fresh scene to the state of the case.
    void reach(From from) {
        if (from == From::FreeSpinsWaiting) user()->getCurrentSlotsData()->setFreeSpinCount(3);
        GameLayer* game = open(0);
        ASSERT_NE(game, nullptr);
        switch (from) {
            case From::Idle:
            case From::FreeSpinsWaiting: break;
            case From::Spinning:
                force(StopsFinder::losing);
                tapSpin();
                break;
            case From::SpinningAuto:
                force(StopsFinder::losing);
                longPressSpin();
                break;
            case From::AutoEnding:
                force(StopsFinder::losing);
                longPressSpin();
                tapSpin();
                break;
            case From::Result:
            case From::AutoResult:
                force(StopsFinder::lineWin);
                from == From::Result ? tapSpin() : longPressSpin();
                ASSERT_TRUE(waitFor([&] { return game->getGameState() == GameLayerStatusResult; }, 10));
                frames(5);
                break;
            case From::AutoWaiting:
                force(StopsFinder::lineWin);
                longPressSpin();
                ASSERT_TRUE(waitFor([&] { return game->getGameState() == GameLayerStatusIdle && game->isAutoSpinScheduled(); }, 20));
                break;
            case From::Disabled: game->setSpinButtonState(SpinButtonStateDisabled); break;
        }
        frames(1);
    }

    // Plays the event; `purchased` gets the coins a purchase credited.
    void play(Event event, int* purchased) {
        GameLayer* game = layer();
        switch (event) {
            case Event::Tap: tapSpin(); break;
            case Event::LongPress: longPressSpin(); break;
            case Event::ReelsStopped:
                if (spinning())
                    ASSERT_TRUE(waitFor([&] { return !spinning(); }, 10));
                else  // a reel's late report
                    game->reelSpriteDidStopSpinAction(static_cast<ReelSprite*>(game->getReels()->objectAtIndex(0)));
                break;
            case Event::ResultFinished: game->resultLayerDidFinsished(game->getResultLayer()); break;
            case Event::AlertDismissed:
                tapNode(game->getBottomHub()->getBuyItem());
                if (StoreAlert* store = find<StoreAlert>(game)) {
                    storeSeen = true;
                    ASSERT_TRUE(waitFor([&] { return store->isEnabled(); }, 2));
                    backKey();
                    ASSERT_TRUE(waitFor([&] { return !find<StoreAlert>(game); }, 2));
                }
                break;
            case Event::PurchaseArrived: {
                const int before = user()->getCoinsCount();
                vantorel::VnRecordingHost::playDidPurchaseProduct(kProduct, "GPA.table");
                *purchased = user()->getCoinsCount() - before;
                EXPECT_GT(*purchased, 0);
                break;
            }
            case Event::OutOfCoins:
                user()->setCoinsCount(0);
                seconds(5);
                break;
            case Event::BackKey: backKey(); break;
        }
        frames(2);
    }

    std::unique_ptr<StopsFinder> stops;
    bool storeSeen = false;
};

TEST_P(PlayLoopTableTest, NextStateAndWhatHappened) {
    const Case& c = GetParam();
    reach(c.from);
    if (HasFatalFailure()) return;
    GameLayer* game = layer();
    if (c.event == Event::OutOfCoins) user()->setCoinsCount(0);
    const int coins = user()->getCoinsCount(), bet = user()->getTotalBetCount();
    const int spins = user()->getSpinCountForInterference(), free = user()->getFreeSpinCount();
    SpinResult* const result = user()->getSpinResult();
    int purchased = 0;

    play(c.event, &purchased);
    if (HasFatalFailure()) return;

    EXPECT_EQ(game->getGameState(), c.game);
    EXPECT_EQ(game->getSpinButtonState(), c.button);
    const int spun = user()->getSpinCountForInterference() - spins;
    const bool settled = user()->getSpinResult() != result;
    EXPECT_EQ(spun, (c.outcome & kSpun) ? 1 : 0);
    EXPECT_EQ(settled, (c.outcome & kSettled) != 0);
    EXPECT_EQ(storeSeen || find<StoreAlert>(game) != nullptr, (c.outcome & kStore) != 0);
    EXPECT_EQ(find<PauseAlert>(game) != nullptr, (c.outcome & kPause) != 0);
    EXPECT_EQ(game->isAutoSpinScheduled(), (c.outcome & kAutoNext) != 0);
    // Each settlement pays once; a purchase pays its coins; a spin takes its bet unless free.
    const int paidSpins = spun - std::max(0, free - user()->getFreeSpinCount());
    const int won = settled ? user()->getRewardCurrentSpin() : 0;
    EXPECT_EQ(user()->getCoinsCount(), coins - paidSpins * bet + purchased + won);
}

INSTANTIATE_TEST_SUITE_P(EveryStateAndEvent, PlayLoopTableTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(name(info.param.from)) + "_" + name(info.param.event);
                         });

}  // namespace
}  // namespace slots::test
