/*
 * Computes a machine's returns and its full outcome distribution by counting stop combinations
 * instead of sampling them. exactMean needs just per-reel symbol counts, because the expected win
 * is the sum of the lines' separate expectations. exactDistribution needs joint outcomes, so it
 * spreads the stop pairs of the first two reels over worker threads, walks the later reels, and
 * counts equal outcomes in hash tables that are merged and sorted at the end. It runs exactMean
 * first, as the value of a free spin and the variance depend on those results.
 */
#include "tools/ExactEngine.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "tools/ParallelChunks.h"

namespace slots::tools {

namespace {

// Counts of outcome classes, keyed by a packed outcome; open addressing, grown at half load.
class OutcomeCounter {
public:
    // Packed outcomes use bits 0 to 57, so a key with all bits set cannot occur as an outcome.
    static constexpr std::uint64_t kEmpty = ~std::uint64_t{0};

    OutcomeCounter() : keys_(1024, kEmpty), counts_(1024, 0) {}

    void add(std::uint64_t key, std::uint64_t count) {
        // Half the slots stay free, so the probe below always meets its key or an empty slot. A
        // table of 1024 takes 512 distinct keys and doubles at the next add.
        if (2 * (used_ + 1) > keys_.size()) grow();
        std::size_t mask = keys_.size() - 1;
        // The mask works as a modulo because the size starts at 1024 and only doubles. The shift
        // takes higher bits of the product, which depend on more of the key than its lowest bits
        // do.
        std::size_t i = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 20) & mask;
        while (keys_[i] != kEmpty && keys_[i] != key) i = (i + 1) & mask;
        if (keys_[i] == kEmpty) {
            keys_[i] = key;
            ++used_;
        }
        counts_[i] += count;
    }
    template <class F>
    void forEach(F&& f) const {
        for (std::size_t i = 0; i < keys_.size(); ++i)
            if (keys_[i] != kEmpty) f(keys_[i], counts_[i]);
    }

private:
    void grow() {
        std::vector<std::uint64_t> keys(keys_.size() * 2, kEmpty), counts(keys_.size() * 2, 0);
        keys.swap(keys_);
        counts.swap(counts_);
        // add counts the keys again as they go into the new table. It cannot call grow from here,
        // since the old keys fill about a quarter of the doubled size.
        used_ = 0;
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (keys[i] != kEmpty) add(keys[i], counts[i]);
    }
    std::vector<std::uint64_t> keys_;
    std::vector<std::uint64_t> counts_;
    std::size_t used_ = 0;
};

// win: bits 0-39; free spins: 40-55; bonus game: 56; five of a kind as spinDone marks it
// (below the big-win tier): 57.
constexpr std::uint64_t packOutcome(int winCount, int freeSpins, bool bonusGame, bool fiveOnALine) {
    // The mark is kept only when it decides the tier, so larger wins that differ in nothing else
    // share one key.
    const bool five = tierOf(winCount, fiveOnALine) == kTierFiveOfKind;
    return (static_cast<std::uint64_t>(winCount) & 0xFFFFFFFFFFull) | (static_cast<std::uint64_t>(freeSpins & 0xFFFF) << 40) |
           (static_cast<std::uint64_t>(bonusGame) << 56) | (static_cast<std::uint64_t>(five) << 57);
}
ExactOutcome unpackOutcome(std::uint64_t key, std::uint64_t count) {
    return {static_cast<int>(key & 0xFFFFFFFFFFull), static_cast<int>((key >> 40) & 0xFFFF), ((key >> 56) & 1) != 0,
            ((key >> 57) & 1) != 0, count};
}

// Scatter and bonus counts only (the joint classes leave diamonds out).
constexpr std::uint32_t kFeatureBits = 0xFFFFu;

// Per reel, how many stops give each packed feature count.
std::vector<std::pair<std::uint32_t, std::uint64_t>> featureClasses(const CompiledMachine& m, int firstReel) {
    // Starts with one way to have no features; each reel then multiplies the ways.
    std::map<std::uint32_t, std::uint64_t> classes{{0u, 1u}};
    for (int k = firstReel; k < kReelCount; ++k) {
        std::map<std::uint32_t, std::uint64_t> reel;
        for (int s = 0; s < m.reelLength(k); ++s) ++reel[m.cell(k, s).specials & kFeatureBits];
        // Adding packed values adds both counts at once, which holds while each stays below 256.
        // For two reels of 30 stops, 2 of them with one scatter, the classes are 784 ways for
        // none, 112 for one and 4 for two, together 900.
        std::map<std::uint32_t, std::uint64_t> next;
        for (auto [a, ca] : classes)
            for (auto [b, cb] : reel) next[a + b] += ca * cb;
        classes.swap(next);
    }
    return {classes.begin(), classes.end()};
}

// Distribution of the sum over reels of one packed count (bonus, scatter or diamond).
std::vector<std::uint64_t> countDistribution(const CompiledMachine& m, int shift) {
    std::vector<std::uint64_t> total{1};
    for (int k = 0; k < kReelCount; ++k) {
        std::vector<std::uint64_t> reel;
        for (int s = 0; s < m.reelLength(k); ++s) {
            std::size_t c = (m.cell(k, s).specials >> shift) & 0xFFu;
            if (reel.size() <= c) reel.resize(c + 1, 0);
            ++reel[c];
        }
        // The largest sum is total.size() + reel.size() - 2, so the last entry stays 0 and does no
        // harm to the callers' sums.
        std::vector<std::uint64_t> next(total.size() + reel.size(), 0);
        for (std::size_t a = 0; a < total.size(); ++a)
            for (std::size_t b = 0; b < reel.size(); ++b) next[a + b] += total[a] * reel[b];
        total.swap(next);
    }
    return total;
}

using FeatureClasses = std::vector<std::pair<std::uint32_t, std::uint64_t>>;

// Records one line result for all stops of the remaining reels, weighted by how many stops give
// each feature class. The lines must already be settled, since they are not evaluated again here.
void addClasses(const CompiledMachine& m, OutcomeCounter& counter, const LineOutcome& lines, std::uint32_t specials,
                const FeatureClasses& classes) {
    for (auto [features, count] : classes) {
        const std::uint32_t all = specials + features;
        counter.add(packOutcome(lines.winCount, m.freeSpinsFor(scatterCountOf(all)), CompiledMachine::bonusFor(bonusCountOf(all)),
                                lines.fiveOfKind),
                    count);
    }
}

// Every combination that starts with stops p0 and p1. Once no line can run past reel 2 (or 3),
// the later reels change only the feature counts and are counted by class.
SLOTS_TOOLS_HOT void enumerateFrom(const CompiledMachine& m, int p0, int p1, const FeatureClasses& classes34,
                                   const FeatureClasses& classes4, OutcomeCounter* out) {
    OutcomeCounter& counter = *out;
    const int n2 = m.reelLength(2), n3 = m.reelLength(3), n4 = m.reelLength(4);
    // Stands in for reels whose stop is not chosen yet or no longer matters to the lines.
    const StopCell* empty = &m.emptyCell();
    const StopCell* c[kReelCount] = {&m.cell(0, p0), &m.cell(1, p1), empty, empty, empty};
    LineMask run2[kMaskSymbols];
    // Bit sets of lines: run2[j] keeps those on which both first reels match symbol j. Each
    // further reel can only clear bits, so once all sets are empty no later stop can bring a line
    // back.
    for (int j = 0; j < kMaskSymbols; ++j) run2[j] = c[0]->match[j] & c[1]->match[j];
    const std::uint32_t specials01 = c[0]->specials + c[1]->specials;
    for (int p2 = 0; p2 < n2; ++p2) {
        c[2] = &m.cell(2, p2);
        // Clears the stops that the inner loops left from the previous p2, so they cannot enter
        // the evaluation below.
        c[3] = c[4] = empty;
        LineMask run3[kMaskSymbols];
        LineMask live3 = 0;
        for (int j = 0; j < kMaskSymbols; ++j) live3 |= run3[j] = run2[j] & c[2]->match[j];
        const std::uint32_t specials2 = (specials01 + c[2]->specials) & kFeatureBits;
        // No run gets through reel 2, so a single evaluation covers all stops of reels 3 and 4:
        // 900 combinations when both have 30 stops.
        if (!live3) {
            addClasses(m, counter, m.evaluateLines(c), specials2, classes34);
            continue;
        }
        for (int p3 = 0; p3 < n3; ++p3) {
            c[3] = &m.cell(3, p3);
            c[4] = empty;
            LineMask live4 = 0;
            for (int j = 0; j < kMaskSymbols; ++j) live4 |= run3[j] & c[3]->match[j];
            const std::uint32_t specials3 = (specials2 + c[3]->specials) & kFeatureBits;
            // The same shortcut one reel later: reel 4 can now change the feature counts but not
            // the lines.
            if (!live4) {
                addClasses(m, counter, m.evaluateLines(c), specials3, classes4);
                continue;
            }
            for (int p4 = 0; p4 < n4; ++p4) {
                c[4] = &m.cell(4, p4);
                const LineOutcome lines = m.evaluateLines(c);
                const std::uint32_t all = specials3 + (c[4]->specials & kFeatureBits);
                counter.add(packOutcome(lines.winCount, m.freeSpinsFor(scatterCountOf(all)),
                                        CompiledMachine::bonusFor(bonusCountOf(all)), lines.fiveOfKind),
                            1);
            }
        }
    }
}

}  // namespace

