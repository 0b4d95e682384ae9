/*
 * Plays paid spins of a compiled machine, with their free spins and bonus games, and adds up the
 * outcomes. simulate cuts the requested spins into chunks, runChunk fills one result slot for
 * each, and the slots are added after the threads have finished. The totals are integers, most of
 * the money in hundredths of a bet, so the order of adding cannot change them; mean, deviation and
 * confidence are worked out from them afterwards.
 */
#include "tools/MonteCarlo.h"

#include <cmath>
#include <vector>

#include "tools/ParallelChunks.h"
#include "tools/StreamRandom.h"

namespace slots::tools {

double SimulationResult::meanReturn() const {
    return paidSpins ? static_cast<double>(valueSum) / 100.0 / static_cast<double>(paidSpins) : 0.0;
}

// Sample deviation from the two running sums, with n - 1 as divisor. Paid spins worth 0 and 200
// give (40000 - 2 * 100 * 100) / 1 = 20000, whose root is about 141.4 hundredths, or 1.41 bets.
double SimulationResult::standardDeviation() const {
    if (paidSpins < 2) return 0.0;
    const long double n = static_cast<long double>(paidSpins);
    const long double mean = static_cast<long double>(valueSum) / n;
    long double variance = (static_cast<long double>(valueSquares) - n * mean * mean) / (n - 1);
    // Rounding can leave a tiny negative number when all values are nearly equal, and its square
    // root would be NaN.
    if (variance < 0) variance = 0;
    return static_cast<double>(std::sqrt(variance) / 100.0L);
}

double SimulationResult::confidenceHalfWidth() const {
    return paidSpins ? 1.96 * standardDeviation() / std::sqrt(static_cast<double>(paidSpins)) : 0.0;
}

// A new field in SimulationResult needs a line here, or its per-chunk values never reach the
// total.
void SimulationResult::add(const SimulationResult& o) {
    paidSpins += o.paidSpins;
    counts.add(o.counts);
    bonusWin += o.bonusWin;
    paidLineWin += o.paidLineWin;
    paidBonusWin += o.paidBonusWin;
    cappedSeries += o.cappedSeries;
    valueSum += o.valueSum;
    valueSquares += o.valueSquares;
}

namespace {

struct Reels {
    const StopCell* cells[kReelCount];
    std::uint32_t lengths[kReelCount];
};

SLOTS_TOOLS_HOT SimulationResult runChunk(const CompiledMachine& machine, const Reels& reels, const BonusModel& bonus,
                                          std::uint64_t seed, std::uint64_t chunk, std::uint64_t spins, bool playFreeSpins) {
    static constexpr BucketTable kBuckets;
    // The stream depends on the seed and the chunk number, not on the thread.
    StreamRandom random(seed, chunk);
    SimulationResult r;
    SpinCounts& counts = r.counts;
    std::uint64_t fiveOfKind = 0;
    const bool hasBonus = bonus.kind() != BonusModel::Kind::None;
    for (std::uint64_t i = 0; i < spins; ++i) {
        std::uint64_t value = 0;
        // Starts with the paid spin itself; free spins won are added to it, including those won
        // during free spins.
        std::uint64_t pending = 1;
        std::uint64_t series = 0;
        while (pending > 0) {
            --pending;
            const StopCell* c[kReelCount];
            std::uint32_t specials = 0;
            for (int k = 0; k < kReelCount; ++k) {
                c[k] = reels.cells[k] + random.below(reels.lengths[k]);
                // One addition sums the scatter, bonus and diamond counts together, as they share
                // this word and are taken apart below.
                specials += c[k]->specials;
            }
            const LineOutcome lines = machine.evaluateLines(c);
            const int freeSpins = machine.freeSpinsFor(scatterCountOf(specials));
            const bool bonusGame = CompiledMachine::bonusFor(bonusCountOf(specials));
            // Counted without branches where the outcome is as good as random.
            const auto win = static_cast<std::uint64_t>(std::max(lines.winCount, 0));
            const auto bucket = static_cast<std::size_t>(kBuckets(lines.winCount));
            ++counts.spins;
            counts.diamonds += static_cast<std::uint64_t>(diamondCountOf(specials));
            counts.lineWin += win;
            counts.lineHits += win > 0;
            ++counts.buckets[bucket];
            counts.bucketWin[bucket] += win;
            fiveOfKind += lines.fiveOfKind && lines.winCount < kBigWinCount;
            counts.hits += isHit(lines.winCount, freeSpins, bonusGame);
            value += win;
            // series is still 0 during the paid spin alone, which separates its own win from that
            // of its free spins.
            r.paidLineWin += series == 0 ? win : 0;
            if (freeSpins > 0) {
                ++counts.freeSpinAwards;
                counts.freeSpinsWon += static_cast<std::uint64_t>(freeSpins);
                if (playFreeSpins) pending += static_cast<std::uint64_t>(freeSpins);
            }
            if (bonusGame) {
                ++counts.bonusGames;
                if (hasBonus) {
                    // The payout is in whole bets, so 12 becomes 1200 hundredths; a negative one
                    // counts as 0.
                    const auto payout = static_cast<std::uint64_t>(std::max<long long>(0, bonus.play(random))) * 100u;
                    r.bonusWin += payout;
                    value += payout;
                    if (series == 0) r.paidBonusWin += payout;
                }
            }
            // The paid spin counts towards the cap. A series that ends exactly at the cap has
            // nothing pending and is not recorded as cut.
            if (++series >= kSeriesCap && pending > 0) {
                ++r.cappedSeries;
                pending = 0;
            }
        }
        r.valueSum += value;
        // Widened before multiplying, as the square of a value of 2^32 or more would not fit in 64
        // bits.
        r.valueSquares += static_cast<unsigned __int128>(value) * value;
    }
    counts.tiersFromBuckets(fiveOfKind);
    r.paidSpins = spins;
    return r;
}

}  // namespace

SimulationResult simulate(const CompiledMachine& machine, const BonusModel& bonus, const SimulationOptions& options) {
    Reels reels{};
    for (int k = 0; k < kReelCount; ++k) {
        reels.cells[k] = &machine.cell(k, 0);
        reels.lengths[k] = static_cast<std::uint32_t>(machine.reelLength(k));
    }
    // Rounds up: 100,000 spins make 2 chunks, the second with the remaining 34,464.
    const std::uint64_t chunks = (options.spins + kSimulationChunk - 1) / kSimulationChunk;
    // Each chunk writes its own slot, so the threads need no lock.
    std::vector<SimulationResult> results(chunks);
    runChunks(
        chunks, options.threads,
        [&](std::uint64_t chunk, int) {
            std::uint64_t first = chunk * kSimulationChunk;
            std::uint64_t n = std::min(kSimulationChunk, options.spins - first);
            results[chunk] = runChunk(machine, reels, bonus, options.seed, chunk, n, options.playFreeSpins);
        },
        options.progress ? std::function<void(std::uint64_t)>([&](std::uint64_t done) {
            // The last chunk may be short: 2 chunks would read as 131,072 spins, which is held to
            // the 100,000 asked for.
            options.progress(std::min(done * kSimulationChunk, options.spins), options.spins);
        })
                         : std::function<void(std::uint64_t)>());
    SimulationResult total;
    for (const SimulationResult& r : results) total.add(r);
    return total;
}

}  // namespace slots::tools
