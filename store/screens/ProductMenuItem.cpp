/*
 * Builds one store row from a product and keeps its price text current. The bar pictures are set
 * up before the content, because the children are placed by fractions of the row's size. A product
 * without a catalogue entry still gets a row, with plain pictures, zero base and bonus, and an
 * icon chosen by the tab. Between onEnter and onExit the row listens for the price notification
 * and reads the price from the product again each time.
 */
#include "store/screens/ProductMenuItem.h"

#include "engine/core/NotificationCenter.h"
#include "engine/scene/Label.h"
#include "model/data/DataSource.h"
#include "store/IAPHelper.h"
#include "store/screens/AlertParts.h"
#include "ui/label/CCAnimateLabel.h"
#include "ui/label/VnLabelBMFont.h"
#include "ui/menu/CCGridNode.h"

using storescreens::frameSprite;

namespace {

constexpr const char* kNumPrefix = "StoreAlert/Num/";
constexpr const char* kStoreTexture = "Common/StoreAlert.pvr.ccz";
constexpr const char* kPriceFont = "Font/Store.fnt";
// The pressed row is drawn this much darker.
constexpr engine::Color3B kPressedTint{190, 190, 190};

engine::Node* numberLabel(const std::string& text) {
    return vantorel::VnLabelSpriteFrame::create(text, kNumPrefix, kStoreTexture);
}

std::string grouped(int n) { return CCAnimateLabel::formatNumber(n, LabelFormatInteger); }

// A price comes from the host and may hold any currency sign, so it is set in the store's font
// rather than in the digit pictures.
engine::Node* priceLabel(const std::string& text) {
    if (auto* label = vantorel::VnLabelBMFont::create(text, kPriceFont, -1, engine::TextHAlignment::Center))
        return label;
    // A TrueType label takes over when the bitmap one cannot be created, so the price still shows.
    return engine::LabelTTF::create(text, "", 24);
}

}  // namespace

ProductMenuItem* ProductMenuItem::createWithProduct(IAPProduct* product, StoreAlertTabType tab) {
    if (!product) return nullptr;
    auto* item = new ProductMenuItem();
    if (!item->initWithProduct(product, tab)) {
        // The item is not in the autorelease pool yet, so a failed init has to delete it here; on
        // success the pool takes over that reference.
        delete item;
        return nullptr;
    }
    return engine::autoreleased(item);
}

bool ProductMenuItem::initWithProduct(IAPProduct* product, StoreAlertTabType tab) {
    // Both fields must be set before buildContent runs, since it reads them. The RefPtr keeps the
    // product alive as long as the row.
    product_ = product;
    tab_ = tab;
    IAPProductCfg* cfg = product->getProductCfg();
    const bool best = cfg && cfg->isBestValue();
    const bool hot = cfg && cfg->isHot();
    // Best value wins the bar when a product carries both flags, though buildContent then still
    // adds both marks and uses the hot buy button.
    const char* bar = best ? "StoreAlert/bg_row_best.png" : hot ? "StoreAlert/bg_row_hot.png" : "StoreAlert/bg_row.png";
    // The pressed face is a second sprite of the same frame, because tinting a shared one would
    // darken the normal face too.
    engine::Sprite* pressed = frameSprite(bar);
    pressed->setColor(kPressedTint);
    if (!initWithImages(frameSprite(bar), pressed, nullptr, nullptr, nullptr)) return false;
    buildContent();
    return true;
}

