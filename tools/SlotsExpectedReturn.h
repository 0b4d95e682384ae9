#pragma once
// The designers' expected-return tool: from a machine's reel tallies and pay table alone (no
// spinning) the per-spin probability of every line win, of three or more bonus reels and of
// three to five scatter reels, and from them the machine's expected return per spin.
//
// This is the figure designers have always compared against, so it keeps its own arithmetic:
// counts become probabilities in single precision and are summed in double precision. It reads
// the row tallies the reels keep (plain strip counts on machine 0, counts after the tall-wild
// shift on machine 1, nothing on other machines). The exact engine (ExactEngine.h) gives the
// true figures beside it.

#include <vector>

#include "engine/core/Dictionary.h"
#include "model/rules/Slots.h"

namespace slots::tools {

class SlotsExpectedReturn {
public:
    // The machine must be built (initSlots ran); its combination table is replaced by every
    // calculateCombination().
    explicit SlotsExpectedReturn(Slots* slots);
    ~SlotsExpectedReturn();
    SlotsExpectedReturn(const SlotsExpectedReturn&) = delete;
    SlotsExpectedReturn& operator=(const SlotsExpectedReturn&) = delete;

    // calculateCombination(), then line return + free spins per spin; the diamond figure is
    // computed and stored but not added.
    double getSlotsExpectedReturn();
    // Rebuilds the machine's rewardCombination from empty: every line's symbol and wild wins,
    // then the bonus and scatter triggers.
    void calculateCombination();
    void calculateSymbolCombination(int line);
    void calculateWildCombination(int line);
    void calculateBonusCombination();
    void calculateScatterCombination();
    // Product of the strip lengths of the reels with a non-empty strip (1 when none has one).
    [[nodiscard]] long long getTotalCombination() const;
    // Expected line win per spin in bets.
    [[nodiscard]] double getSymbolExpectedReturn() const;
    // Expected free spins per spin (computes the combinations first when there are none).
    double getScatterExpectedReturn();
    // Expected diamonds per spin, also stored under type 3 as "%0.8f".
    double getDiamondExpectedReturn();

    [[nodiscard]] engine::Dictionary* getRewardCombination() const { return slots_->getRewardCombination(); }
    // A stored figure (0 when missing or not a number).
    [[nodiscard]] double probability(int symbolType, int key) const;

    // Reward count of symbol s needing n (0 when absent).
    [[nodiscard]] long long rewardOf(int symbolType, int n) const;

private:
    // Adds count / total (single precision) to rewardCombination[symbolType][n].
    void addCount(int symbolType, int n, long long count);
    // The figures of one symbol type, made on first use.
    engine::Dictionary* entryOf(int symbolType);
    // Probability that reel k shows the true type in its window: the row tallies summed over the
    // window's rows, each divided by the strip length (0 for an empty reel).
    [[nodiscard]] float reelShowProbability(int reel, int symbolType, bool fromTally) const;

    Slots* slots_;  // retained
};

// The simulation screen's details view: per paying symbol (wild first, then 5 to 13) the return
// of its 5, 4, 3 and 2 in a row (probability x pay, in bets per spin) and their total.
struct SymbolReturnRow {
    int symbolType = 0;
    double probability[4] = {};  // 5, 4, 3, 2 in a row
    double ret[4] = {};
    double total = 0.0;
};
std::vector<SymbolReturnRow> symbolReturnTable(const SlotsExpectedReturn& expected);

}  // namespace slots::tools
