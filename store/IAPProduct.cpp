/*
 * Ties a store id to its catalogue setting, the host's price text and the details of one purchase.
 * Only the id and the purchase details are saved; price, reward and event id are read through the
 * setting, which is looked up when first needed. A product whose id is not in the catalogue
 * therefore still loads and answers with neutral values.
 */
#include "store/IAPProduct.h"

#include "engine/core/Ref.h"
#include "store/IAPConfig.h"

IAPPurchasedInfo* IAPPurchasedInfo::create(const std::string& transactionId) {
    auto* info = engine::autoreleased(new IAPPurchasedInfo);
    info->transactionId_ = transactionId;
    return info;
}

void IAPPurchasedInfo::encodeWithCoder(vantorel::VnCoder* coder) { coder->encodeStringForKey(transactionId_, "transactionId"); }

void IAPPurchasedInfo::initWithCoder(vantorel::VnCoder* coder) {
    engine::String* id = coder->decodeStringForKey("transactionId");
    // A missing key loads as an empty transaction id.
    transactionId_ = id ? id->getString() : std::string();
}

// Starting with an empty info object lets initWithCoder fill it in without creating one.
IAPProduct::IAPProduct() { engine::assignRetained(purchasedInfo_, IAPPurchasedInfo::create()); }

IAPProduct::~IAPProduct() {
    engine::releaseAndClear(cfg_);
    engine::releaseAndClear(purchasedInfo_);
}

IAPProduct* IAPProduct::create() { return engine::autoreleased(new IAPProduct); }

IAPProduct* IAPProduct::create(IAPProductCfg* cfg) {
    IAPProduct* product = create();
    if (cfg) {
        product->productId_ = cfg->getProductId();
        engine::assignRetained(product->cfg_, cfg);
    }
    return product;
}

void IAPProduct::encodeWithCoder(vantorel::VnCoder* coder) {
    coder->encodeStringForKey(productId_, "productId");
    coder->encodeObjectForKey(purchasedInfo_, "purchasedInfo");
}

void IAPProduct::initWithCoder(vantorel::VnCoder* coder) {
    engine::String* id = coder->decodeStringForKey("productId");
    productId_ = id ? id->getString() : std::string();
    // The old setting belonged to the previous id; dropping it makes getProductCfg look up the new
    // one.
    engine::releaseAndClear(cfg_);
    if (vantorel::VnCoder* info = coder->decodeObjectForKey("purchasedInfo")) purchasedInfo_->initWithCoder(info);
}

std::string IAPProduct::getPurchaseTransactionId() const {
    return purchasedInfo_ ? purchasedInfo_->getTransactionId() : std::string();
}

IAPProductCfg* IAPProduct::getProductCfg() {
    // A failed lookup leaves cfg_ null, so the next call tries again. A found setting is retained
    // and stays valid even after the catalogue is purged.
    if (!cfg_) engine::assignRetained(cfg_, IAPConfig::sharedIAPConfig()->getProductCfg(productId_));
    return cfg_;
}

void IAPProduct::setLocalizedPrice(const std::string& text) {
    const std::string zeros = ".00";
    // Drops a trailing .00, so $5.00 shows as $5 while $4.99 stays whole. The length check comes
    // first because the unsigned subtraction would wrap round for texts shorter than three
    // characters.
    if (text.size() >= zeros.size() && text.compare(text.size() - zeros.size(), zeros.size(), zeros) == 0)
        localizedPrice_ = text.substr(0, text.size() - zeros.size());
    else
        localizedPrice_ = text;
}

std::string IAPProduct::getPrice() {
    // The host's price wins; before it arrives, the catalogue's dollar price stands in.
    if (!localizedPrice_.empty()) return localizedPrice_;
    IAPProductCfg* cfg = getProductCfg();
    return cfg ? cfg->getPriceString(kIAPPriceLocaleUSD) : "$0.00";
}

int IAPProduct::getRewardNumber() {
    IAPProductCfg* cfg = getProductCfg();
    return cfg ? cfg->getRewardNumber() : 0;
}

std::string IAPProduct::getUmengEventId() {
    IAPProductCfg* cfg = getProductCfg();
    return cfg ? cfg->getUmengEventId() : std::string();
}

bool IAPProduct::getIsConsumable() {
    IAPProductCfg* cfg = getProductCfg();
    return cfg && cfg->getIsConsumeable();
}

void IAPProduct::setPurchasedInfo(IAPPurchasedInfo* info) { engine::assignRetained(purchasedInfo_, info); }
