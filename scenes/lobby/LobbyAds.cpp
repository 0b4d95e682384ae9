/*
 * Passes the lobby's request for an interstitial to the ad control.
 */
#include "scenes/lobby/LobbyAds.h"

#include "store/VnAdController.h"

namespace lobby_ads {

bool showInterstitialAd() { return vantorel::VnAdController::showInterstitialAd(); }

}  // namespace lobby_ads
