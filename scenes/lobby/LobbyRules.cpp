/*
 * Pure functions of their arguments, with no stored state, so the lobby's choices can be checked
 * without a scene.
 */
#include "scenes/lobby/LobbyRules.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace lobby_rules {

BonusState hourlyBonusState(vantorel::RequestServerTimeStatus status, long long wait) {
    // The device clock could be wound forward: without a server answer nothing is due.
    if (status != vantorel::RequestServerTimeStatusReceived) return BonusStateChecking;
    return wait < 1 ? BonusStateReady : BonusStateCountdown;
}

const char* formatCountdown(long long seconds, char (&buffer)[32]) {
    if (seconds < 0) seconds = 0;
    // Hours are not wrapped into days: 3725 gives "01:02:05" and 360000 gives "100:00:00".
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", seconds / 3600, (seconds % 3600) / 60, seconds % 60);
    return buffer;
}

ReturnAnswer answerReturnFromMachine(int playTimes, bool didRate, int showRatePlayTimes) {
    // Testing INT_MAX first keeps playTimes + 1 below from overflowing. With a period of 5, a
    // stored count of 4 or 9 asks for a rating.
    if (playTimes == INT_MAX || didRate) return ReturnAnswer::Interstitial;
    const int period = showRatePlayTimes > 0 ? showRatePlayTimes : kDefaultShowRatePlayTimes;
    return (playTimes + 1) % period == 0 ? ReturnAnswer::RateUs : ReturnAnswer::Interstitial;
}

float mapOffsetForMachine(float heroX, float viewWidth, float contentWidth) {
    const float wanted = viewWidth / 2 - heroX;
    // The cap at 0 keeps the clamp's bounds in order when the map is narrower than the view. For a
    // view of 2000 and a map of 9000, heroX 3000 gives -2000, while heroX 400 wants 600 and is
    // held at 0.
    const float lowest = std::min(0.0f, viewWidth - contentWidth);
    return std::clamp(wanted, lowest, 0.0f);
}

}  // namespace lobby_rules
