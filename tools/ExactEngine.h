#pragma once
// Exact figures of a compiled machine over every stop combination.
//
// The mean comes from products: reels stop independently, so each line's expected pay is a sum
// over the ways its run can fall (leading wilds, the symbol it pays, where the run breaks), each
// the product of per-reel counts of the line's row, with the pay the pay list gives that way
// (wild ties and all). Scatter, bonus and diamond counts add up reel by reel.
//
// The distribution (hit frequency, tiers, buckets, variance) needs the lines together, so it
// enumerates the combinations, pruned: once no line can extend its run past a reel, the
// remaining reels only change the scatter and bonus counts, which are counted by class instead
// of stop by stop. The work is split over threads by the first two reels' stops.
//
// Free spins are valued at the machine's own return: a paid spin's worth is its line win, its
// bonus game and its free spins, each free spin worth a paid spin, so
// return = (line return + bonus return) / (1 - free spins per spin).

#include <cstdint>
#include <functional>
#include <vector>

#include "tools/BonusModel.h"
#include "tools/CompiledMachine.h"
#include "tools/WinStats.h"

namespace slots::tools {

struct ExactMean {
    std::uint64_t combinations = 0;
    __int128 lineWinTotal = 0;  // hundredths, over every combination
    double lineReturn = 0.0;    // bets per spin
    double freeSpinsPerSpin = 0.0;
    double freeSpinAwardProbability = 0.0;
    double bonusProbability = 0.0;
    double bonusValue = 0.0;   // mean payout of a bonus game, bets
    double bonusReturn = 0.0;  // per spin
    double diamondsPerSpin = 0.0;
    bool bounded = true;       // free spins per spin below 1 (else the return has no finite value)
    double totalReturn = 0.0;  // per paid spin, free spins and bonus games included
    double freeSpinReturn = 0.0;
};

ExactMean exactMean(const CompiledMachine& machine, const BonusModel& bonus);

// One class of spin outcome and how many stop combinations give it.
struct ExactOutcome {
    int winCount = 0;
    int freeSpins = 0;
    bool bonusGame = false;
    bool fiveOfKind = false;
    std::uint64_t count = 0;
};

struct ExactDistribution {
    ExactMean mean;
    std::vector<ExactOutcome> outcomes;  // ascending by win, then free spins, bonus, five
    SpinCounts counts;                   // every combination counted once
    // A paid spin's worth (free spins and bonus games played out), in bets: variance, standard
    // deviation and the volatility index (1.96 standard deviations, the 95 % band of one spin).
    double variance = 0.0;
    double standardDeviation = 0.0;
    double volatilityIndex = 0.0;
};

// `progress` sees the share of the work done (0 to 1), now and then, on the calling thread.
ExactDistribution exactDistribution(const CompiledMachine& machine, const BonusModel& bonus, int threads,
                                    const std::function<void(double)>& progress = {});

}  // namespace slots::tools
