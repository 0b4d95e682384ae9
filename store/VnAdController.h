#pragma once
// The game's side of the host's ads: whether an interstitial may show, the banner's visible
// height, and the host's banner events as engine notifications.

namespace vantorel {

inline constexpr const char* kNotificationWillShowBannerAd = "kNotificationWillShowBannerAd";
inline constexpr const char* kNotificationWillDismissBannerAd = "kNotificationWillDismissBannerAd";

using VnInterstitialAdPriority = int;

class VnAdController {
public:
    // Registers the ad callbacks of the host bridge; call once at start.
    static void installHostHandlers();
    // Never in editor mode or once ads are removed; otherwise the host's answer.
    static bool showInterstitialAd();
    static bool isDisplayingBannerAd();
    // The banner's visible height in view units while one is displayed, else 0.
    static float getBannerAdHeight();
    static VnInterstitialAdPriority interstitialAdPriority();
    static void setInterstitialAdPriority(VnInterstitialAdPriority priority);
    // From the host: the banner's origin y and height in screen pixels.
    static void setBannerAdHeightInternal(float y, float height);
    static void postWillShowBannerAdNotification();
    static void postWillDismissBannerAdNotification();
    // The stored height, whether or not a banner shows (tests).
    static float storedBannerAdHeight();
};

}  // namespace vantorel
