/*
 * Names the line-win buckets and handles the counters of a run of spins. Counts gathered in chunks
 * are merged by plain addition, and a run that filled just the buckets derives its tiers from them
 * at the end.
 */
#include "tools/WinStats.h"

#include <cstdio>

namespace slots::tools {

std::string bucketLabel(int bucket) {
    if (bucket <= 0) return "0";
    auto bets = [](int hundredths) {
        char text[32];
        if (hundredths % 100 == 0)
            std::snprintf(text, sizeof text, "%d", hundredths / 100);
        else
            std::snprintf(text, sizeof text, "%g", hundredths / 100.0);
        return std::string(text);
    };
    // Bucket 1 really starts at one hundredth but is labelled from 0, giving "0-1"; bucket 2 spans
    // 100 to 200 and gives "1-2".
    const int low = bucket == 1 ? 0 : kBucketEdges[static_cast<std::size_t>(bucket)];
    if (bucket + 1 >= kBucketCount) return bets(low) + "+";
    return bets(low) + "-" + bets(kBucketEdges[static_cast<std::size_t>(bucket + 1)]);
}

void SpinCounts::add(const SpinCounts& o) {
    spins += o.spins;
    lineWin += o.lineWin;
    hits += o.hits;
    lineHits += o.lineHits;
    bonusGames += o.bonusGames;
    freeSpinAwards += o.freeSpinAwards;
    freeSpinsWon += o.freeSpinsWon;
    diamonds += o.diamonds;
    for (int i = 0; i < kTierCount; ++i) tiers[static_cast<std::size_t>(i)] += o.tiers[static_cast<std::size_t>(i)];
    for (int i = 0; i < kBucketCount; ++i) {
        buckets[static_cast<std::size_t>(i)] += o.buckets[static_cast<std::size_t>(i)];
        bucketWin[static_cast<std::size_t>(i)] += o.bucketWin[static_cast<std::size_t>(i)];
    }
}

}  // namespace slots::tools

namespace slots::tools {

// Overwrites the tiers, so on merged counts pass the merged five-of-a-kind total. A bucket's lower
// edge decides its tier: bucket 5, from 1000 to 1500, is mega.
void SpinCounts::tiersFromBuckets(std::uint64_t fiveOfKind) {
    tiers.fill(0);
    for (int b = 0; b < kBucketCount; ++b) {
        const int low = kBucketEdges[static_cast<std::size_t>(b)];
        const WinTier tier = low >= kSuperWinCount  ? kTierSuper
                             : low >= kMegaWinCount ? kTierMega
                             : low >= kBigWinCount  ? kTierBig
                                                    : kTierNone;
        tiers[tier] += buckets[static_cast<std::size_t>(b)];
    }
    tiers[kTierFiveOfKind] = fiveOfKind;
    // The loop counted these spins as no tier, so they move across; the counters are unsigned and
    // a larger fiveOfKind would wrap.
    tiers[kTierNone] -= fiveOfKind;
}

}  // namespace slots::tools
