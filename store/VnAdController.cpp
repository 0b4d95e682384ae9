/*
 * Joins the host's ad callbacks to the game. Once installHostHandlers has filled the bridge's
 * handler table, the host can report the banner's geometry, ask for the interstitial priority and
 * announce the banner coming and going, which is passed on as engine notifications. The visible
 * height and the priority live in file-level variables that the static methods share.
 */
#include "store/VnAdController.h"

#include "config/AppSetting.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/ViewInfo.h"
#include "kit/VnHostCallbacks.h"
#include "kit/VnThirdPartyLib.h"
#include "model/data/DataSource.h"

namespace vantorel {

namespace {
VnInterstitialAdPriority g_priority = 0;
float g_bannerHeight = 0.0f;  // view units
}  // namespace

void VnAdController::installHostHandlers() {
    auto& h = hostCallbackHandlers();
    h.setBannerAdHeightInternal = [](float y, float height) { setBannerAdHeightInternal(y, height); };
    h.postWillShowBannerAdNotification = [] { postWillShowBannerAdNotification(); };
    h.postWillDismissBannerAdNotification = [] { postWillDismissBannerAdNotification(); };
    h.getInterstitialPriority = [] { return interstitialAdPriority(); };
}

// The game's own two refusals come first, so the ad library is not even called when one of them
// applies.
bool VnAdController::showInterstitialAd() {
    if (AppSetting::currentAppSetting()->getIsEditerModeOn()) return false;
    if (DataSource::sharedDataSource()->getAppInfo()->getDidRemoveAd()) return false;
    return VnThirdPartyLib::showInterstitialAd();
}

bool VnAdController::isDisplayingBannerAd() { return VnThirdPartyLib::isDisplayingBannerAd(); }

// The stored height keeps its last value after a banner goes, so the display check is what turns
// the answer into 0.
float VnAdController::getBannerAdHeight() { return isDisplayingBannerAd() ? g_bannerHeight : 0.0f; }

float VnAdController::storedBannerAdHeight() { return g_bannerHeight; }

VnInterstitialAdPriority VnAdController::interstitialAdPriority() { return g_priority; }

void VnAdController::setInterstitialAdPriority(VnInterstitialAdPriority priority) { g_priority = priority; }

void VnAdController::setBannerAdHeightInternal(float y, float height) {
    engine::ViewInfo* view = engine::ViewInfo::getInstance();
    engine::Rect viewport = view->getViewportRect();
    float oy = viewport.origin.y;
    float vh = viewport.size.height;
    float scale = view->getScale();
    // A zero scale skips the conversion, which avoids a division by zero and leaves the pixel
    // values as they are.
    if (scale != 0.0f) {
        y /= scale;
        height /= scale;
        oy /= scale;
        vh /= scale;
    }
    float visible;
    // A banner that sticks out past one edge counts only with the part inside: in a viewport from
    // 0 to 600, one 90 high at y -20 gives 90 - 20 = 70, and at y 560 it gives 600 - 560 = 40.
    if (y < oy)
        visible = height - (oy - y);
    else if (y + height > oy + vh)
        visible = oy + vh - y;
    else
        visible = height;
    // A banner wholly outside comes out negative, for example 90 - 100 = -10, and is stored as 0.
    g_bannerHeight = visible > 0.0f ? visible : 0.0f;
}

void VnAdController::postWillShowBannerAdNotification() {
    engine::NotificationCenter::getInstance()->postNotification(kNotificationWillShowBannerAd);
}

void VnAdController::postWillDismissBannerAdNotification() {
    engine::NotificationCenter::getInstance()->postNotification(kNotificationWillDismissBannerAd);
}

}  // namespace vantorel
