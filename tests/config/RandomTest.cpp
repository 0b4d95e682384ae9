/*
 * Checks the ranges and repeatability of the two random helpers, CCRandomUtil and VnRandomHelper.
 * Both draw from one process-wide generator, the C library's 48-bit one, so seeding it fixes the
 * draws of both together. Calls must therefore keep their order after a seed: an extra draw in
 * between shifts all that follow.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "config/CCRandomUtil.h"
#include "kit/ProcessRandom.h"
#include "kit/VnRandomHelper.h"

using vantorel::VnRandomHelper;

namespace {

TEST(Random, BoundsOfEveryDraw) {
    // A fixed seed makes the 5000 rounds the same on every run, so the check that a 6 turns up
    // cannot fail by chance.
    vantorel::seedProcessRandom(42);
    bool sawSixInclusive = false;
    for (int i = 0; i < 5000; ++i) {
        EXPECT_EQ(CCRandomUtil::randomRangeInt(3, 3), 3);
        int r = CCRandomUtil::randomRangeInt(1, 6);
        EXPECT_GE(r, 1);
        EXPECT_LE(r, 6);
        sawSixInclusive |= r == 6;
        int k = VnRandomHelper::randomIntBetween(1, 6);
        EXPECT_GE(k, 1);
        EXPECT_LT(k, 6);  // the upper end is never drawn
        // The ends are given in reverse and must be put in order first: both calls draw from 1 to
        // 5.
        int swapped = VnRandomHelper::randomIntBetween(6, 1);
        EXPECT_GE(swapped, 1);
        EXPECT_LT(swapped, 6);
        float f = CCRandomUtil::randomRangeFloat(2.0f, 3.0f);
        EXPECT_GE(f, 2.0f);
        EXPECT_LT(f, 3.0f);
        float u = VnRandomHelper::random0_1();
        EXPECT_GE(u, 0.0f);
        EXPECT_LT(u, 1.0f);
        // A negative limit turns the range round, giving -4 to 0.
        EXPECT_GE(VnRandomHelper::randomInt(-4), -4);
        EXPECT_LE(VnRandomHelper::randomInt(-4), 0);
    }
    EXPECT_TRUE(sawSixInclusive);
    EXPECT_EQ(VnRandomHelper::randomIntBetween(5, 5), 5);
    EXPECT_FLOAT_EQ(VnRandomHelper::randomFloatBetween(2, 2), 2);
}

// The range from 5 to 4 has 4 - 5 + 1 = 0 values, which would be a modulus of zero, so the first
// argument comes back instead.
TEST(Random, EmptyRangesDoNotDivideByZero) {
    EXPECT_EQ(CCRandomUtil::randomRangeInt(5, 4), 5);
    EXPECT_EQ(CCRandomUtil::randomInt(-1), 0);
    // The full int range holds 2^32 values, a count that does not fit in an int. The lower end is
    // written as a subtraction because 2147483648 is too large for an int literal.
    int wide = CCRandomUtil::randomRangeInt(-2147483647 - 1, 2147483647);
    (void)wide;  // reaching here without overflow is the point
}

TEST(Random, SeedingMakesBothSourcesRepeatTheSameDraws) {
    // The two helpers take turns, so the comparison also covers how their draws interleave.
    auto draw = [] {
        std::vector<long> v;
        for (int i = 0; i < 10; ++i) {
            v.push_back(CCRandomUtil::randomRangeInt(0, 1000000));
            v.push_back(VnRandomHelper::randomIntBetween(0, 1000000));
        }
        return v;
    };
    vantorel::seedProcessRandom(77);
    auto first = draw();
    vantorel::seedProcessRandom(77);
    EXPECT_EQ(draw(), first);
    // The draws are exactly the C library's lrand48 stream under the same seed.
    srand48(77);
    // The first draw is the lower end plus the raw number modulo the count of values, 1000000 - 0
    // + 1 = 1000001.
    long expected = 0 + lrand48() % 1000001;
    EXPECT_EQ(first[0], expected);
}

// The game's own seeding: 48 bits of entropy, reported as a seed that repeats the same draws,
// and that is the generator's whole state.
TEST(Random, EntropySeedsDifferAndTheirReportedSeedRepeatsTheDraws) {
    auto draw = [] {
        std::vector<long> v;
        for (int i = 0; i < 8; ++i) v.push_back(CCRandomUtil::randomRangeInt(0, 1000000));
        return v;
    };
    long long seed = vantorel::seedProcessRandomFromEntropy();
    auto first = draw();
    EXPECT_GE(seed, 1LL << 32);
    EXPECT_LT(seed, 1LL << 48);
    // This call seeds the generator anew, so the reported seed has to be set again before the
    // draws are repeated.
    EXPECT_NE(vantorel::seedProcessRandomFromEntropy(), seed);
    vantorel::seedProcessRandom(seed);
    EXPECT_EQ(draw(), first);
    // seed48 takes the state as three 16-bit words, lowest first: 0x123456789ABC splits into
    // 0x9ABC, 0x5678 and 0x1234. The small seed 77 above goes through srand48 instead, which fills
    // only the upper 32 bits from it.
    unsigned short state[3] = {static_cast<unsigned short>(seed), static_cast<unsigned short>(seed >> 16),
                               static_cast<unsigned short>(seed >> 32)};
    seed48(state);
    EXPECT_EQ(lrand48() % 1000001, first[0]);
}

}  // namespace
