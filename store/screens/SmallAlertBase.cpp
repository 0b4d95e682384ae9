/*
 * Loads the texture sets a concrete alert was created with and builds the title and close button,
 * on which the alert's own createView then adds its content.
 */
#include "store/screens/SmallAlertBase.h"

#include "store/screens/AlertParts.h"

bool SmallAlertBase::load() {
    loadTextureForKey(storescreens::kCommonAtlas);
    for (const std::string& set : textureSets_) loadTextureForKey(set.c_str());
    return true;
}

void SmallAlertBase::unload() {
    // Drops just the alert's own sets; the common atlas requested in load is left alone.
    for (const std::string& set : textureSets_) unloadTextureForKey(set.c_str());
}

bool SmallAlertBase::createSmallView(const char* titleKey) {
    CCAlertBase::createView();
    setAnimationType(CCAlertAnimationTypeTop);
    setTouchPriority(kSmallAlertTouchPriority);
    const engine::Size size = getBackgroundNode()->getContentSize();
    engine::Node* title = storescreens::createTitle(titleKey);
    title->setPosition(size.width / 2, size.height - storescreens::res(80));
    addChild(title, 2);
    getMenu()->addChild(storescreens::createCloseButton(size, [this] { closeButtonPressed(); }));
    return true;
}
