#pragma once
// Every host method the game calls: Java class, method name and JNI signature. Hosts match calls
// against these (the desktop and recording hosts by name, a JNI host by looking them up).

#include "kit/VnHostBridge.h"

namespace vantorel::hostmethod {

inline constexpr const char* kJniHelperClass = "com/vantorel/slot/slotmachines/VnJniHelper";
inline constexpr const char* kJniUmengHelperClass = "com/vantorel/slot/slotmachines/VnJniUmengHelper";

// Ads and billing (VnThirdPartyLib, VnAdController, the store).
inline constexpr VnHostMethod kInitInterstitalAd{kJniHelperClass, "initInterstitalAd", "()V"};
inline constexpr VnHostMethod kInitIAP{kJniHelperClass, "initIAP", "()V"};
inline constexpr VnHostMethod kShowInterstitialAd{kJniHelperClass, "showInterstitialAd", "()Z"};
inline constexpr VnHostMethod kIsDisplayingBannerAd{kJniHelperClass, "isDisplayingBannerAd", "()Z"};
inline constexpr VnHostMethod kRequestLocalizedPrice{kJniHelperClass, "requestLocalizedPrice", "([Ljava/lang/String;)V"};
inline constexpr VnHostMethod kPurchaseProduct{kJniHelperClass, "purchaseProduct", "(Ljava/lang/String;)V"};
inline constexpr VnHostMethod kUmengReportEvent{kJniHelperClass, "umengReportEvent", "(Ljava/lang/String;)V"};

// App, dialogs and files (VnGameCommon).
inline constexpr VnHostMethod kGetAppVersion{kJniHelperClass, "getAppVersion", "()Ljava/lang/String;"};
inline constexpr VnHostMethod kGetAppName{kJniHelperClass, "getAppName", "()Ljava/lang/String;"};
inline constexpr VnHostMethod kIsTraditionalChineseLanguage{kJniHelperClass, "isTraditionalChineseLanguage", "()Z"};
inline constexpr VnHostMethod kOpenRateUrl{kJniHelperClass, "openRateUrl", "()V"};
inline constexpr VnHostMethod kOpenSupportMail{
    kJniHelperClass, "openSupportMail",
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"};
inline constexpr VnHostMethod kShowAlert{kJniHelperClass, "showAlert",
                                         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"};
inline constexpr VnHostMethod kGameExit{kJniHelperClass, "gameExit", "()V"};
inline constexpr VnHostMethod kIdleTimerDisabled{kJniHelperClass, "idleTimerDisabled", "(Z)V"};
inline constexpr VnHostMethod kKeyedArchiverCopyFile{kJniHelperClass, "keyedArchiverCopyFile",
                                                     "(Ljava/lang/String;Ljava/lang/String;)Z"};

// Analytics (VnUmengHelper): one method name, three signatures.
inline constexpr VnHostMethod kEvent{kJniUmengHelperClass, "event", "(Ljava/lang/String;)V"};
inline constexpr VnHostMethod kEventWithLabel{kJniUmengHelperClass, "event", "(Ljava/lang/String;Ljava/lang/String;)V"};
inline constexpr VnHostMethod kEventWithAttributes{kJniUmengHelperClass, "event",
                                                   "(Ljava/lang/String;[Ljava/lang/String;[Ljava/lang/String;)V"};

}  // namespace vantorel::hostmethod
