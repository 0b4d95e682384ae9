/*
 * Picks the bonus screen for a machine and carries the steps both screens share, from loading
 * pieces to leaving. A derived createView starts with createBonusView, and its game ends in
 * showSettlementInHost, which schedules removeSelf. Each payment goes through payOnce, whose paid_
 * flag is the state that ties these steps together.
 */
#include "scenes/bonus/BonusGameALert.h"

#include "engine/render/TextureCache.h"
#include "engine/scene/Armature.h"
#include "scenes/bonus/BonusGameAAlert.h"
#include "scenes/bonus/BonusGameBAlert.h"
#include "scenes/common/WinningSettlementAlert.h"
#include "ui/board/CCAlertBaseDelegate.h"

BonusGameALert* BonusGameALert::createWithIndex(int machineIndex) {
    switch (machineIndex) {
        case 0: return BonusGameAAlert::create();
        case 1: return BonusGameBAlert::create();
        default: return nullptr;
    }
}

bool BonusGameALert::createBonusView() {
    if (!CCAlertBase::createView()) return false;
    setAnimationType(CCAlertAnimationTypeFade);
    setPlayEffect(false);
    setTouchPriority(kAlertTouchPriority);
    // The derived screens return early once their layer exists, so a repeated createView cannot
    // reach this and open the payment again.
    paid_ = false;
    return true;
}

void BonusGameALert::loadBonusPieces(const char* atlas, const char* skeleton) {
    loadTextureForKey(atlas);
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(skeleton);
    loadTextureForKey(WinningSettlementAlert::kAtlas);
}

void BonusGameALert::unloadBonusPieces(const char* atlas, const char* backgroundAtlas, const char* skeleton,
                                       const char* skeletonTexture) {
    unloadTextureForKey(atlas);
    unloadTextureForKey(backgroundAtlas);
    engine::ArmatureDataManager::getInstance()->removeArmatureFileInfo(skeleton);
    engine::TextureCache::getInstance()->removeTextureForKey(skeletonTexture);
}

// The removal is scheduled even when there is no parent or the settlement alert cannot be made, so
// the win is still paid. If it was paid earlier, the alert shows 0.
void BonusGameALert::showSettlementInHost(int coins, float leaveAfter, std::function<void()> pay) {
    engine::Node* host = getParent();
    WinningSettlementAlert* settlement = WinningSettlementAlert::create();
    if (settlement && host) {
        settlement->setWinningCount(paid_ ? 0 : coins);
        if (auto* hostLayer = dynamic_cast<CCLayerBoard*>(host)) settlement->setLastKeypadDelegate(hostLayer);
        settlement->setAlertDelegate(dynamic_cast<CCAlertBaseDelegate*>(host));
        settlement->showInNode(host, true);
    }
    scheduleOnce([this, pay](float) { removeSelf(pay); }, "BonusGameALert.remove", leaveAfter);
}

void BonusGameALert::payOnce(const std::function<void()>& pay) {
    if (paid_) return;
    // Set before the call, so that a dismissal triggered from inside `pay` cannot pay a second
    // time.
    paid_ = true;
    if (pay) pay();
}

void BonusGameALert::removeSelf(const std::function<void()>& pay) {
    setAnimationType(CCAlertAnimationTypeFade);
    payOnce(pay);
    if (!isDidDismiss()) dismiss(true);
}
