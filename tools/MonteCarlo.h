#pragma once
// Long Monte Carlo runs of a compiled machine: paid spins, each with the free spins it wins
// played out and its bonus games played, on per-chunk random streams split from one seed, so a
// seed gives bit-identical figures at any thread count.

#include <cstdint>
#include <functional>

#include "tools/BonusModel.h"
#include "tools/CompiledMachine.h"
#include "tools/WinStats.h"

namespace slots::tools {

// Paid spins per chunk of work (each chunk has its own random stream).
inline constexpr std::uint64_t kSimulationChunk = 1u << 16;
// A free-spin series longer than this is cut (a machine whose free spins win more free spins
// than they use would never stop).
inline constexpr std::uint64_t kSeriesCap = 1000000;

struct SimulationOptions {
    std::uint64_t spins = 1000000;  // paid spins
    int threads = 1;
    std::uint64_t seed = 1;
    // Play the free spins a spin wins (else they are only counted).
    bool playFreeSpins = true;
    // Paid spins done so far, now and then, on the calling thread.
    std::function<void(std::uint64_t done, std::uint64_t total)> progress;
};

struct SimulationResult {
    std::uint64_t paidSpins = 0;
    SpinCounts counts;           // every spin, paid and free
    std::uint64_t bonusWin = 0;  // hundredths of the bet
    // What the paid spins themselves won (the rest of valueSum came in their free spins).
    std::uint64_t paidLineWin = 0;
    std::uint64_t paidBonusWin = 0;
    std::uint64_t cappedSeries = 0;
    // Per paid spin with its series and bonus games, in hundredths: the sum and the sum of squares.
    std::uint64_t valueSum = 0;
    unsigned __int128 valueSquares = 0;

    // Bets returned per paid spin, its standard deviation, and the half-width of its 95 %
    // confidence interval.
    [[nodiscard]] double meanReturn() const;
    [[nodiscard]] double standardDeviation() const;
    [[nodiscard]] double confidenceHalfWidth() const;
    void add(const SimulationResult& o);
};

SimulationResult simulate(const CompiledMachine& machine, const BonusModel& bonus, const SimulationOptions& options);

}  // namespace slots::tools
