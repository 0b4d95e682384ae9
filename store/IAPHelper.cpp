/*
 * Carries requests from the game to the host's billing service and the host's answers back. An
 * answer enters through a registered handler, goes to the shared helper, which updates its
 * products and flags or checks the purchase, and then to IAPCallback, which credits the user where
 * due and posts a notification. The purchase records in the save data decide whether a completed
 * transaction still earns its reward.
 */
#include "store/IAPHelper.h"

#include <cmath>

#include "config/VnLocalizedString.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldReset.h"
#include "kit/LogUtil.h"
#include "kit/VnGameCommon.h"
#include "kit/VnHostCallbacks.h"
#include "kit/VnNumber.h"
#include "kit/VnThirdPartyLib.h"
#include "kit/VnUmengHelper.h"
#include "model/data/DataSource.h"
#include "store/IAPConfig.h"

namespace {

engine::SharedInstance<IAPHelper> g_iapHelper(engine::ResetStage::Store);

std::string localized(const char* key) {
    return vantorel::VnLocalizedString::sharedInstance()->getLocalizedString(key)->getString();
}

std::string withNumber(const char* prefix, long long n) { return prefix + std::to_string(n); }

}  // namespace

IAPHelper* IAPHelper::sharedIAPHelper() {
    return g_iapHelper.getOrMake([] { return new IAPHelper; });
}

void IAPHelper::purgeSharedIAPHelper() {
    g_iapHelper.release();
}

void IAPHelper::installHostHandlers() {
    // Loading a record reads just its id and purchase details; the catalogue setting is looked up
    // later, on first use. The product is autoreleased, so whoever receives it must retain it to
    // keep it.
    IAPInfo::setRecordDecoder([](vantorel::VnCoder* coder) -> IAPPurchaseRecord* {
        IAPProduct* product = IAPProduct::create();
        product->initWithCoder(coder);
        return product;
    });
    auto& h = vantorel::hostCallbackHandlers();
    // The handlers fetch the shared helper on each call instead of capturing it, because a
    // captured pointer would dangle after a purge.
    h.isIAPUseSystemUI = [] { return sharedIAPHelper()->getUseSystemPurchaseUI(); };
    h.isConsumableProduct = [](const std::string& id) {
        IAPProduct* product = sharedIAPHelper()->getProduct(id);
        return product && product->getIsConsumable();
    };
    h.didUpdateAllLocalizedPrice = [](const std::vector<std::pair<std::string, std::string>>& prices) {
        sharedIAPHelper()->onPricesUpdated(prices);
    };
    h.updateAllLocalizedPriceFailed = [](const std::string& message) { sharedIAPHelper()->onPricesFailed(message); };
    h.purchaseProductFailed = [](const std::string& id, const std::string& message, int code) {
        sharedIAPHelper()->onPurchaseFailed(id, message, code);
    };
    h.didPurchaseProduct = [](const std::string& id, const std::string& transaction) {
        sharedIAPHelper()->onPurchaseCompleted(id, transaction);
    };
}

IAPHelper::IAPHelper() {
    engine::assignRetained(products_, engine::Array::create());
    engine::assignRetained(productsById_, engine::Dictionary::create());
    for (engine::Ref* item : *IAPConfig::sharedIAPConfig()->getAllProductCfgs()) {
        auto* cfg = static_cast<IAPProductCfg*>(item);
        IAPProduct* product = IAPProduct::create(cfg);
        products_->addObject(product);
        // A product without a store id stays in the list and can be found by key name, but not by
        // id.
        if (!cfg->getProductId().empty()) productsById_->setObject(product, cfg->getProductId());
    }
}

IAPHelper::~IAPHelper() {
    engine::releaseAndClear(products_);
    engine::releaseAndClear(productsById_);
}

IAPProduct* IAPHelper::getProduct(const std::string& productId) const {
    return productId.empty() ? nullptr : dynamic_cast<IAPProduct*>(productsById_->objectForKey(productId));
}

IAPProduct* IAPHelper::getProductByIndex(const std::string& keyName) const {
    for (engine::Ref* item : *products_) {
        auto* product = static_cast<IAPProduct*>(item);
        if (product->getUmengEventId() == keyName) return product;
    }
    return nullptr;
}

void IAPHelper::requestAllLocalizedPrice() {
    if (requestingPrices_) return;
    // Set before the host is called, so that an answer arriving during the call can clear it.
    // Until one of the two price answers comes, further requests are dropped.
    requestingPrices_ = true;
    std::vector<std::string> ids;
    for (engine::Ref* item : *products_) ids.push_back(static_cast<IAPProduct*>(item)->getProductId());
    vantorel::VnThirdPartyLib::requestLocalizedPrice(ids);
}

void IAPHelper::purchaseProduct(IAPProduct* product) {
    // An unusable product, null included, is reported through the same notification as a failure
    // from the host, and the host is never asked.
    if (!product || !product->getProductCfg() || product->getProductId().empty()) {
        IAPCallback::purchaseProductFailed(product, localized("InvalidProduct").c_str(), kIAPErrorInvalidProduct);
        return;
    }
    vantorel::VnThirdPartyLib::purchaseProduct(product->getProductId().c_str());
}

void IAPHelper::onPricesUpdated(const std::vector<std::pair<std::string, std::string>>& prices) {
    // Ids that match no product are ignored, and products absent from the answer keep the price
    // text they had.
    for (const auto& [id, price] : prices)
        if (IAPProduct* product = getProduct(id)) product->setLocalizedPrice(price);
    // Both flags change before the notification goes out, so an observer can start a new request
    // straight away.
    requestingPrices_ = false;
    pricesUpdated_ = true;
    IAPCallback::didUpdateAllLocalizedPrice();
}

