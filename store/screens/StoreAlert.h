#pragma once
// The store: two tabs (coins, gems) of six products each, bought through the host's billing.
// Crediting does not depend on this screen: the store layer credits every completed purchase
// once, whether the alert is still up or not; the alert only starts purchases, follows prices,
// and tells its delegate about purchases credited while it is up. A failed or cancelled
// purchase is the host's to show; the alert simply stays usable.

#include <map>

#include "engine/scene/Menu.h"
#include "store/screens/StoreAlertTypes.h"
#include "ui/board/CCAlertBase.h"
#include "ui/menu/CCRadioMenu.h"

class ProductMenuItem;

class StoreAlert : public CCAlertBase {
public:
    static constexpr const char* kStoreAtlas = "Common/StoreAlert";
    static constexpr const char* kFrameImage = "Common/bg_alert_2";
    static constexpr int kProductsPerTab = 6;

    // The alert showing `tab` (anything but gems shows coins); null when it cannot be built.
    static StoreAlert* create(StoreAlertTabType tab);

    // Not retained; may stay null (then purchases are still credited and shown).
    void setStoreAlertDelegate(StoreAlertDelegate* delegate) { storeDelegate_ = delegate; }
    [[nodiscard]] StoreAlertDelegate* getStoreAlertDelegate() const { return storeDelegate_; }

    bool load() override;
    void unload() override;
    bool createView() override;
    void onEnter() override;
    void setEnabled(bool enabled) override;

    // Shows a tab, building its list on first use.
    void selectTab(StoreAlertTabType tab);
    [[nodiscard]] StoreAlertTabType getCurrentTab() const { return currentTab_; }
    // A tab's list (null until built) and its row of a number (1 to 6), or null.
    [[nodiscard]] engine::Menu* getProductList(StoreAlertTabType tab) const;
    [[nodiscard]] ProductMenuItem* getProductItem(StoreAlertTabType tab, int number) const;
    [[nodiscard]] CCRadioMenu* getTabMenu() const { return tabMenu_; }

    // A purchase was credited (object: the product).
    void didPurchaseProduct(engine::Ref* product);

private:
    StoreAlert() = default;
    void buildTabs();
    engine::Menu* buildList(StoreAlertTabType tab);
    void productSelected(engine::Ref* sender);

    StoreAlertDelegate* storeDelegate_ = nullptr;  // not retained
    StoreAlertTabType requestedTab_ = StoreAlertTabTypeCoins;
    StoreAlertTabType currentTab_ = StoreAlertTabTypeCoins;
    CCRadioMenu* tabMenu_ = nullptr;              // child (in the background)
    engine::MenuItem* coinsTab_ = nullptr;        // items of the tab menu
    engine::MenuItem* gemsTab_ = nullptr;
    std::map<int, engine::Menu*> lists_;          // tab -> its list, children
};
