#pragma once
// A machine flattened for long runs: per reel and stop the window it shows, as bit masks over
// the pay lines (which lines see a given symbol or a wild there) and packed counts of bonus
// symbols, scatters and diamonds. Evaluating a stop combination then costs a few dozen word
// operations instead of walking symbol objects, and gives exactly what the machine's own
// spinReel + spinDone give for those stops (the windows are read through the machine itself,
// tall-wild fix included).

#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/rules/Slots.h"

namespace slots::tools {

using LineMask = std::uint64_t;
// One bit per pay line.
inline constexpr int kMaxCompiledLines = 64;

// The long-run loops are built twice, with and without the processor's bit-count instruction,
// and the right one is picked when the program starts (the baseline x86-64 has none).
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define SLOTS_TOOLS_HOT __attribute__((target_clones("popcnt", "default")))
#else
#define SLOTS_TOOLS_HOT
#endif
// Mask slots: 0 the wild, 1 to 9 the regular symbols 5 to 13.
inline constexpr int kMaskSymbols = 10;
[[nodiscard]] constexpr int maskIndexOf(int trueType) {
    return trueType == kSymbolWild ? 0 : (trueType >= kSymbolRegularFirst && trueType <= kSymbolRegularLast ? trueType - 4 : -1);
}
[[nodiscard]] constexpr int typeOfMask(int j) { return j + 4; }

// Packed special counts of a window (and sums of them over reels).
inline constexpr int kBonusShift = 0;
inline constexpr int kScatterShift = 8;
inline constexpr int kDiamondShift = 16;
[[nodiscard]] constexpr int bonusCountOf(std::uint32_t packed) { return static_cast<int>((packed >> kBonusShift) & 0xFFu); }
[[nodiscard]] constexpr int scatterCountOf(std::uint32_t packed) { return static_cast<int>((packed >> kScatterShift) & 0xFFu); }
[[nodiscard]] constexpr int diamondCountOf(std::uint32_t packed) { return static_cast<int>((packed >> kDiamondShift) & 0xFFu); }

// One reel stop.
struct StopCell {
    // Lines whose cell on this reel is the mask slot's symbol or a wild (slot 0: a wild).
    LineMask match[kMaskSymbols] = {};
    std::uint32_t specials = 0;
    // Regular symbols the window shows on some line, as mask slots (lines led by this reel
    // when no wild is among them).
    std::uint8_t presentCount = 0;
    std::uint8_t present[kMaskSymbols] = {};
};

// A spin's line figures.
struct LineOutcome {
    int winCount = 0;         // hundredths of the bet
    bool fiveOfKind = false;  // some line paid a five-symbol reward
};

// Everything spinDone reports for a stop combination.
struct SpinOutcome {
    int winCount = 0;
    bool fiveOfKind = false;  // as spinDone marks it: only below the big-win tier
    int diamonds = 0;
    int bonusSymbols = 0;    // in the windows (a bonus game from 3)
    int scatterSymbols = 0;  // in the windows
    int freeSpins = 0;       // free spins won
    bool bonusGame = false;
};

// One paying line, as the result entry reports it.
struct LineWin {
    int line = 0;
    int symbolType = 0;
    int need = 0;    // symbols the reward needs
    int reward = 0;  // hundredths of the bet
    bool operator==(const LineWin&) const = default;
};

// The pay list as numbers, in evaluation order (highest pay first).
struct PayStep {
    int symbolType;
    int need;
    int pay;
};

class CompiledMachine {
public:
    // The machine must be the player's current machine (the windows depend on it). Null with a
    // reason for machines with more than 64 lines. Reading every stop leaves each reel on its
    // last drawn stop, as it was.
    static std::unique_ptr<CompiledMachine> compile(Slots* slots, std::string* error);

    [[nodiscard]] int machineIndex() const { return machineIndex_; }
    [[nodiscard]] int slotsID() const { return slotsID_; }
    [[nodiscard]] int lineCount() const { return lineCount_; }
    [[nodiscard]] int reelLength(int k) const { return static_cast<int>(cells_[k].size()); }
    [[nodiscard]] int rows(int k) const { return rows_[k]; }
    // The product of the strip lengths: how many stop combinations there are.
    [[nodiscard]] std::uint64_t combinations() const;
    [[nodiscard]] const StopCell& cell(int k, int stop) const { return cells_[k][static_cast<std::size_t>(stop)]; }
    // A stop that matches nothing (the enumerator's stand-in for reels not yet chosen).
    [[nodiscard]] const StopCell& emptyCell() const { return empty_; }
    // True types of reel k's window at a stop, top row first.
    [[nodiscard]] const std::uint8_t* window(int k, int stop) const {
        return windows_[k].data() + static_cast<std::size_t>(stop) * static_cast<std::size_t>(rows_[k]);
    }
    // The strip as display types.
    [[nodiscard]] const std::vector<int>& strip(int k) const { return strips_[k]; }
    // 0-based row of each line on each reel (-1: the line cannot be read and never pays).
    [[nodiscard]] int lineRow(int line, int k) const { return lineRows_[static_cast<std::size_t>(line)][k]; }
    [[nodiscard]] const std::vector<PayStep>& payList() const { return payList_; }
    // False when a reel's window is empty (strip too short): then no line ever pays.
    [[nodiscard]] bool linesPay() const { return linesPay_; }

