/*
 * Builds a small panel around one number read from the profile and hides it again by timer. create
 * runs the background setup, load and createView in that order, and a failure in any of them gives
 * null. The countdown is started by createView, and its end only makes the panel invisible, so
 * whoever showed it still has to remove it.
 */
#include "scenes/game/AjustBetAlert.h"

#include "engine/scene/Sprite.h"
#include "model/data/GameUser.h"
#include "scenes/game/GameLayout.h"

namespace {
constexpr const char* kAutoRemoveKey = "AjustBetAlert.autoRemove";
}

AjustBetAlert* AjustBetAlert::create() {
    engine::Sprite* background = engine::Sprite::create("Common/bg_alert_7.pvr.ccz");
    if (!background) return nullptr;
    auto* alert = new AjustBetAlert();
    if (!alert->initWithBackgroundNode(background, true, kBackgroundScale) || !alert->load() || !alert->createView()) {
        // A plain delete is right here because nobody else holds the alert yet; it is autoreleased
        // only on success.
        delete alert;
        return nullptr;
    }
    return engine::autoreleased(alert);
}

void AjustBetAlert::onEnterTransitionDidFinish() { CCAlertBase::onEnterTransitionDidFinish(); }

void AjustBetAlert::unload() { unloadTextureForKey("Common/bg_alert_7"); }

bool AjustBetAlert::createView() {
    if (getLayerCreated()) return true;
    if (!CCAlertBase::createView()) return false;
    setAnimationType(CCAlertAnimationTypeNone);
    setPlayEffect(false);
    setTouchPriority(0);

    const float cx = getBackgroundNode()->getContentSize().width / 2;
    if (engine::Sprite* diamond = engine::Sprite::createWithSpriteFrameName("GameLayer/icon_bigDiamond.png")) {
        diamond->setPosition(cx, game_layout::number({{vantorel::kVnResolution1536x2048, 650}, {vantorel::kVnResolutionBaseDesign, 600}}));
        addChild(diamond);
    }
    diamondLabel_ = CCAnimateLabel::create("0", "GameLayer/NumBigDiamond/", "GameLayer/GameLayer.pvr.ccz");
    if (diamondLabel_) {
        diamondLabel_->setLabelFormat(LabelFormatInteger);
        diamondLabel_->setPosition(cx, game_layout::number({{vantorel::kVnResolution1536x2048, 670}, {vantorel::kVnResolutionBaseDesign, 620}}));
        diamondLabel_->setPerfectWidth(315);
        diamondLabel_->setCharacterOffset({-10, 0});
        GameUser* user = GameUser::currentUser();
        // Read once, or 0 without a user. The number does not follow later bet changes, so each
        // change needs a new panel.
        diamondLabel_->updateLabelNumber(0, user ? user->getCurrentDiamondCount() : 0, false);
        addChild(diamondLabel_, 1);
    }
    if (engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("GameLayer/str_alter_bet.png")) {
        title->setPosition(cx, game_layout::number({{vantorel::kVnResolution1536x2048, 1006}, {vantorel::kVnResolutionBaseDesign, 990}}));
        addChild(title);
    }
    showing_ = true;
    // The callback holds a bare this, so the timer must not outlive the panel.
    scheduleOnce([this](float) { autoRemove(); }, kAutoRemoveKey, kShowSeconds);
    return true;
}

void AjustBetAlert::autoRemove() {
    // Clears the flag and hides, but leaves the node attached to its parent.
    showing_ = false;
    setVisible(false);
}
