#pragma once
// The store's dealings with the host's billing service: the product list, price requests,
// purchases, and turning each completed store transaction into coins or gems exactly once.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Ref.h"
#include "store/IAPProduct.h"

inline constexpr const char* kNotificationDidUpdateAllLocalizedPrice = "kNotificationDidUpdateAllLocalizedPrice";
inline constexpr const char* kNotificationUpdateAllLocalizedPriceFailed = "kNotificationUpdateAllLocalizedPriceFailed";
inline constexpr const char* kNotificationDidPurchaseProduct = "kNotificationDidPurchaseProduct";
inline constexpr const char* kNotificationPurchaseProductFailed = "kNotificationPurchaseProductFailed";
inline constexpr const char* kIAPUserInfoKeyProduct = "kIAPUserInfoKeyProduct";
inline constexpr const char* kIAPUserInfoKeyErrorMsg = "kIAPUserInfoKeyErrorMsg";
inline constexpr const char* kIAPUserInfoKeyErrorCode = "kIAPUserInfoKeyErrorCode";

// Failure codes the game itself reports (the host reports its own).
inline constexpr int kIAPErrorInvalidProduct = 2;
inline constexpr int kIAPErrorMissingTransaction = 3;

class IAPHelper : public engine::Ref {
public:
    static IAPHelper* sharedIAPHelper();
    // Drops the helper (tests); the host handlers stay registered and make a new one on use.
    static void purgeSharedIAPHelper();
    // Registers the store's host callbacks and makes the save data load purchase records as
    // products. Call once at start, before the save data is first used.
    static void installHostHandlers();
    ~IAPHelper() override;

    [[nodiscard]] engine::Array* getAllProducts() const { return products_; }
    // By store id; null when unknown.
    [[nodiscard]] IAPProduct* getProduct(const std::string& productId) const;
    // By catalogue key name ("Coins_3"); null when unknown.
    [[nodiscard]] IAPProduct* getProductByIndex(const std::string& keyName) const;
    [[nodiscard]] IAPProduct* getCoinProduct(const std::string& keyName) const { return getProductByIndex(keyName); }
    [[nodiscard]] IAPProduct* getGemProduct(const std::string& keyName) const { return getProductByIndex(keyName); }

    // Asks the host for every product's price, unless a request is out.
    void requestAllLocalizedPrice();
    // Asks the host to buy; without a usable product it fails at once.
    void purchaseProduct(IAPProduct* product);

    [[nodiscard]] bool getUseSystemPurchaseUI() const { return useSystemUI_; }
    void setUseSystemPurchaseUI(bool on) { useSystemUI_ = on; }
    [[nodiscard]] bool isRequestingPrices() const { return requestingPrices_; }
    [[nodiscard]] bool isPricesUpdated() const { return pricesUpdated_; }
    void setPricesUpdated(bool updated) { pricesUpdated_ = updated; }

    // The host's answers.
    void onPricesUpdated(const std::vector<std::pair<std::string, std::string>>& prices);
    void onPricesFailed(const std::string& message);
    // A completed purchase: credited once per transaction id; an unknown product or an empty
    // transaction id credits nothing.
    void onPurchaseCompleted(const std::string& productId, const std::string& transactionId);
    void onPurchaseFailed(const std::string& productId, const std::string& message, int code);

private:
    IAPHelper();
    bool useSystemUI_ = true;
    bool requestingPrices_ = false;
    bool pricesUpdated_ = false;
    engine::Array* products_ = nullptr;         // retained
    engine::Dictionary* productsById_ = nullptr;  // retained, store id -> product
};

// What happens in the game when the host's answers arrive.
class IAPCallback {
public:
    static void didUpdateAllLocalizedPrice();
    static void updateAllLocalizedPriceFailed(engine::String* message);
    // Credits the product's reward, saves, notifies and reports the purchase.
    static void didPurchaseProduct(IAPProduct* product);
    static void purchaseProductFailed(IAPProduct* product, const char* message, int code);
};