ExactMean exactMean(const CompiledMachine& m, const BonusModel& bonus) {
    ExactMean out;
    out.combinations = m.combinations();
    const double total = static_cast<double>(out.combinations);

    // Lines: per reel, how many stops put each true type on the line's row.
    if (m.linesPay()) {
        for (int line = 0; line < m.lineCount(); ++line) {
            if (m.lineRow(line, 0) < 0) continue;
            std::uint64_t counts[kReelCount][kSymbolTallOffset] = {};
            std::uint64_t n[kReelCount];
            for (int k = 0; k < kReelCount; ++k) {
                n[k] = static_cast<std::uint64_t>(m.reelLength(k));
                const int row = m.lineRow(line, k);
                // The remainder brings a tall variant back to its true type, so both are counted
                // together.
                for (int s = 0; s < m.reelLength(k); ++s) ++counts[k][m.window(k, s)[row] % kSymbolTallOffset];
            }
            auto payOf = [&](const int types[kReelCount]) {
                int step = m.payStepOfLine(types);
                return step < 0 ? 0 : m.payList()[static_cast<std::size_t>(step)].pay;
            };
            // Five wilds.
            {
                // Products of five reel counts and a pay are summed over all lines; the wide type
                // leaves room for that. This case stands apart because the loop below needs a
                // first symbol that is not wild.
                __int128 ways = 1;
                for (int k = 0; k < kReelCount; ++k) ways *= counts[k][kSymbolWild];
                const int types[kReelCount] = {kSymbolWild, kSymbolWild, kSymbolWild, kSymbolWild, kSymbolWild};
                out.lineWinTotal += ways * payOf(types);
            }
            // w leading wilds, then symbol f running to n cells, then a cell that breaks it.
            for (int w = 0; w < kReelCount; ++w) {
                __int128 lead = 1;
                for (int k = 0; k < w; ++k) lead *= counts[k][kSymbolWild];
                // With no wild on some earlier reel, longer wild leads are impossible too.
                if (lead == 0) break;
                for (int f = 0; f < kSymbolTallOffset; ++f) {
                    if (f == kSymbolWild || counts[w][f] == 0) continue;
                    __int128 ways = lead * counts[w][f];
                    for (int end = w + 1; end <= kReelCount && ways != 0; ++end) {
                        __int128 these = ways;
                        // Counts the stops that end the run. f is not the wild here, so the two
                        // counts cover different stops and the unsigned difference cannot wrap.
                        // With 30 stops per reel, 2 wild and 5 showing f, the case w = 1, end = 3
                        // has 2 * 5 * 7 * 23 * 30 = 48300 ways.
                        if (end < kReelCount) these *= n[end] - counts[end][f] - counts[end][kSymbolWild];
                        for (int k = end + 1; k < kReelCount; ++k) these *= n[k];
                        if (these != 0) {
                            int types[kReelCount];
                            // A sample line for the whole case: wilds inside the run are written
                            // as f, and the cells after it as a type other than f. This relies on
                            // the pay depending on the leading run alone.
                            for (int k = 0; k < kReelCount; ++k)
                                types[k] = k < w ? kSymbolWild : (k < end ? f : (f == 0 ? 1 : 0));
                            out.lineWinTotal += these * payOf(types);
                        }
                        // Lets the run take in this reel, by f or by a wild, before the next
                        // length is counted.
                        if (end < kReelCount) ways *= counts[end][f] + counts[end][kSymbolWild];
                    }
                }
            }
        }
    }
    // Wins are in hundredths of the bet, hence the division by 100.
    out.lineReturn = static_cast<double>(out.lineWinTotal) / 100.0 / total;

    const std::vector<std::uint64_t> scatters = countDistribution(m, kScatterShift);
    for (std::size_t c = 0; c < scatters.size(); ++c) {
        const int spins = m.freeSpinsFor(static_cast<int>(c));
        out.freeSpinsPerSpin += static_cast<double>(scatters[c]) * spins / total;
        if (spins > 0) out.freeSpinAwardProbability += static_cast<double>(scatters[c]) / total;
    }
    const std::vector<std::uint64_t> bonuses = countDistribution(m, kBonusShift);
    for (std::size_t c = 0; c < bonuses.size(); ++c)
        if (CompiledMachine::bonusFor(static_cast<int>(c))) out.bonusProbability += static_cast<double>(bonuses[c]) / total;
    const std::vector<std::uint64_t> diamonds = countDistribution(m, kDiamondShift);
    for (std::size_t c = 0; c < diamonds.size(); ++c) out.diamondsPerSpin += static_cast<double>(diamonds[c]) * c / total;

    out.bonusValue = bonus.mean();
    out.bonusReturn = out.bonusProbability * out.bonusValue;
    out.bounded = out.freeSpinsPerSpin < 1.0;
    if (out.bounded) {
        out.totalReturn = (out.lineReturn + out.bonusReturn) / (1.0 - out.freeSpinsPerSpin);
        out.freeSpinReturn = out.freeSpinsPerSpin * out.totalReturn;
    } else {
        out.totalReturn = out.freeSpinReturn = INFINITY;
    }
    return out;
}

