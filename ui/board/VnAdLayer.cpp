/*
 * Switches a subclass between its two layouts as the banner comes and goes: entering the stage
 * subscribes to the two notifications, leaving it unsubscribes, and a flag lets the layout hooks
 * run only when the state really changes.
 */
#include "ui/board/VnAdLayer.h"

#include "engine/core/NotificationCenter.h"
#include "kit/VnThirdPartyLib.h"

namespace vantorel {

bool VnAdLayer::init() {
    bool ok = engine::Layer::init();
    adLayoutActive_ = false;
    return ok;
}

void VnAdLayer::onEnter() {
    engine::Layer::onEnter();
    // A banner that was announced before this layer subscribed is picked up here.
    if (VnThirdPartyLib::isDisplayingBannerAd()) willShowAd(nullptr);
    auto* centre = engine::NotificationCenter::getInstance();
    centre->addObserver(notificationTarget(), [this](engine::Ref* o) { willShowAd(o); }, kNotificationWillShowBannerAd);
    centre->addObserver(notificationTarget(), [this](engine::Ref* o) { willDismissAd(o); },
                        kNotificationWillDismissBannerAd);
}

void VnAdLayer::onExit() {
    engine::NotificationCenter::getInstance()->removeAllObservers(notificationTarget());
    engine::Layer::onExit();
}

void VnAdLayer::willShowAd(engine::Ref*) {
    if (adLayoutActive_) return;
    adLayoutActive_ = true;
    willChangeToAdUI();
}

void VnAdLayer::willDismissAd(engine::Ref*) {
    if (!adLayoutActive_) return;
    adLayoutActive_ = false;
    willChangeToNormalUI();
}

}  // namespace vantorel
