#pragma once
// What the long-run tools count per spin, shared by the exact engine and the simulation so
// their figures mean the same: the win tiers as spinDone marks them, hits, and a distribution
// of each spin's line win in bet-multiple buckets.

#include <array>
#include <cstdint>
#include <string>

namespace slots::tools {

// The full-screen tiers of a spin's line win, and five of a kind when no tier is reached.
enum WinTier { kTierNone = 0, kTierFiveOfKind, kTierBig, kTierMega, kTierSuper, kTierCount };
inline constexpr const char* kTierNames[kTierCount] = {"none", "five of a kind", "big win", "mega win", "super win"};

// Line wins of at least these many hundredths of the bet open the full-screen tiers.
inline constexpr int kSuperWinCount = 1500;
inline constexpr int kMegaWinCount = 1000;
inline constexpr int kBigWinCount = 500;

[[nodiscard]] constexpr WinTier tierOf(int winCount, bool fiveOfKind) {
    if (winCount >= kSuperWinCount) return kTierSuper;
    if (winCount >= kMegaWinCount) return kTierMega;
    if (winCount >= kBigWinCount) return kTierBig;
    return winCount > 0 && fiveOfKind ? kTierFiveOfKind : kTierNone;
}

// A spin counts as a hit when it wins anything: a line, free spins or a bonus game.
[[nodiscard]] constexpr bool isHit(int winCount, int freeSpins, bool bonusGame) {
    return winCount > 0 || freeSpins > 0 || bonusGame;
}

// Buckets of a spin's line win in bets: no win, then [lower edge, next edge).
inline constexpr std::array<int, 11> kBucketEdges = {0, 1, 100, 200, 500, 1000, 1500, 2500, 5000, 10000, 25000};  // hundredths
inline constexpr int kBucketCount = static_cast<int>(kBucketEdges.size());

[[nodiscard]] constexpr int bucketOf(int winCount) {
    int b = 0;
    while (b + 1 < kBucketCount && winCount >= kBucketEdges[static_cast<std::size_t>(b + 1)]) ++b;
    return b;
}
// "0", "0-1", "1-2", ..., "250+" (bets).
std::string bucketLabel(int bucket);

// The tiers start on bucket edges, so a run that counts buckets can leave the tiers to the end.
constexpr bool tiersOnBucketEdges() {
    bool big = false, mega = false, super = false;
    for (int edge : kBucketEdges) {
        big = big || edge == kBigWinCount;
        mega = mega || edge == kMegaWinCount;
        super = super || edge == kSuperWinCount;
    }
    return big && mega && super;
}
static_assert(tiersOnBucketEdges(), "the win tiers must start on bucket edges");

// bucketOf by table for the long-run loops: every edge past the first is a multiple of 50
// hundredths.
class BucketTable {
public:
    constexpr BucketTable() {
        for (int i = 0; i < kSize; ++i) bucket_[i] = static_cast<std::uint8_t>(bucketOf(i == 0 ? 0 : (i - 1) * kStep + 1));
    }
    [[nodiscard]] constexpr int operator()(int winCount) const {
        const int i = winCount <= 0 ? 0 : 1 + winCount / kStep;
        return bucket_[i < kSize ? i : kSize - 1];
    }

private:
    static constexpr int kStep = 50;
    static constexpr int kSize = kBucketEdges.back() / kStep + 2;
    std::uint8_t bucket_[kSize] = {};
};

// Counts of one run of spins, summed exactly (integers), so that chunks add up in any order.
struct SpinCounts {
    std::uint64_t spins = 0;
    std::uint64_t lineWin = 0;  // hundredths of the bet
    std::uint64_t hits = 0;
    std::uint64_t lineHits = 0;  // spins with a line win
    std::uint64_t bonusGames = 0;
    std::uint64_t freeSpinAwards = 0;  // spins that won free spins
    std::uint64_t freeSpinsWon = 0;
    std::uint64_t diamonds = 0;
    std::array<std::uint64_t, kTierCount> tiers{};
    std::array<std::uint64_t, kBucketCount> buckets{};
    std::array<std::uint64_t, kBucketCount> bucketWin{};  // line win (hundredths) of each bucket's spins

    void add(const SpinCounts& o);
    // Fills the tiers from the buckets and the count of five-of-a-kind spins below the big-win
    // tier.
    void tiersFromBuckets(std::uint64_t fiveOfKind);
};

}  // namespace slots::tools
