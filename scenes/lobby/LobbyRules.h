#pragma once
// The lobby's decisions, apart from its pictures: what the hourly button shows, what a return
// from a machine is answered with, and where the map rests when it scrolls to a machine.

#include "kit/DateUtil.h"

// The hourly free-coins button's states.
enum BonusState : int {
    BonusStateIdle = 0,       // disabled, nothing shown
    BonusStateChecking = 1,   // disabled, "checking" shown, recomputed 2 s later
    BonusStateCountdown = 3,  // disabled, the countdown shown
    BonusStateReady = 4,      // enabled, "collect" shown, coin bursts every 5 s
};

namespace lobby_rules {

// The play count modulo this gives the rating prompt; a stored value of 0 or less (a damaged
// save) counts as a new profile's 5.
inline constexpr int kDefaultShowRatePlayTimes = 5;

// The hourly button's state: checking while the trusted time is not known (no server answer),
// else ready when `wait` (seconds until the bonus, GameUser::getHourlyBonusWait) is below 1,
// else counting down.
BonusState hourlyBonusState(vantorel::RequestServerTimeStatus status, long long wait);

// "%02d:%02d:%02d" of hours, minutes and seconds; negative waits show "00:00:00".
const char* formatCountdown(long long seconds, char (&buffer)[32]);

// What a return from a machine shows.
enum class ReturnAnswer { Interstitial, RateUs };
// `playTimes` is the stored count before this return (it becomes playTimes + 1 unless it is at
// the largest int), `showRatePlayTimes` the prompt period.
ReturnAnswer answerReturnFromMachine(int playTimes, bool didRate, int showRatePlayTimes);

// The map container's x that puts `heroX` (a machine's x on the map) at the window's middle,
// kept where the scroll layer would rest: between viewWidth - contentWidth and 0.
float mapOffsetForMachine(float heroX, float viewWidth, float contentWidth);

}  // namespace lobby_rules