    // Free spins won with this many scatters in the windows; whether this many bonus symbols
    // open the bonus game.
    [[nodiscard]] int freeSpinsFor(int scatters) const {
        return scatters < static_cast<int>(freeSpins_.size()) ? freeSpins_[static_cast<std::size_t>(scatters)]
                                                              : freeSpins_.back();
    }
    [[nodiscard]] static bool bonusFor(int bonusSymbols) { return bonusSymbols >= 3; }

    // The line figures of five stops (one StopCell per reel).
    [[nodiscard]] LineOutcome evaluateLines(const StopCell* const reels[kReelCount]) const;
    [[nodiscard]] SpinOutcome evaluate(const int stops[kReelCount]) const;
    // Every paying line of a stop combination, in line order.
    [[nodiscard]] std::vector<LineWin> lineWins(const int stops[kReelCount]) const;
    // The pay of one line of true types by the pay list (paid entry's index, or -1).
    [[nodiscard]] int payStepOfLine(const int types[kReelCount]) const;

private:
    CompiledMachine() = default;
    // The pay list tried entry by entry for the lines in `lines` (any lines, wild-led or not).
    template <class Record>
    LineOutcome evaluateGeneral(const StopCell* const reels[kReelCount], LineMask lines, Record&& record) const;

    // Per regular symbol, for lines it leads without a wild on the first reel: the pay gained
    // by a run of n over a run of n - 1 (the best entry of that symbol needing at most n).
    struct SymbolPays {
        int delta[6] = {};
        bool fiveNeedsFive = false;
    };

    int machineIndex_ = 0;
    int slotsID_ = 0;
    int lineCount_ = 0;
    bool linesPay_ = true;
    std::array<int, kReelCount> rows_{};
    std::array<std::vector<StopCell>, kReelCount> cells_;
    std::array<std::vector<std::uint8_t>, kReelCount> windows_;
    std::array<std::vector<int>, kReelCount> strips_;
    std::vector<std::array<int, kReelCount>> lineRows_;
    std::vector<PayStep> payList_;
    std::array<SymbolPays, kMaskSymbols> symbolPays_{};
    std::vector<int> freeSpins_;  // by scatter count
    StopCell empty_;
};

// The evaluation is inlined into the long-run loops.
inline int lineCountIn(LineMask m) { return std::popcount(m); }

template <class Record>
__attribute__((always_inline)) inline LineOutcome CompiledMachine::evaluateGeneral(const StopCell* const c[kReelCount],
                                                                                   LineMask lines, Record&& record) const {
    LineOutcome out;
    LineMask runs[6][kMaskSymbols];
    for (int j = 0; j < kMaskSymbols; ++j) runs[1][j] = c[0]->match[j] & lines;
    for (int n = 2; n <= 5; ++n)
        for (int j = 0; j < kMaskSymbols; ++j) runs[n][j] = runs[n - 1][j] & c[n - 1]->match[j];
    // Slot 0 holds the runs of wilds alone.
    LineMask paid = 0;
    // A line of wilds alone pays the head of the pay list.
    if (runs[5][0] && !payList_.empty()) {
        paid = runs[5][0];
        const PayStep& head = payList_.front();
        out.winCount += head.pay * lineCountIn(paid);
        out.fiveOfKind = out.fiveOfKind || head.need == 5;
        record(head, paid);
    }
    for (const PayStep& step : payList_) {
        const int j = maskIndexOf(step.symbolType);
        if (j < 0 || step.need < 1 || step.need > 5) continue;
        // A symbol's run must hold the symbol itself; a run of wilds pays only as wilds.
        LineMask won = j == 0 ? runs[step.need][0] : (runs[step.need][j] & ~runs[step.need][0]);
        won &= ~paid;
        if (!won) continue;
        paid |= won;
        out.winCount += step.pay * lineCountIn(won);
        out.fiveOfKind = out.fiveOfKind || step.need == 5;
        record(step, won);
    }
    return out;
}

__attribute__((always_inline)) inline LineOutcome CompiledMachine::evaluateLines(const StopCell* const c[kReelCount]) const {
    // Lines led by a regular symbol pay that symbol's best reward for their run; the few led
    // by a wild go through the pay list. Runs are counted without branches: whether a run goes
    // on is as good as random, and a mispredicted branch costs more than the counting.
    const StopCell& first = *c[0];
    const LineMask wildLed = first.match[0];
    LineOutcome out;
    if (wildLed) out = evaluateGeneral(c, wildLed, [](const PayStep&, LineMask) {});
    for (int i = 0; i < first.presentCount; ++i) {
        const int j = first.present[i];
        const SymbolPays& pays = symbolPays_[static_cast<std::size_t>(j)];
        const LineMask run2 = first.match[j] & ~wildLed & c[1]->match[j];
        const LineMask run3 = run2 & c[2]->match[j];
        const LineMask run4 = run3 & c[3]->match[j];
        const LineMask run5 = run4 & c[4]->match[j];
        out.winCount += pays.delta[2] * lineCountIn(run2) + pays.delta[3] * lineCountIn(run3) +
                        pays.delta[4] * lineCountIn(run4) + pays.delta[5] * lineCountIn(run5);
        out.fiveOfKind = out.fiveOfKind || (run5 != 0 && pays.fiveNeedsFive);
    }
    return out;
}

}  // namespace slots::tools
