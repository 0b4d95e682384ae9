#pragma once
// One row of the store: the price on its buy button, the base count, "+" the bonus percent,
// "=" the reward with the coin or gem icon, the hot or best-value mark and bar, the badge of a
// tab's first row, and a VIP extra and VIP level bar that exist but stay hidden. The whole row
// is the button. While on screen it follows the host's price list.

#include "engine/core/Ref.h"
#include "engine/scene/MenuItem.h"
#include "store/IAPProduct.h"
#include "store/screens/StoreAlertTypes.h"

class ProductMenuItem : public engine::MenuItemSprite {
public:
    // Null without a product.
    static ProductMenuItem* createWithProduct(IAPProduct* product, StoreAlertTabType tab);

    void onEnter() override;
    void onExit() override;

    // Shows the product's price again (the localised one once the host has sent it).
    void updatePrice(engine::Ref* unused = nullptr);

    [[nodiscard]] IAPProduct* getProduct() const { return product_.get(); }
    [[nodiscard]] StoreAlertTabType getTabType() const { return tab_; }
    [[nodiscard]] engine::Node* getPriceLabel() const { return priceLabel_; }
    [[nodiscard]] engine::Node* getHotMark() const { return hotMark_; }
    [[nodiscard]] engine::Node* getBestValueMark() const { return bestValueMark_; }
    [[nodiscard]] engine::Node* getBadge() const { return badge_; }
    [[nodiscard]] engine::Node* getVipNode() const { return vipNode_; }
    // Shows the first-row badge.
    void setBadgeVisible(bool visible);

private:
    ProductMenuItem() = default;
    bool initWithProduct(IAPProduct* product, StoreAlertTabType tab);
    void buildContent();

    engine::RefPtr<IAPProduct> product_;
    StoreAlertTabType tab_ = StoreAlertTabTypeCoins;
    engine::Node* priceLabel_ = nullptr;    // children of the row, not retained
    engine::Node* hotMark_ = nullptr;
    engine::Node* bestValueMark_ = nullptr;
    engine::Node* badge_ = nullptr;
    engine::Node* vipNode_ = nullptr;
};
