/*
 * Finds stops by trial: the machine is compiled once, then random stops are drawn, evaluated and
 * compared with the wanted kind until one fits or the tries run out. No state is kept between
 * calls, so the same machine, seed and number of tries give the same answer.
 */
#include "app/harness/ResultStops.h"

#include <random>

#include "tools/CompiledMachine.h"

namespace slots::harness {

namespace {

constexpr int kBigWin = 500, kMegaWin = 1000, kSuperWin = 1500;  // hundredths of the bet

bool matches(WantedResult wanted, const tools::SpinOutcome& o) {
    // Features are kept out of the plain win kinds, because a feature would bring up its own layer
    // over the win.
    const bool feature = o.freeSpins > 0 || o.bonusGame;
    switch (wanted) {
        case WantedResult::NoWin: return o.winCount == 0 && !feature && o.diamonds == 0;
        case WantedResult::LineWin: return o.winCount > 0 && o.winCount < kBigWin && !o.fiveOfKind && !feature && o.diamonds == 0;
        case WantedResult::FiveOfAKind: return o.fiveOfKind && !feature;
        // The upper bound is exclusive: 750 is 7.5 bets and a big win, while 1000 already counts
        // as mega.
        case WantedResult::BigWin: return o.winCount >= kBigWin && o.winCount < kMegaWin && !feature;
        case WantedResult::MegaWin: return o.winCount >= kMegaWin && o.winCount < kSuperWin && !feature;
        case WantedResult::FreeSpins: return o.freeSpins > 0 && !o.bonusGame;
        case WantedResult::BonusGame: return o.bonusGame && o.freeSpins == 0;
    }
    // Reached only by a value outside the enum.
    return false;
}

}  // namespace

const char* wantedResultName(WantedResult wanted) {
    switch (wanted) {
        case WantedResult::NoWin: return "losing spin";
        case WantedResult::LineWin: return "line win";
        case WantedResult::FiveOfAKind: return "five of a kind";
        case WantedResult::BigWin: return "big win";
        case WantedResult::MegaWin: return "mega win";
        case WantedResult::FreeSpins: return "free spins";
        case WantedResult::BonusGame: return "bonus game";
    }
    return "";
}

std::optional<std::array<int, kReelCount>> findStopsFor(WantedResult wanted, Slots* machine, std::string* error, unsigned seed,
                                                        int tries) {
    std::unique_ptr<tools::CompiledMachine> compiled = tools::CompiledMachine::compile(machine, error);
    if (!compiled) return std::nullopt;
    std::mt19937 random(seed);
    int stops[kReelCount];
    // Five of a kind is marked only below the big-win tier; on a machine whose five-symbol wins
    // all reach the tier, a five-symbol line win (shown with its tier) stands in.
    std::optional<std::array<int, kReelCount>> fiveSymbolLine;
    for (int t = 0; t < tries; ++t) {
        for (int k = 0; k < kReelCount; ++k) {
            const int length = compiled->reelLength(k);
            if (length <= 0) {
                // A reel without a strip cannot be drawn from, and the modulo below would divide
                // by zero.
                if (error) *error = "reel " + std::to_string(k) + " has no strip";
                return std::nullopt;
            }
            stops[k] = int(random() % unsigned(length));
        }
        const tools::SpinOutcome outcome = compiled->evaluate(stops);
        const std::array<int, kReelCount> found{stops[0], stops[1], stops[2], stops[3], stops[4]};
        if (matches(wanted, outcome)) return found;
        // The first fitting candidate is kept while the search goes on, since an exact match found
        // later is preferred. A line win qualifies when it needs all the reels.
        if (wanted == WantedResult::FiveOfAKind && !fiveSymbolLine && outcome.freeSpins == 0 && !outcome.bonusGame)
            for (const tools::LineWin& win : compiled->lineWins(stops))
                if (win.need == kReelCount) fiveSymbolLine = found;
    }
    if (fiveSymbolLine) return fiveSymbolLine;
    // The caller may pass a null error pointer, so the reason is written only when there is
    // somewhere to put it.
    if (error) *error = std::string("no ") + wantedResultName(wanted) + " in " + std::to_string(tries) + " random spins";
    return std::nullopt;
}

}  // namespace slots::harness
