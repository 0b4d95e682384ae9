/*
 * Receives the host's C calls and passes them on to the std::function handlers in one process-wide
 * table. Callbacks with a handler look it up at call time, so a handler assigned late takes effect
 * from the next call. Incoming C texts are copied into std::string before a handler sees them,
 * while the ad ids and analytics names are answered directly without the table.
 */
#include "kit/VnHostCallbacks.h"

#include "BuildSettings.h"

namespace vantorel {

VnHostCallbackHandlers& hostCallbackHandlers() {
    // A function-local static is built on first use, so code that registers a handler during
    // static initialisation finds the table ready.
    static VnHostCallbackHandlers handlers;
    return handlers;
}

}  // namespace vantorel

namespace {
// Building a std::string from a null pointer is undefined behaviour, so texts from the host go
// through here first.
std::string text(const char* s) { return s ? s : ""; }
vantorel::VnHostCallbackHandlers& handlers() { return vantorel::hostCallbackHandlers(); }
}  // namespace

const char* getCurrentLanguage() {
    static std::string answer;  // kept until the next call, as the host copies it at once
    // An unset handler empties the kept text, so the host gets "" and never a null pointer.
    answer = handlers().getCurrentLanguage ? handlers().getCurrentLanguage() : std::string();
    return answer.c_str();
}

const char* getDefaultAdmobBannerID() { return buildsettings::kAdmobBannerId; }

const char* getDefaultAdmobInterstitialID() { return buildsettings::kAdmobInterstitialId; }

void setBannerAdHeightInternal(float y, float height) {
    // Calling an empty std::function throws std::bad_function_call, hence the test before each
    // handler call here.
    if (handlers().setBannerAdHeightInternal) handlers().setBannerAdHeightInternal(y, height);
}

void postWillShowBannerAdNotification() {
    if (handlers().postWillShowBannerAdNotification) handlers().postWillShowBannerAdNotification();
}

void postWillDismissBannerAdNotification() {
    if (handlers().postWillDismissBannerAdNotification) handlers().postWillDismissBannerAdNotification();
}

int getInterstitialPriority() { return handlers().getInterstitialPriority ? handlers().getInterstitialPriority() : 0; }

void didPressRateLaterButton() {
    if (handlers().didPressRateLaterButton) handlers().didPressRateLaterButton();
}

void didPressRateButton() {
    if (handlers().didPressRateButton) handlers().didPressRateButton();
}

bool isIAPUseSystemUI() { return handlers().isIAPUseSystemUI ? handlers().isIAPUseSystemUI() : true; }

bool isConsumableProduct(const char* productId) {
    return handlers().isConsumableProduct ? handlers().isConsumableProduct(text(productId)) : false;
}

void didUpdateAllLocalizedPrice(const char* const* productIds, int idCount, const char* const* prices, int priceCount) {
    std::vector<std::pair<std::string, std::string>> pairs;
    // With 3 ids and 2 prices n is 2 and the third id is dropped. A zero or negative count, or a
    // null list, leaves no pairs, yet a registered handler is still called with the empty list.
    int n = idCount < priceCount ? idCount : priceCount;
    if (!productIds || !prices) n = 0;
    for (int i = 0; i < n; ++i) pairs.emplace_back(text(productIds[i]), text(prices[i]));
    if (handlers().didUpdateAllLocalizedPrice) handlers().didUpdateAllLocalizedPrice(pairs);
}

void updateAllLocalizedPriceFailed(const char* message) {
    if (handlers().updateAllLocalizedPriceFailed) handlers().updateAllLocalizedPriceFailed(text(message));
}

void purchaseProductFailed(const char* productId, const char* message, int code) {
    if (handlers().purchaseProductFailed) handlers().purchaseProductFailed(text(productId), text(message), code);
}

void didPurchaseProduct(const char* productId, const char* transactionId) {
    if (handlers().didPurchaseProduct) handlers().didPurchaseProduct(text(productId), text(transactionId));
}

void didSaveImageToAlbum(bool saved) {
    if (handlers().didSaveImageToAlbum) handlers().didSaveImageToAlbum(saved);
}

const char* getLevelEventName() { return "Levels"; }
const char* getLevelStarEventKey() { return "LevelStars"; }
const char* getLevelFailedKey() { return "LevelFailed"; }
const char* getPayEventName() { return "Pay"; }
const char* getPayCoinsEventKey() { return "PayCoins"; }
const char* getPayItemsEventKey() { return "PayItems"; }
const char* getPropEventName() { return "Prop"; }
const char* getPropBuyEventKey() { return "BuyProp"; }
const char* getPropUseEventKey() { return "UseProp"; }
const char* getBonusEventName() { return "Bonus"; }
const char* getBonusCoinsEventKey() { return "BonusCoins"; }
const char* getBonusItemsEventKey() { return "BonusItems"; }
