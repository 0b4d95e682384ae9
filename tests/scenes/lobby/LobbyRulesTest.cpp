// The lobby's decisions on their own: the hourly button's state on the trusted clock, its
// countdown text, the answer to a return from a machine, where the map rests on a machine, and
// the enter type a machine's node starts in.

#include <gtest/gtest.h>

#include <climits>

#include "scenes/lobby/CheckPointLayer.h"
#include "scenes/lobby/LobbyRules.h"

namespace {

using namespace lobby_rules;
using vantorel::RequestServerTimeStatus;

TEST(LobbyRules, HourlyBonusWaitsForTheServerTimeThenCountsDownOrOffers) {
    struct Case {
        RequestServerTimeStatus status;
        long long wait;
        BonusState expected;
    };
    for (const Case& c : {
             // No answer yet, or none to be had: nothing is due, however far the device clock ran.
             Case{vantorel::RequestServerTimeStatusNone, -100000, BonusStateChecking},
             Case{vantorel::RequestServerTimeStatusRequesting, 0, BonusStateChecking},
             Case{vantorel::RequestServerTimeStatusFailed, -1, BonusStateChecking},
             Case{vantorel::RequestServerTimeStatusReceived, -5, BonusStateReady},
             Case{vantorel::RequestServerTimeStatusReceived, 0, BonusStateReady},
             Case{vantorel::RequestServerTimeStatusReceived, 1, BonusStateCountdown},
             Case{vantorel::RequestServerTimeStatusReceived, 7200, BonusStateCountdown},
         })
        EXPECT_EQ(hourlyBonusState(c.status, c.wait), c.expected) << c.status << " wait " << c.wait;
}

TEST(LobbyRules, CountdownShowsHoursMinutesSeconds) {
    char text[32];
    EXPECT_STREQ(formatCountdown(7200, text), "02:00:00");
    EXPECT_STREQ(formatCountdown(3661, text), "01:01:01");
    EXPECT_STREQ(formatCountdown(59, text), "00:00:59");
    EXPECT_STREQ(formatCountdown(-3, text), "00:00:00");
}

TEST(LobbyRules, RatingPromptComesEveryNthReturn) {
    // Period 3, never rated, from a count of 0: interstitial, interstitial, rate us, ...
    const ReturnAnswer expected[] = {ReturnAnswer::Interstitial, ReturnAnswer::Interstitial, ReturnAnswer::RateUs,
                                     ReturnAnswer::Interstitial, ReturnAnswer::Interstitial, ReturnAnswer::RateUs};
    for (int played = 0; played < 6; ++played)
        EXPECT_EQ(answerReturnFromMachine(played, false, 3), expected[played]) << played;
    // Rated already, or the count at its end: always the interstitial.
    EXPECT_EQ(answerReturnFromMachine(2, true, 3), ReturnAnswer::Interstitial);
    EXPECT_EQ(answerReturnFromMachine(INT_MAX, false, 1), ReturnAnswer::Interstitial);
}

TEST(LobbyRules, DamagedRatingPeriodCountsAsTheNewProfilesFive) {
    for (int period : {0, -4}) {
        EXPECT_EQ(answerReturnFromMachine(4, false, period), ReturnAnswer::RateUs) << period;
        EXPECT_EQ(answerReturnFromMachine(2, false, period), ReturnAnswer::Interstitial) << period;
    }
}

TEST(LobbyRules, MapRestsOnTheMachineWithinTheMapsEnds) {
    struct Case {
        float heroX, view, content, expected;
    };
    for (const Case& c : {Case{2000, 1280, 5000, 640 - 2000},  // in the middle
                          Case{300, 1280, 5000, 0},            // near the left end
                          Case{4900, 1280, 5000, 1280 - 5000},  // near the right end
                          Case{400, 1280, 1000, 0}})           // a map narrower than the window
        EXPECT_FLOAT_EQ(mapOffsetForMachine(c.heroX, c.view, c.content), c.expected) << c.heroX;
}

TEST(LobbyRules, MachineNodesStartLockedOpenDownloadOrComingSoon) {
    struct Case {
        int index, level, unlock;
        bool download, editor;
        CPEnterNodeType expected;
    };
    // Two playable machines; index 2 is the coming-soon entry.
    for (const Case& c : {Case{0, 1, 0, false, false, CPEnterNodeTypeOpen},
                          Case{1, 9, 10, false, false, CPEnterNodeTypeLocked},
                          Case{1, 10, 10, false, false, CPEnterNodeTypeOpen},
                          Case{1, 10, 10, true, false, CPEnterNodeTypeNeedDownload},
                          Case{1, 1, 10, true, true, CPEnterNodeTypeOpen},
                          // No reels or art behind it: coming soon even in editor mode.
                          Case{2, 99, 0, false, true, CPEnterNodeTypeComingSoon},
                          Case{2, 99, 0, false, false, CPEnterNodeTypeComingSoon}})
        EXPECT_EQ(CheckPointLayer::enterTypeFor(c.index, 2, c.level, c.unlock, c.download, c.editor), c.expected)
            << "machine " << c.index << " level " << c.level << (c.editor ? " editor" : "");
}

}  // namespace
