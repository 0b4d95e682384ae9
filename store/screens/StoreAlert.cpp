#include "store/screens/StoreAlert.h"

#include <string>

#include "config/LocalizedNames.h"
#include "model/data/DataSource.h"
#include "store/IAPHelper.h"
#include "store/screens/AlertParts.h"
#include "store/screens/ProductMenuItem.h"

using storescreens::frameSprite;

namespace {

std::string productKey(StoreAlertTabType tab, int number) {
    return (tab == StoreAlertTabTypeGems ? "Gems_" : "Coins_") + std::to_string(number);
}

// The product of a row, looked up when it is needed, so a row always buys what the catalogue
// holds now.
IAPProduct* productOf(StoreAlertTabType tab, int number) {
    IAPHelper* helper = IAPHelper::sharedIAPHelper();
    const std::string key = productKey(tab, number);
    return tab == StoreAlertTabTypeGems ? helper->getGemProduct(key) : helper->getCoinProduct(key);
}

}  // namespace

StoreAlert* StoreAlert::create(StoreAlertTabType tab) {
    engine::NodeRGBA* frame = createMirroredBackground(std::string(kFrameImage) + ".pvr.ccz");
    if (!frame) return nullptr;
    auto* alert = new StoreAlert();
    alert->requestedTab_ = tab == StoreAlertTabTypeGems ? StoreAlertTabTypeGems : StoreAlertTabTypeCoins;
    return buildAlert(alert, frame);
}

bool StoreAlert::load() {
    loadTextureForKey(storescreens::kCommonAtlas);
    loadTextureForKey(kStoreAtlas);
    loadTextureForKey(vantorel::getLocalizedFileName(kStoreAtlas).c_str());
    return true;
}

void StoreAlert::unload() {
    unloadTextureForKey(kStoreAtlas);
    unloadTextureForKey(vantorel::getLocalizedFileName(kStoreAtlas).c_str());
    unloadTextureForKey(kFrameImage);
}

bool StoreAlert::createView() {
    if (getLayerCreated()) return true;
    CCAlertBase::createView();
    setAnimationType(CCAlertAnimationTypePop);
    const engine::Size size = getBackgroundNode()->getContentSize();

    // The title, tab pictures and marks live in the language's copy of the store atlas.
    engine::Sprite* title = frameSprite("StoreAlert/str_title.png");
    title->setPosition(size.width / 2, size.height * 0.915f);
    addChild(title, 2);
    getMenu()->addChild(storescreens::createCloseButton(size, [this] { dismiss(true); }));

    buildTabs();
    selectTab(requestedTab_);
    return true;
}

void StoreAlert::buildTabs() {
    const engine::Size size = getBackgroundNode()->getContentSize();
    auto tab = [this](const char* normal, const char* current, StoreAlertTabType type) {
        engine::MenuItemSprite* item = engine::MenuItemSprite::create(frameSprite(normal), frameSprite(current));
        item->setTag(type);
        item->setCallback([this, type](engine::Ref*) {
            GameSound::sharedGameSound()->playEffect(SoundEffectButton);
            selectTab(type);
        });
        return item;
    };
    coinsTab_ = tab("StoreAlert/tab_coins_nor.png", "StoreAlert/tab_coins_sel.png", StoreAlertTabTypeCoins);
    gemsTab_ = tab("StoreAlert/tab_gems_nor.png", "StoreAlert/tab_gems_sel.png", StoreAlertTabTypeGems);
    const float half = coinsTab_->getContentSize().width * 0.55f;
    coinsTab_->setPosition(size.width / 2 - half, size.height * 0.80f);
    gemsTab_->setPosition(size.width / 2 + half, size.height * 0.80f);
    tabMenu_ = CCRadioMenu::create({coinsTab_, gemsTab_});
    tabMenu_->setPosition(0, 0);
    tabMenu_->setHandlerPriority(kAlertMenuTouchPriority);
    tabMenu_->setEnabled(isEnabled());
    addChild(tabMenu_, 10);
}

engine::Menu* StoreAlert::buildList(StoreAlertTabType tab) {
    const engine::Size size = getBackgroundNode()->getContentSize();
    engine::Menu* list = engine::Menu::create();
    list->setPosition(0, 0);
    list->setHandlerPriority(kAlertMenuTouchPriority);
    list->setEnabled(isEnabled());
    // Six rows stacked from under the tabs to the frame's bottom edge.
    const float top = size.height * 0.705f;
    const float pitch = size.height * 0.63f / kProductsPerTab;
    for (int number = 1; number <= kProductsPerTab; ++number) {
        ProductMenuItem* row = ProductMenuItem::createWithProduct(productOf(tab, number), tab);
        if (!row) continue;  // the catalogue has no such product: no row
        row->setTag(number);
        row->setScale(pitch * 0.95f / row->getContentSize().height);
        row->setPosition(size.width / 2, top - pitch * (number - 0.5f));
        row->setBadgeVisible(number == 1);
        row->setTarget(this, menu_selector(StoreAlert::productSelected));
        list->addChild(row);
    }
    addChild(list, 10);
    lists_[tab] = list;
    return list;
}

void StoreAlert::selectTab(StoreAlertTabType tab) {
    if (tab != StoreAlertTabTypeGems) tab = StoreAlertTabTypeCoins;
    currentTab_ = tab;
    if (!getProductList(tab)) buildList(tab);
    for (auto& [type, list] : lists_) list->setVisible(type == tab);
    if (tabMenu_) tabMenu_->setCurrentMenuItem(tab == StoreAlertTabTypeGems ? gemsTab_ : coinsTab_);
}

engine::Menu* StoreAlert::getProductList(StoreAlertTabType tab) const {
    auto it = lists_.find(tab);
    return it == lists_.end() ? nullptr : it->second;
}

ProductMenuItem* StoreAlert::getProductItem(StoreAlertTabType tab, int number) const {
    engine::Menu* list = getProductList(tab);
    return list ? dynamic_cast<ProductMenuItem*>(list->getChildByTag(number)) : nullptr;
}

void StoreAlert::productSelected(engine::Ref* sender) {
    GameSound::sharedGameSound()->playEffect(SoundEffectButton);
    auto* row = static_cast<ProductMenuItem*>(sender);
    // Every tap is a purchase of its own; the host answers each one, and each completed one is
    // credited once by its transaction id.
    IAPHelper::sharedIAPHelper()->purchaseProduct(productOf(row->getTabType(), row->getTag()));
}

void StoreAlert::onEnter() {
    CCAlertBase::onEnter();
    IAPHelper* helper = IAPHelper::sharedIAPHelper();
    if (!helper->isPricesUpdated()) helper->requestAllLocalizedPrice();
    // Observers added here end with the layer's onExit.
    addNotification(callfuncO_selector(StoreAlert::didPurchaseProduct), kNotificationDidPurchaseProduct);
}

void StoreAlert::setEnabled(bool enabled) {
    CCAlertBase::setEnabled(enabled);
    if (tabMenu_) tabMenu_->setEnabled(enabled);
    for (auto& [type, list] : lists_) list->setEnabled(enabled);
}

void StoreAlert::didPurchaseProduct(engine::Ref* product) {
    if (!product) return;
    // The profile has the coins or gems and the save is written by now; what is left is the
    // player's situation for the designed results and the screen that opened the store.
    DataSource::sharedDataSource()->getGameUser()->resetWinControl(kGameEventFirstCharge, 0, false);
    if (storeDelegate_) storeDelegate_->purchaseSuccessful(this);
}
