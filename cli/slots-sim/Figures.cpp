/*
 * Turns raw spin counts and a compiled machine into report sections. The counts arrive as totals
 * and become figures only here, through one division helper, so callers with the same totals get
 * the same output whether they enumerated the spins or sampled them. Nothing is kept between
 * calls; each function just appends its sections to the report it is given.
 */
#include "cli/slots-sim/Figures.h"

namespace slots::sim {

namespace {
// An empty total gives 0 instead of a division by zero, which happens for example to the per-hit
// column when no spin hit. Both counts are converted first, so 3 of 12 gives 0.25 and not an
// integer 0.
double share(std::uint64_t part, std::uint64_t whole) {
    return whole ? static_cast<double>(part) / static_cast<double>(whole) : 0.0;
}
}  // namespace

void addSpinCountSections(Report* report, const tools::SpinCounts& c) {
    Section& features = report->add("features", "Hits and features (per spin)");
    features.field("hitFrequency", "hit frequency (line, free spins or bonus)", Cell::percent(share(c.hits, c.spins)))
        .field("lineHitFrequency", "spins with a line win", Cell::percent(share(c.lineHits, c.spins)))
        .field("bonusGameProbability", "bonus game", Cell::oneIn(share(c.bonusGames, c.spins)))
        .field("freeSpinAwardProbability", "free-spin award", Cell::oneIn(share(c.freeSpinAwards, c.spins)))
        .field("freeSpinsPerSpin", "free spins won per spin", Cell::number(share(c.freeSpinsWon, c.spins), 6))
        .field("diamondsPerSpin", "diamonds per spin (experience)", Cell::number(share(c.diamonds, c.spins), 6));

    Section& tiers = report->add("tiers", "Win tiers of the line win");
    tiers.columns = {{"tier", "tier"}, {"probability", "per spin"}, {"oneIn", "1 in"}, {"perHit", "per hit"}};
    // Runs from the highest tier index down and ends with five of a kind; a tier with a lower
    // index gets no row.
    for (int t = tools::kTierCount - 1; t >= tools::kTierFiveOfKind; --t) {
        const double p = share(c.tiers[static_cast<std::size_t>(t)], c.spins);
        // The last column divides by all hits, which include free spins and bonus games, not only
        // line wins. With 1000 spins, 250 hits and 5 spins in a tier, it shows 0.5% per spin and
        // 2% per hit.
        tiers.rows.push_back({Cell::words(tools::kTierNames[t]), Cell::percent(p, 4), Cell::reciprocal(p),
                              Cell::percent(share(c.tiers[static_cast<std::size_t>(t)], c.hits), 4)});
    }

    Section& distribution = report->add("distribution", "Line win of a spin (bets)");
    distribution.columns = {
        {"bucket", "bets"}, {"probability", "per spin"}, {"oneIn", "1 in"}, {"returnShare", "share of line return"}};
    for (int b = 0; b < tools::kBucketCount; ++b) {
        // Probability and return share have different totals: spins for the first, the summed line
        // win for the second. A bucket with 10 of 1000 spins and 4000 of 10000 won shows 1% and
        // 40%.
        const double p = share(c.buckets[static_cast<std::size_t>(b)], c.spins);
        distribution.rows.push_back({Cell::words(tools::bucketLabel(b)), Cell::percent(p, 4), Cell::reciprocal(p),
                                     Cell::percent(share(c.bucketWin[static_cast<std::size_t>(b)], c.lineWin), 2)});
    }
}

// The figures come from the compiled machine, so they describe what was actually counted; the seed
// is supplied by the caller.
void addMachineSection(Report* report, const tools::CompiledMachine& m, long long seed) {
    std::vector<int> lengths;
    for (int k = 0; k < kReelCount; ++k) lengths.push_back(m.reelLength(k));
    Section& s = report->add("machine", "Machine " + std::to_string(m.machineIndex()));
    s.field("machine", "machine", Cell::whole(m.machineIndex()))
        .field("slotsID", "slots id", Cell::whole(m.slotsID()))
        .field("lines", "pay lines", Cell::whole(m.lineCount()))
        .field("reelLengths", "strip lengths", Cell::list(lengths))
        .field("combinations", "stop combinations", Cell::whole(static_cast<long long>(m.combinations())))
        .field("seed", "seed", Cell::whole(seed));
}

}  // namespace slots::sim
