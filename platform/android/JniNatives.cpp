// What the phone's host shell sees of the game: JNI_OnLoad, which makes the JNI host the game's
// host as soon as the shell loads the library, and the native methods its two helper classes
// declare, each forwarding to the game's exported callback of the same name (the handlers the
// game registered at start-up answer it). The shell calls them on the drawing thread.
//
// Java strings arrive as UTF-16 and are passed on as UTF-8; a null string reads as "". No native
// returns with a Java exception pending.

#include <jni.h>

#include <string>
#include <vector>

#include "kit/VnHostBridge.h"
#include "kit/VnHostCallbacks.h"
#include "platform/android/JniHost.h"
#include "platform/android/JniSupport.h"

using slots::android::clearPendingException;
using slots::android::newJavaString;
using slots::android::textFromJava;
using slots::android::textsFromJava;

namespace {

slots::android::JniHost* gHost = nullptr;  // made once, kept for the process
vantorel::VnHostBridge* gPreviousHost = nullptr;

// A text the game answers with, as a new Java string (null as "").
jstring answer(JNIEnv* env, const char* text) { return newJavaString(env, text ? text : ""); }

std::vector<const char*> cTexts(const std::vector<std::string>& texts) {
    std::vector<const char*> out;
    out.reserve(texts.size());
    for (const std::string& t : texts) out.push_back(t.c_str());
    return out;
}

}  // namespace

#define VN_JNI_HELPER(name) Java_com_vantorel_slot_slotmachines_VnJniHelper_##name
#define VN_JNI_UMENG_HELPER(name) Java_com_vantorel_slot_slotmachines_VnJniUmengHelper_##name

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    void* env = nullptr;
    if (vm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    if (!gHost) gHost = new slots::android::JniHost(vm);
    if (vantorel::VnHostBridge::installed() != gHost) gPreviousHost = vantorel::VnHostBridge::install(gHost);
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL JNI_OnUnload(JavaVM*, void*) {
    if (vantorel::VnHostBridge::installed() == gHost) vantorel::VnHostBridge::install(gPreviousHost);
}

// Localisation and ads.

JNIEXPORT jstring JNICALL VN_JNI_HELPER(getCurrentLanguage)(JNIEnv* env, jclass) {
    return answer(env, ::getCurrentLanguage());
}

JNIEXPORT jstring JNICALL VN_JNI_HELPER(getDefaultAdmobBannerID)(JNIEnv* env, jclass) {
    return answer(env, ::getDefaultAdmobBannerID());
}

JNIEXPORT jstring JNICALL VN_JNI_HELPER(getDefaultAdmobInterstitialID)(JNIEnv* env, jclass) {
    return answer(env, ::getDefaultAdmobInterstitialID());
}

JNIEXPORT void JNICALL VN_JNI_HELPER(setBannerAdHeightInternal)(JNIEnv*, jclass, jfloat y, jfloat height) {
    ::setBannerAdHeightInternal(y, height);
}

JNIEXPORT void JNICALL VN_JNI_HELPER(postWillShowBannerAdNotification)(JNIEnv*, jclass) {
    ::postWillShowBannerAdNotification();
}

JNIEXPORT void JNICALL VN_JNI_HELPER(postWillDismissBannerAdNotification)(JNIEnv*, jclass) {
    ::postWillDismissBannerAdNotification();
}

JNIEXPORT jint JNICALL VN_JNI_HELPER(getInterstitialPriority)(JNIEnv*, jclass) { return ::getInterstitialPriority(); }

// Rating.

JNIEXPORT void JNICALL VN_JNI_HELPER(didPressRateLaterButton)(JNIEnv*, jclass) { ::didPressRateLaterButton(); }

JNIEXPORT void JNICALL VN_JNI_HELPER(didPressRateButton)(JNIEnv*, jclass) { ::didPressRateButton(); }

// Billing.

JNIEXPORT jboolean JNICALL VN_JNI_HELPER(isIAPUseSystemUI)(JNIEnv*, jclass) {
    return ::isIAPUseSystemUI() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL VN_JNI_HELPER(isConsumableProduct)(JNIEnv* env, jclass, jstring productId) {
    return ::isConsumableProduct(textFromJava(env, productId).c_str()) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL VN_JNI_HELPER(didUpdateAllLocalizedPrice)(JNIEnv* env, jclass, jobjectArray productIds,
                                                                 jobjectArray prices) {
    std::vector<std::string> ids = textsFromJava(env, productIds);
    std::vector<std::string> texts = textsFromJava(env, prices);
    std::vector<const char*> idTexts = cTexts(ids), priceTexts = cTexts(texts);
    ::didUpdateAllLocalizedPrice(idTexts.data(), static_cast<int>(idTexts.size()), priceTexts.data(),
                                 static_cast<int>(priceTexts.size()));
}

JNIEXPORT void JNICALL VN_JNI_HELPER(updateAllLocalizedPriceFailed)(JNIEnv* env, jclass, jstring message) {
    ::updateAllLocalizedPriceFailed(textFromJava(env, message).c_str());
}

JNIEXPORT void JNICALL VN_JNI_HELPER(purchaseProductFailed)(JNIEnv* env, jclass, jstring productId, jstring message,
                                                            jint code) {
    ::purchaseProductFailed(textFromJava(env, productId).c_str(), textFromJava(env, message).c_str(), code);
}

JNIEXPORT void JNICALL VN_JNI_HELPER(didPurchaseProduct)(JNIEnv* env, jclass, jstring productId,
                                                         jstring transactionId) {
    ::didPurchaseProduct(textFromJava(env, productId).c_str(), textFromJava(env, transactionId).c_str());
}

JNIEXPORT void JNICALL VN_JNI_HELPER(didSaveImageToAlbum)(JNIEnv*, jclass, jboolean saved) {
    ::didSaveImageToAlbum(saved == JNI_TRUE);
}

// Constant names the analytics service asks for.

#define VN_JNI_CONSTANT_NAME(name) \
    JNIEXPORT jstring JNICALL VN_JNI_UMENG_HELPER(name)(JNIEnv* env, jclass) { return answer(env, ::name()); }

VN_JNI_CONSTANT_NAME(getLevelEventName)
VN_JNI_CONSTANT_NAME(getLevelStarEventKey)
VN_JNI_CONSTANT_NAME(getLevelFailedKey)
VN_JNI_CONSTANT_NAME(getPayEventName)
VN_JNI_CONSTANT_NAME(getPayCoinsEventKey)
VN_JNI_CONSTANT_NAME(getPayItemsEventKey)
VN_JNI_CONSTANT_NAME(getPropEventName)
VN_JNI_CONSTANT_NAME(getPropBuyEventKey)
VN_JNI_CONSTANT_NAME(getPropUseEventKey)
VN_JNI_CONSTANT_NAME(getBonusEventName)
VN_JNI_CONSTANT_NAME(getBonusCoinsEventKey)
VN_JNI_CONSTANT_NAME(getBonusItemsEventKey)

}  // extern "C"