void ProductMenuItem::buildContent() {
    IAPProductCfg* cfg = product_->getProductCfg();
    const engine::Size size = getContentSize();
    const float midY = size.height / 2;
    // The catalogue's type decides the icon, even against the tab; the tab counts only when there
    // is no entry.
    const bool gems = cfg ? cfg->getProductType() == kIAPProductTypeGems : tab_ == StoreAlertTabTypeGems;
    const char* iconFrame = gems ? "StoreAlert/icon_gems.png" : "StoreAlert/icon_coins.png";

    engine::Sprite* icon = frameSprite(iconFrame);
    icon->setPosition(size.width * 0.08f, midY);
    addChild(icon, 2);

    // base + bonus% = reward
    const int base = cfg ? cfg->getBaseCount() : 0;
    const int discount = cfg ? cfg->getBaseDiscount() : 0;
    engine::Sprite* rewardIcon = frameSprite(iconFrame);
    rewardIcon->setScale(0.55f);
    CCGridNode* amounts = CCGridNode::create(storescreens::res(14), numberLabel(grouped(base)),
                                             frameSprite("StoreAlert/icon_plus.png"),
                                             numberLabel(std::to_string(discount) + "%"),
                                             frameSprite("StoreAlert/icon_equal.png"),
                                             numberLabel(grouped(product_->getRewardNumber())), rewardIcon);
    const bool hot = cfg && cfg->isHot();
    engine::Sprite* buy = frameSprite(hot ? "StoreAlert/btn_buy_hot_nor.png" : "StoreAlert/btn_buy_nor.png");
    buy->setPosition(size.width * 0.86f, midY);
    addChild(buy, 2);

    // Large rewards ("500,000 + 100% = 1,000,000") shrink to stay clear of the price.
    const float left = size.width * 0.16f;
    const float room = buy->getPositionX() - buy->getContentSize().width * 0.55f - left;
    const float wide = amounts->getContentSize().width;
    // With 600 of room and a width of 800 the scale is 600 / 800 = 0.75, while amounts that fit
    // keep their size. The second test prevents a division by zero if the room is negative and the
    // width 0.
    if (wide > room && wide > 0) amounts->setScale(room / wide);
    // Anchored at its left edge, a shrunk group starts at the same x as a full-size one.
    amounts->setAnchorPoint({0, 0.5f});
    amounts->setPosition(left, midY);
    addChild(amounts, 2);
    priceLabel_ = priceLabel(product_->getPrice());
    // The price is a sibling of the buy picture, not its child, so it copies the position and
    // takes layer 3 to lie over layer 2.
    priceLabel_->setPosition(buy->getPosition());
    addChild(priceLabel_, 3);

    // Marks ride on the row's top edge, left of the price.
    if (cfg && cfg->isBestValue()) {
        bestValueMark_ = frameSprite("StoreAlert/mark_best.png");
        bestValueMark_->setPosition(size.width * 0.66f, size.height * 0.88f);
        addChild(bestValueMark_, 4);
    }
    if (hot) {
        hotMark_ = frameSprite("StoreAlert/mark_hot.png");
        hotMark_->setPosition(size.width * 0.68f, size.height * 0.88f);
        addChild(hotMark_, 4);
    }

    badge_ = frameSprite("StoreAlert/badge.png");
    badge_->setScale(0.6f);
    badge_->setPosition(size.width * 0.03f, size.height * 0.78f);
    // Each row builds its badge, and it stays hidden until setBadgeVisible turns it on.
    badge_->setVisible(false);
    addChild(badge_, 4);

    // The VIP extra and level bar are kept for a VIP programme the game does not run yet.
    vipNode_ = engine::Node::create();
    vipNode_->setPosition(size.width * 0.62f, size.height * 0.22f);
    vipNode_->setVisible(false);
    const int vipLevel = DataSource::sharedDataSource()->getGameUser()->getVipLevel();
    engine::Sprite* vipBar = frameSprite("StoreAlert/bar_vip.png");
    // The bar sits at the group's origin, so the level text goes left of it with a negative x and
    // the extra goes right with a positive one.
    vipNode_->addChild(vipBar);
    // The number shown is one above the stored level, so level 0 reads "v1".
    engine::Node* vipText = numberLabel("v" + std::to_string(vipLevel + 1));
    vipText->setPosition(-vipBar->getContentSize().width * 0.7f, 0);
    vipNode_->addChild(vipText);
    engine::Node* vipExtra = numberLabel("+0%");
    vipExtra->setPosition(vipBar->getContentSize().width * 0.8f, 0);
    vipNode_->addChild(vipExtra);
    addChild(vipNode_, 4);
}

void ProductMenuItem::setBadgeVisible(bool visible) {
    if (badge_) badge_->setVisible(visible);
}

void ProductMenuItem::onEnter() {
    engine::MenuItemSprite::onEnter();
    // The callback holds a bare this, so it must be removed in onExit or a later notification
    // could reach a row that is gone.
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](engine::Ref*) { updatePrice(); }, kNotificationDidUpdateAllLocalizedPrice);
    // Prices may have arrived while the row was off screen.
    updatePrice();
}

void ProductMenuItem::onExit() {
    // Removal needs the same observer and name as the registration, and it comes before the base
    // class leaves the stage.
    engine::NotificationCenter::getInstance()->removeObserver(this, kNotificationDidUpdateAllLocalizedPrice);
    engine::MenuItemSprite::onExit();
}

void ProductMenuItem::updatePrice(engine::Ref*) {
    // The label may be of either kind priceLabel makes, so the text is set through the interface,
    // and a null label is skipped.
    if (auto* label = dynamic_cast<engine::LabelProtocol*>(priceLabel_)) label->setString(product_->getPrice());
}
