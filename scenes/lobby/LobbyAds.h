#pragma once
// The interstitial the lobby may show on a return from a machine. Kept in its own file: the ad
// control's header and the scene layers' ad base both name the banner notifications, so they
// cannot share one source file.

namespace lobby_ads {

// Asks the ad control for an interstitial; false when none may show.
bool showInterstitialAd();

}  // namespace lobby_ads