void IAPHelper::onPricesFailed(const std::string& message) {
    requestingPrices_ = false;
    // An empty message is sent as a null object, so observers must allow for one.
    IAPCallback::updateAllLocalizedPriceFailed(message.empty() ? nullptr : engine::String::create(message));
}

void IAPHelper::onPurchaseCompleted(const std::string& productId, const std::string& transactionId) {
    IAPProductCfg* cfg = IAPConfig::sharedIAPConfig()->getProductCfg(productId);
    if (!cfg) {
        LogUtil::warn("purchase of unknown product '%s' credits nothing", productId.c_str());
        return;
    }
    // A fresh product is made for each purchase because it becomes the stored record with its own
    // transaction id. Putting that id on the shared list's product would let the next purchase
    // overwrite it.
    IAPProduct* product = IAPProduct::create(cfg);
    product->setPurchasedInfo(IAPPurchasedInfo::create(transactionId));
    // Without a transaction id nothing could ever recognise a repeat of this report.
    if (transactionId.empty()) {
        IAPCallback::purchaseProductFailed(product, "Missing transaction id", kIAPErrorMissingTransaction);
        return;
    }
    IAPInfo* records = DataSource::sharedDataSource()->getIAPInfo();
    // A repeated report ends here silently: no credit, no notification and no alert.
    if (records->isAlreadyGivenReward(product)) return;
    // The record is added before the reward is given, so a repeat arriving while the steps below
    // run already finds it.
    records->addPurchasedProduct(product);
    vantorel::VnThirdPartyLib::umengReportEvent(product->getUmengEventId().c_str());
    IAPCallback::didPurchaseProduct(product);
    if (useSystemUI_)
        vantorel::VnGameCommon::showAlert(localized("Congratulations").c_str(), localized("PurchasedSuccessfully").c_str(),
                                          localized("OK").c_str());
}

void IAPHelper::onPurchaseFailed(const std::string& productId, const std::string& message, int code) {
    // An id that matches no product gives null here; the failure is still announced, just without
    // a product.
    IAPCallback::purchaseProductFailed(getProduct(productId), message.c_str(), code);
}

void IAPCallback::didUpdateAllLocalizedPrice() {
    engine::NotificationCenter::getInstance()->postNotification(kNotificationDidUpdateAllLocalizedPrice);
}

void IAPCallback::updateAllLocalizedPriceFailed(engine::String* message) {
    engine::NotificationCenter::getInstance()->postNotification(kNotificationUpdateAllLocalizedPriceFailed, message);
}

void IAPCallback::didPurchaseProduct(IAPProduct* product) {
    GameUser* user = DataSource::sharedDataSource()->getGameUser();
    IAPProductCfg* cfg = product->getProductCfg();
    int type = cfg ? cfg->getProductType() : kIAPProductTypeNone;
    // Credit, save, then notify: observers already see the new balance, and it has been handed to
    // the save by then. Without a setting the reward is 0 and the type is none.
    user->chargeProduct(product->getRewardNumber(), type);
    DataSource::saveDataSource();
    engine::NotificationCenter::getInstance()->postNotification(kNotificationDidPurchaseProduct, product);
    std::string eventId = product->getUmengEventId();
    // An event id can only come from a setting, so past this line cfg is not null and may be used
    // for the price.
    if (eventId.empty()) return;
    // Rounded up to whole dollars: a price of 4.99 with event id Coins_3 is reported as
    // Coins_3_$5.
    int dollars = static_cast<int>(std::ceil(cfg->getPrice(kIAPPriceLocaleUSD)));
    vantorel::VnEventAttributes attributes{
        {"ProductType", type == kIAPProductTypeCoins ? "BuyCoins" : (type == kIAPProductTypeGems ? "BuyGems" : "")},
        {"Level", withNumber("Level_", user->getLevel())},
        {"ProductID", eventId + "_$" + std::to_string(dollars)}};
    vantorel::VnUmengHelper::event("BuyProduct", attributes);
    if (type == kIAPProductTypeCoins) {
        // Counted before reporting, so a user's first coin purchase is sent as 1. This second
        // event repeats the three attributes above and adds the count; gems work the same way.
        user->setPayCoinsCount(user->getPayCoinsCount() + 1);
        attributes.emplace_back("PayCoinsCount", std::to_string(user->getPayCoinsCount()));
        vantorel::VnUmengHelper::event("Pay_Coins", attributes);
    } else if (type == kIAPProductTypeGems) {
        user->setPayGemsCount(user->getPayGemsCount() + 1);
        attributes.emplace_back("PayGemsCount", std::to_string(user->getPayGemsCount()));
        vantorel::VnUmengHelper::event("Pay_Gems", attributes);
    }
}

void IAPCallback::purchaseProductFailed(IAPProduct* product, const char* message, int code) {
    auto* info = engine::Dictionary::create();
    // The product and message keys are present only when there is something to put in them, while
    // the code is always there. Observers must check before using the first two.
    if (product) info->setObject(product, kIAPUserInfoKeyProduct);
    if (message && *message) info->setObject(engine::String::create(message), kIAPUserInfoKeyErrorMsg);
    info->setObject(vantorel::VnNumber::create(code), kIAPUserInfoKeyErrorCode);
    engine::NotificationCenter::getInstance()->postNotification(kNotificationPurchaseProductFailed, info);
}
