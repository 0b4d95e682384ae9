#pragma once
// One product of the store catalogue: its store id, what it credits and how it is shown.

#include <string>

#include "engine/core/Dictionary.h"
#include "engine/core/Ref.h"
#include "model/data/GameUser.h"

// Which price text of a product to show.
enum IAPPriceLocale {
    kIAPPriceLocaleRMB = 0,
    kIAPPriceLocaleUSD = 1,
};

class IAPProductCfg : public engine::Ref {
public:
    // From one catalogue entry; keyName ("Coins_1") doubles as the analytics event id.
    static IAPProductCfg* createWithDic(engine::Dictionary* entry, const std::string& keyName);
    ~IAPProductCfg() override;

    [[nodiscard]] virtual const std::string& getProductId() const { return productId_; }
    virtual void setProductId(const std::string& id) { productId_ = id; }
    [[nodiscard]] virtual const std::string& getUmengEventId() const { return umengEventId_; }
    virtual void setUmengEventId(const std::string& id) { umengEventId_ = id; }
    [[nodiscard]] virtual bool getIsConsumeable() const { return consumable_; }
    virtual void setIsConsumeable(bool consumable) { consumable_ = consumable; }
    [[nodiscard]] virtual int getProductType() const { return productType_; }
    virtual void setProductType(int type) { productType_ = type; }
    [[nodiscard]] virtual bool isRemoveAds() const { return removeAds_; }
    virtual void setRemoveAds(bool on) { removeAds_ = on; }
    virtual void markRemoveAds() { removeAds_ = true; }
    virtual void clearRemoveAds() { removeAds_ = false; }
    [[nodiscard]] virtual bool isHot() const { return hot_; }
    virtual void setHot(bool on) { hot_ = on; }
    virtual void markHot() { hot_ = true; }
    virtual void clearHot() { hot_ = false; }
    [[nodiscard]] virtual bool isBestValue() const { return bestValue_; }
    virtual void setBestValue(bool on) { bestValue_ = on; }
    virtual void markBestValue() { bestValue_ = true; }
    virtual void clearBestValue() { bestValue_ = false; }
    [[nodiscard]] virtual int getBaseCount() const { return baseCount_; }
    virtual void setBaseCount(int count) { baseCount_ = count; }
    [[nodiscard]] virtual int getBaseDiscount() const { return baseDiscount_; }
    virtual void setBaseDiscount(int percent) { baseDiscount_ = percent; }
    [[nodiscard]] virtual engine::Dictionary* getPrices() const { return prices_; }
    virtual void setPrices(engine::Dictionary* prices);
    [[nodiscard]] virtual engine::Dictionary* getReward() const { return reward_; }
    virtual void setReward(engine::Dictionary* reward);

    // The price text of a locale read as a number; 0 when missing.
    [[nodiscard]] float getPrice(int locale) const;
    // "¥%.2f" or "$%.2f".
    [[nodiscard]] std::string getPriceString(int locale) const;
    // Coins or gems credited: base x (100 + discount) / 100, in whole numbers.
    [[nodiscard]] int getRewardNumber() const;

private:
    IAPProductCfg() = default;
    std::string productId_;
    std::string umengEventId_;
    bool consumable_ = true;
    int productType_ = kIAPProductTypeNone;
    bool removeAds_ = false;
    bool hot_ = false;
    bool bestValue_ = false;
    int baseCount_ = 0;
    int baseDiscount_ = 0;
    engine::Dictionary* prices_ = nullptr;  // retained
    engine::Dictionary* reward_ = nullptr;  // retained
};
