/*
 * Turns one catalogue dictionary into a product's settings and works out its price text and the
 * amount it credits. Ids, flags and counts are copied out once at creation, while the price and
 * reward dictionaries are retained and prices are read from theirs on each call. The credited
 * amount comes from the two count fields, not from the retained reward dictionary, so a later
 * setReward leaves it unchanged.
 */
#include "store/IAPProductCfg.h"

#include <cstdio>

#include "config/ConfigUtil.h"
#include "engine/core/Ref.h"
#include "kit/LogUtil.h"
#include "model/data/CoinMath.h"

IAPProductCfg::~IAPProductCfg() {
    engine::releaseAndClear(prices_);
    engine::releaseAndClear(reward_);
}

IAPProductCfg* IAPProductCfg::createWithDic(engine::Dictionary* entry, const std::string& keyName) {
    auto* cfg = engine::autoreleased(new IAPProductCfg);
    cfg->productId_ = stringAtPath(entry, "ProductID_iPhone", "")->getString();
    cfg->umengEventId_ = keyName;
    cfg->productType_ = intAtPath(entry, "ProductType", kIAPProductTypeNone);
    cfg->removeAds_ = boolAtPath(entry, "RemoveAds", false);
    cfg->hot_ = boolAtPath(entry, "Hot", false);
    cfg->bestValue_ = boolAtPath(entry, "BestValue", false);
    cfg->baseCount_ = intAtPath(entry, "Reward/RewardCount", 0);
    cfg->baseDiscount_ = intAtPath(entry, "Reward/RewardDiscount", 0);
    // A purchase that took coins or gems away: an edited list may say so, the store refuses it
    // (the product then credits nothing). A discount below -100 % is the same.
    if (cfg->baseCount_ < 0 || cfg->baseDiscount_ < -100) {
        LogUtil::error("GameConfig/IAPProductCfg.plist: %s: Reward/RewardCount %d, Reward/RewardDiscount %d refused (0 or more, "
                       "-100 or more)",
                       keyName.c_str(), cfg->baseCount_, cfg->baseDiscount_);
        // Both fields go to zero together, so a refused entry such as count 100 with discount -150
        // credits 0 x 100 / 100 = 0.
        cfg->baseCount_ = 0;
        cfg->baseDiscount_ = 0;
    }
    cfg->setPrices(dictionaryAtPath(entry, "Price", nullptr));
    cfg->setReward(dictionaryAtPath(entry, "Reward", nullptr));
    return cfg;
}

void IAPProductCfg::setPrices(engine::Dictionary* prices) { engine::assignRetained(prices_, prices); }

void IAPProductCfg::setReward(engine::Dictionary* reward) { engine::assignRetained(reward_, reward); }

float IAPProductCfg::getPrice(int locale) const {
    return floatAtPath(prices_, locale == kIAPPriceLocaleRMB ? "RMB" : "USD", 0.0f);
}

// Any locale other than RMB takes the dollar form, so 4.99 reads "$4.99"; the escaped bytes are
// the yen sign in UTF-8.
std::string IAPProductCfg::getPriceString(int locale) const {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, locale == kIAPPriceLocaleRMB ? "\xC2\xA5%.2f" : "$%.2f", getPrice(locale));
    return buffer;
}

// The product is formed in 64 bits so that a large base cannot overflow before the clamp: 500000
// at 100 % gives 500000 x 200 / 100 = 1000000.
int IAPProductCfg::getRewardNumber() const {
    // Whole numbers throughout: 29 coins at 0% stay 29 (a float 0.01 would make it 28).
    return coinmath::clamp(static_cast<long long>(baseCount_) * (static_cast<long long>(baseDiscount_) + 100) / 100);
}
