#pragma once
// The host shell's calls into the game. Each callback is an exported C function (the names the
// host binds to); behind each sits a handler that the part of the game owning the answer
// registers at start-up (localisation, ad control, app records, store). A callback whose handler
// is not registered yet does nothing and answers a neutral value.
//
// All callbacks arrive on the main thread; nothing here takes a lock.

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vantorel {

struct VnHostCallbackHandlers {
    std::function<std::string()> getCurrentLanguage;                       // localisation: language code
    std::function<void(float y, float height)> setBannerAdHeightInternal;  // ad control, screen pixels
    std::function<void()> postWillShowBannerAdNotification;                // ad control
    std::function<void()> postWillDismissBannerAdNotification;             // ad control
    std::function<int()> getInterstitialPriority;                          // ad control (0 when unset)
    std::function<void()> didPressRateLaterButton;                         // app records
    std::function<void()> didPressRateButton;                              // app records
    std::function<bool()> isIAPUseSystemUI;                                // store (true when unset)
    std::function<bool(const std::string& productId)> isConsumableProduct; // store (false when unset)
    // Pairs of store id and price text, already cut to the shorter of the host's two lists.
    std::function<void(const std::vector<std::pair<std::string, std::string>>& prices)> didUpdateAllLocalizedPrice;
    std::function<void(const std::string& message)> updateAllLocalizedPriceFailed;
    std::function<void(const std::string& productId, const std::string& message, int code)> purchaseProductFailed;
    std::function<void(const std::string& productId, const std::string& transactionId)> didPurchaseProduct;
    std::function<void(bool saved)> didSaveImageToAlbum;                   // nothing depends on it
};

// The process's handlers; register by assigning a member.
VnHostCallbackHandlers& hostCallbackHandlers();

}  // namespace vantorel

#define VN_HOST_EXPORT extern "C" __attribute__((visibility("default")))

// Texts handed to the host stay valid until the next call of the same callback. Null texts from
// the host read as "".
VN_HOST_EXPORT const char* getCurrentLanguage();
VN_HOST_EXPORT const char* getDefaultAdmobBannerID();
VN_HOST_EXPORT const char* getDefaultAdmobInterstitialID();
VN_HOST_EXPORT void setBannerAdHeightInternal(float y, float height);
VN_HOST_EXPORT void postWillShowBannerAdNotification();
VN_HOST_EXPORT void postWillDismissBannerAdNotification();
VN_HOST_EXPORT int getInterstitialPriority();
VN_HOST_EXPORT void didPressRateLaterButton();
VN_HOST_EXPORT void didPressRateButton();
VN_HOST_EXPORT bool isIAPUseSystemUI();
VN_HOST_EXPORT bool isConsumableProduct(const char* productId);
VN_HOST_EXPORT void didUpdateAllLocalizedPrice(const char* const* productIds, int idCount, const char* const* prices,
                                               int priceCount);
VN_HOST_EXPORT void updateAllLocalizedPriceFailed(const char* message);
VN_HOST_EXPORT void purchaseProductFailed(const char* productId, const char* message, int code);
VN_HOST_EXPORT void didPurchaseProduct(const char* productId, const char* transactionId);
VN_HOST_EXPORT void didSaveImageToAlbum(bool saved);

// Constant names the host's analytics service asks for.
VN_HOST_EXPORT const char* getLevelEventName();      // "Levels"
VN_HOST_EXPORT const char* getLevelStarEventKey();   // "LevelStars"
VN_HOST_EXPORT const char* getLevelFailedKey();      // "LevelFailed"
VN_HOST_EXPORT const char* getPayEventName();        // "Pay"
VN_HOST_EXPORT const char* getPayCoinsEventKey();    // "PayCoins"
VN_HOST_EXPORT const char* getPayItemsEventKey();    // "PayItems"
VN_HOST_EXPORT const char* getPropEventName();       // "Prop"
VN_HOST_EXPORT const char* getPropBuyEventKey();     // "BuyProp"
VN_HOST_EXPORT const char* getPropUseEventKey();     // "UseProp"
VN_HOST_EXPORT const char* getBonusEventName();      // "Bonus"
VN_HOST_EXPORT const char* getBonusCoinsEventKey();  // "BonusCoins"
VN_HOST_EXPORT const char* getBonusItemsEventKey();  // "BonusItems"
