#pragma once
// The designers' tests of the economy on the real player profile: the running-out-of-money
// test (play from a new player's purse until the coins run out, logging every spin to a CSV
// file) and the level-up projection (spins and coins each level takes at its maximum bet,
// from the machines' expected diamonds and free spins).

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Dictionary.h"
#include "model/data/GameUser.h"

namespace slots::tools {

// A run whose coins never run out (the return with level-up coins at 100 % or more, or a bet
// of 0) stops here.
inline constexpr long long kMoneyTestSpinCap = 10000000;
// Rows are written out and dropped from the statistics every this many spins, so a long run
// holds a bounded amount in memory.
inline constexpr long long kMoneyTestFlushSpins = 10000;

struct MoneyTestReport {
    bool ran = false;      // editor mode was on
    long long spins = 0;   // spins played (paid and free)
    bool capped = false;   // stopped by the cap, not by running out of coins
    bool written = false;  // the CSV file was written
    std::string file;      // its full path
    int level = 0;         // where the player ended
    int coins = 0;
    int machine = 0;
};

// Resets the profile (new purse, level 1, machine 0 at its maximum bet) and spins until the
// coins no longer pay a spin, or `spinCap` spins: bonus games pay a simulated game, level-ups
// pay their coins and raise the bet, and level 10 moves to machine 1. Writes
// "MM-SStest_running_out_money.csv" (minute and second of the start) in the writable folder.
// Does nothing outside editor mode. `progress` sees the spins so far (every 1,000); rows are
// written every `flushEvery` spins.
MoneyTestReport testRunningOutMoney(GameUser* user, long long spinCap = kMoneyTestSpinCap,
                                    const std::function<void(long long)>& progress = {},
                                    long long flushEvery = kMoneyTestFlushSpins);

// One projected level.
struct LevelProjection {
    int level = 0;
    int maxBet = 0;  // the highest bet unlocked at the level
    long long expPerSpin = 0;
    long long spins = 0;  // spins the level takes
    long long money = 0;  // coins bet over them
    int expRequired = 0;
};

struct LevelupReport {
    std::vector<LevelProjection> levels;  // levels whose experience per spin is 0 are skipped
    std::vector<int> skipped;
    int firstBet = 0;
    bool written = false;
    std::string file;
};

// Saves level and experience (resetLevelInfo puts them back), then projects levels 1 to
// min(maxLevel, 10) on machine 0 and, past 10, the following ones on machine 1. Returns the
// projection {"LevelupExpecet", "MoneyExpect", "ExpExpect", "LevelupTest", "ExpTest"} and
// writes "levelup.csv" in the writable folder.
engine::Dictionary* testLevelup(GameUser* user, int maxLevel, LevelupReport* report = nullptr);
// Continues a projection for levels 11 to maxLevel on machine 1.
void testNextSlotLevelup(GameUser* user, int maxLevel, engine::Dictionary* projection, LevelupReport* report = nullptr);
// Puts back the level and experience testLevelup saved.
void resetLevelInfo(GameUser* user);

}  // namespace slots::tools