ExactDistribution exactDistribution(const CompiledMachine& m, const BonusModel& bonus, int threads,
                                    const std::function<void(double)>& progress) {
    ExactDistribution out;
    out.mean = exactMean(m, bonus);
    const FeatureClasses classes34 = featureClasses(m, 3);
    const FeatureClasses classes4 = featureClasses(m, 4);
    const int n0 = m.reelLength(0), n1 = m.reelLength(1);
    const int workers = std::max(1, threads);
    // One table per worker, so counting needs no locks; they are merged after runChunks.
    std::vector<OutcomeCounter> counters(static_cast<std::size_t>(workers));

    const std::uint64_t chunks = static_cast<std::uint64_t>(n0) * static_cast<std::uint64_t>(n1);
    runChunks(
        chunks, workers,
        [&](std::uint64_t chunk, int worker) {
            // A chunk is one pair of stops: with n1 = 30, chunk 65 means stop 2 on reel 0 and stop
            // 5 on reel 1.
            enumerateFrom(m, static_cast<int>(chunk / static_cast<std::uint64_t>(n1)),
                          static_cast<int>(chunk % static_cast<std::uint64_t>(n1)), classes34, classes4,
                          &counters[static_cast<std::size_t>(worker)]);
        },
        progress ? std::function<void(std::uint64_t)>([&](std::uint64_t done) { progress(static_cast<double>(done) / chunks); })
                 : std::function<void(std::uint64_t)>());

    OutcomeCounter merged;
    for (const OutcomeCounter& counter : counters)
        counter.forEach([&](std::uint64_t key, std::uint64_t count) { merged.add(key, count); });
    merged.forEach([&](std::uint64_t key, std::uint64_t count) { out.outcomes.push_back(unpackOutcome(key, count)); });
    // Table order depends on how the keys were inserted. Comparing all four fields gives the same
    // list whatever the number of threads.
    std::sort(out.outcomes.begin(), out.outcomes.end(), [](const ExactOutcome& a, const ExactOutcome& b) {
        return std::tie(a.winCount, a.freeSpins, a.bonusGame, a.fiveOfKind) <
               std::tie(b.winCount, b.freeSpins, b.bonusGame, b.fiveOfKind);
    });

    // Counts, and the worth of a paid spin: line win, the bonus game at its mean, and each free
    // spin at the machine's return; the bonus game's own spread and the free spins' own spread
    // are added by the law of total variance.
    SpinCounts& counts = out.counts;
    // With an unbounded return there is no finite worth for a free spin. The 0 keeps the sums
    // finite, and the variance step below is then skipped, while the counts are still filled.
    const double mu = out.mean.bounded ? out.mean.totalReturn : 0.0;
    long double sum = 0, squares = 0, total = 0;
    for (const ExactOutcome& o : out.outcomes) {
        counts.spins += o.count;
        counts.lineWin += o.count * static_cast<std::uint64_t>(o.winCount);
        if (o.winCount > 0) counts.lineHits += o.count;
        if (isHit(o.winCount, o.freeSpins, o.bonusGame)) counts.hits += o.count;
        if (o.bonusGame) counts.bonusGames += o.count;
        if (o.freeSpins > 0) {
            counts.freeSpinAwards += o.count;
            counts.freeSpinsWon += o.count * static_cast<std::uint64_t>(o.freeSpins);
        }
        counts.tiers[tierOf(o.winCount, o.fiveOfKind)] += o.count;
        const auto bucket = static_cast<std::size_t>(bucketOf(o.winCount));
        counts.buckets[bucket] += o.count;
        counts.bucketWin[bucket] += o.count * static_cast<std::uint64_t>(std::max(o.winCount, 0));
        const long double worth =
            o.winCount / 100.0L + (o.bonusGame ? bonus.mean() : 0.0) + o.freeSpins * static_cast<long double>(mu);
        total += o.count;
        sum += o.count * worth;
        squares += o.count * worth * worth;
    }
    // The joint outcomes carry no diamonds, so the total is recovered from the mean and rounded to
    // a whole number.
    counts.diamonds = static_cast<std::uint64_t>(std::llround(out.mean.diamondsPerSpin * static_cast<double>(counts.spins)));
    if (total > 0 && out.mean.bounded) {
        const long double mean = sum / total;
        // The worth above uses the bonus game's mean, so its own variance is added here, weighted
        // by how often it is won.
        long double spread = squares / total - mean * mean + out.mean.bonusProbability * bonus.variance();
        // Each free spin brings the same variance V again, so V = spread + F * V: a spread of 40
        // with F = 0.2 gives 50. The floor at 0 catches a tiny negative difference from rounding.
        out.variance = static_cast<double>(std::max<long double>(0, spread) / (1.0L - out.mean.freeSpinsPerSpin));
        out.standardDeviation = std::sqrt(out.variance);
        out.volatilityIndex = 1.96 * out.standardDeviation;
    }
    return out;
}

}  // namespace slots::tools
