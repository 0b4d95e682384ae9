/*
 * Passes the game's ad, billing and event requests to the host bridge, one bridge call per
 * request. The two flags are the state held here; the other requests are sent every time they are
 * made.
 */
#include "kit/VnThirdPartyLib.h"

#include "kit/VnHostMethods.h"

namespace vantorel {

namespace {
bool gInterstitialInitialised = false;
bool gIAPInitialised = false;
}  // namespace

void VnThirdPartyLib::initInstersitialAd() {
    if (gInterstitialInitialised) return;
    // Set before the call, so a host that calls back into this method cannot start it twice; a
    // call that fails is not repeated either.
    gInterstitialInitialised = true;
    VnHostBridge::call(hostmethod::kInitInterstitalAd);
}

void VnThirdPartyLib::initIAP() {
    if (gIAPInitialised) return;
    gIAPInitialised = true;
    VnHostBridge::call(hostmethod::kInitIAP);
}

bool VnThirdPartyLib::showInterstitialAd() { return VnHostBridge::call(hostmethod::kShowInterstitialAd).boolValue; }

bool VnThirdPartyLib::isDisplayingBannerAd() {
    return VnHostBridge::call(hostmethod::kIsDisplayingBannerAd).boolValue;
}

void VnThirdPartyLib::requestLocalizedPrice(const std::vector<std::string>& productIds) {
    VnHostBridge::call(hostmethod::kRequestLocalizedPrice, {productIds});
}

void VnThirdPartyLib::purchaseProduct(const char* productId) {
    VnHostBridge::call(hostmethod::kPurchaseProduct, {hostText(productId)});
}

void VnThirdPartyLib::umengReportEvent(const char* eventId) {
    VnHostBridge::call(hostmethod::kUmengReportEvent, {hostText(eventId)});
}

}  // namespace vantorel
