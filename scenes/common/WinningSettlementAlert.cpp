/*
 * Shows a won amount counting up from 0 and lets the player collect it once the count is over.
 * createView() lays out the title, the info and the button, while setWinningCount() builds the
 * number row apart from them and has to be called before the alert has popped in, because
 * showActionDone() starts the count. The label reports its end to animatedLabelDidUpdated(), which
 * sets countFinished_, and onCollect() does nothing until that flag is set.
 */
#include "scenes/common/WinningSettlementAlert.h"

#include "config/LocalizedNames.h"
#include "engine/scene/Sprite.h"
#include "scenes/common/ResValues.h"
#include "ui/menu/CCGridNode.h"
#include "ui/menu/CCMenuItemSpriteExt.h"

namespace {

constexpr const char* kCountFrames = "WinningSettlementAlert/NumMoney/";
constexpr const char* kCountTexture = "GameLayer/WinningSettlementAlert.pvr.ccz";
constexpr float kCountPerfectWidth = 750;  // points of the base design
constexpr float kCountRowY = 425;
constexpr float kRowSpacing = 10;          // between the coin icon and the number

engine::Sprite* localizedPicture(const char* name) {
    return engine::Sprite::createWithSpriteFrameName(vantorel::getLocalizedTextureName(name, ".png"));
}

}  // namespace

WinningSettlementAlert* WinningSettlementAlert::create() {
    // The frame comes first, so a failure here leaves no alert to free.
    engine::NodeRGBA* frame = createMirroredBackground(std::string(kBackground) + ".pvr.ccz");
    if (!frame) return nullptr;
    return buildAlert(new WinningSettlementAlert(), frame);
}

bool WinningSettlementAlert::load() {
    loadTextureForKey(kAtlas);
    return true;
}

void WinningSettlementAlert::unload() {
    unloadTextureForKey(kAtlas);
    // The background goes here as well, although load() does not ask for it: create() brings it in
    // by its file name.
    unloadTextureForKey(kBackground);
}

bool WinningSettlementAlert::createView() {
    if (getLayerCreated()) return true;
    CCAlertBase::createView();
    setAnimationType(CCAlertAnimationTypePop);
    setShowTimeCount(kShowSeconds);
    setPlayEffect(false);
    setTouchPriority(kAlertMenuTouchPriority);
    setShowShadowLayer(false, nullptr);

    const float w = getBackgroundNode()->getContentSize().width;
    if (engine::Sprite* title = localizedPicture("WinningSettlementAlert/str_title")) {
        title->setAnchorPoint({0.5f, 1});
        title->setPosition(w / 2, scenes::resNumber(967));
        addChild(title);
    }
    if (engine::Sprite* info = localizedPicture("WinningSettlementAlert/str_info")) {
        info->setPosition(w / 2, scenes::resNumber(695));
        addChild(info);
    }
    auto* collect = CCMenuItemSpriteExt::createWithFrameNames("WinningSettlementAlert/btn_nor.png",
                                                              "WinningSettlementAlert/btn_dow.png", {}, this,
                                                              menu_selector(WinningSettlementAlert::onCollect));
    // A title or info picture that cannot be made is left out, but without the button the whole
    // view fails.
    if (!collect) return false;
    collect->setPosition(w / 2, scenes::resNumber(132));
    if (engine::Sprite* caption = localizedPicture("WinningSettlementAlert/str_collect")) {
        caption->setPosition(collect->getContentSize().width / 2, scenes::resNumber(75));
        collect->addChild(caption, 1);
    }
    getMenu()->addChild(collect);
    return true;
}

void WinningSettlementAlert::setWinningCount(int count) {
    winningCount_ = count;
    countFinished_ = false;
    // A second call throws the old row away together with the label inside it, and countLabel_ is
    // replaced just below.
    if (countRow_) countRow_->removeFromParentAndCleanup(true);
    countRow_ = nullptr;
    countLabel_ = CCAnimateLabel::create("0", kCountFrames, kCountTexture);
    countLabel_->setLabelFormat(LabelFormatInteger);
    countLabel_->setPerfectWidth(scenes::resNumber(kCountPerfectWidth));
    // Laid out for the final amount, so the row is centred once the count has ended.
    countLabel_->updateLabelNumber(0, count, false);
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("WinningSettlementAlert/icon_gold.png");
    CCGridNode* row = CCGridNode::create(scenes::resNumber(kRowSpacing), icon, countLabel_);
    row->setAnchorPoint({0.5f, 0.5f});
    row->setPosition(getBackgroundNode()->getContentSize().width / 2, scenes::resNumber(kCountRowY));
    countLabel_->setZOrder(1);
    // Back to 0 only now that the row has been laid out around the final amount.
    countLabel_->updateLabelNumber(0, 0, false);
    // Set after the two unanimated updates, so that neither of them can report an end and open the
    // button early.
    countLabel_->setDelegate(this);
    countRow_ = row;
    addChild(row);
}

void WinningSettlementAlert::showInNode(engine::Node* node, bool animated) {
    // Asked before the base call shows the alert, so that showing it again does not add a second
    // shadow.
    if (!isDidShow() && node)
        if (GameLayerServices* game = GameLayerServices::from(node)) game->addParticleShadow();
    CCAlertBase::showInNode(node, animated);
}

void WinningSettlementAlert::onEnter() {
    CCAlertBase::onEnter();
    setZOrder(getZOrder() + kRaiseOnEnter);
    playEffect(SoundEffectGetReward);
}

void WinningSettlementAlert::showActionDone() {
    CCAlertBase::showActionDone();
    // An alert dismissed while still popping in starts no count.
    if (isDidDismiss()) return;
    if (countLabel_ && winningCount_ > 0) {
        countLabel_->setDuration(kCountSeconds);
        countLabel_->updateLabelNumber(0, winningCount_, true);
    }
    // A count with nothing to count never reports its end; the collect button must still work.
    if (!countLabel_ || !countLabel_->isCounting()) countFinished_ = true;
}

void WinningSettlementAlert::animatedLabelDidUpdated(CCAnimateLabel* label) {
    if (label == countLabel_) countFinished_ = true;
}

// The back key passes the same test as the button, so it cannot skip the count.
void WinningSettlementAlert::keyBackClicked() { onCollect(nullptr); }

void WinningSettlementAlert::onCollect(engine::Ref*) {
    if (!countFinished_ || isDidDismiss()) return;
    if (GameLayerServices* game = GameLayerServices::from(getAlertDelegate())) game->removeCoinsRain();
    playEffect(SoundEffectButton);
    dismiss(true);
}
