#pragma once
// The game's calls to the host's ad and billing services.

#include <string>
#include <vector>

namespace vantorel {

class VnThirdPartyLib {
public:
    // Each sent once per process, when the splash hands over to the game.
    static void initInstersitialAd();
    static void initIAP();
    // true when the host showed one.
    static bool showInterstitialAd();
    static bool isDisplayingBannerAd();
    // The store ids of every product; the answer comes through the price callbacks.
    static void requestLocalizedPrice(const std::vector<std::string>& productIds);
    // The answer comes through didPurchaseProduct or purchaseProductFailed.
    static void purchaseProduct(const char* productId);
    // A bought product's analytics event id.
    static void umengReportEvent(const char* eventId);
};

}  // namespace vantorel
