#pragma once
// The steps a script plays on a machine's game scene, in groups that the game scene's own script
// and the whole-game tour share: a spin (forced or drawn), a forced line win and its double-up,
// a forced bonus game played to its settlement, a level-up, the pause menu with the pay table,
// the store and the settings, the buy button (with a purchase through the platform's billing)
// and the way back to the lobby. Forced results go through the profile's one-shot stop override
// with stops found by the designer tools' evaluator, so the spin runs as in play.
//
// With a ledger every coin these steps move is booked from the event that moves it (the bet in
// force, the spin's result, the double-up's stake and payout, the settlement, the level's coins,
// the product bought).

#include <optional>
#include <string>

#include "app/harness/CoinLedger.h"
#include "app/harness/ResultStops.h"
#include "app/harness/ScriptSteps.h"
#include "engine/core/Ref.h"
#include "scenes/game/GameLayer.h"

class LevelUpAlert;
class WinningSettlementAlert;

namespace slots::harness {

class GameSteps {
public:
    // `ledger` may be null (nothing is booked). `seed` starts the stop searches.
    GameSteps(StepScript& script, CoinLedger* ledger, unsigned seed = 0);
    ~GameSteps();
    GameSteps(const GameSteps&) = delete;
    GameSteps& operator=(const GameSteps&) = delete;

    // The game layer of the running scene, or null.
    static GameLayer* layer();
    // Nothing going on: reels at rest, no effect, no alert, no auto-spin waiting.
    static bool idle();

    // Every frame before the script's step: books a spin's result once it is in, books and
    // collects a level reached on the way (unless a level-up step is looking at it), and plays
    // and collects a bonus game won on the way (unless a bonus step plays it).
    void watch(unsigned frame);

    // The next spin stops on a result of that kind; fails the script when none is found.
    void force(WantedResult wanted);
    // Taps the spin button, booking the bet (none for a free spin) and, once in, the result.
    void tapSpin();

    // One spin (forced when `wanted` is given), with pictures while spinning and when settled.
    void spin(std::optional<WantedResult> wanted, const std::string& spinningMoment, const std::string& spunMoment);
    // A forced line win and the double-up over it: collected at once, or (gamble) one bet on red,
    // then collected when won or given up when lost. Moments: <prefix>-line-win,
    // <prefix>-doubleup, and when gambling <prefix>-doubleup-won or <prefix>-doubleup-lost.
    void lineWinAndDoubleUp(const std::string& prefix, bool gamble);
    // A forced bonus game picked to its end and collected. Moments: <prefix>-banner, <prefix>,
    // <prefix>-settlement, <prefix>-over.
    void bonusGame(const std::string& prefix);
    // `prepare` (null: one experience short of the next level) runs, then a spin reaches the
    // level. Moments: <prefix>-level-up and, when the level opens a machine, <prefix>-level-up-unlock.
    void levelUp(const std::string& prefix, std::function<void()> prepare = nullptr);
    // The pause menu and what opens inside it: the pay table page by page, the store, the
    // settings. Moments: <prefix>-pause, -paytable, -paytable-symbols, -paytable-lines,
    // -pause-store, -pause-settings.
    void pauseMenu(const std::string& prefix);
    // The bottom bar's buy button opens the store; with `buy` the first coins product is bought
    // through the platform's billing and must be credited once. Moments: <prefix>-store and, when
    // buying, <prefix>-store-bought.
    void store(const std::string& prefix, bool buy);
    // The pause menu's way back to the lobby.
    void backToLobby();

    [[nodiscard]] int purchasesCredited() const { return purchases_; }

private:
    void purchaseAnswered(engine::Ref* product);
    bool pickUntilOver();
    void bookSettlement(WinningSettlementAlert* settlement);

    StepScript& script_;
    CoinLedger* ledger_;
    unsigned seed_;
    // The spin whose result is to be booked: the result the profile held before it. What was
    // booked is held, so a later object made at the same address is never taken for it.
    bool spinPending_ = false;
    engine::RefPtr<engine::Ref> resultBefore_;
    engine::RefPtr<engine::Ref> bookedLevelUp_;
    engine::RefPtr<engine::Ref> bookedSettlement_;
    unsigned frame_ = 0;
    bool levelUpStep_ = false;  // a step looks at the level-up itself
    bool bonusStep_ = false;    // a step plays the bonus game itself
    int pick_ = 0;
    // The double-up bet and the purchase under way.
    int stake_ = 0;
    int coinsBeforePurchase_ = 0;
    int reward_ = 0;
    int purchases_ = 0;
    std::string product_;
};

}  // namespace slots::harness
