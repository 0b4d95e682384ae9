/*
 * Finds the game layer's services by dynamic cast, so a missing scene, an untagged layer or an
 * object of another kind all give null, which callers must check for.
 */
#include "scenes/common/GameLayerServices.h"

#include "engine/run/Director.h"
#include "engine/scene/Scene.h"
#include "ui/board/CCAlertBaseDelegate.h"

GameLayerServices* GameLayerServices::runningGameLayer() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene ? from(scene->getChildByTag(kGameLayerTag)) : nullptr;
}

GameLayerServices* GameLayerServices::from(engine::Ref* object) { return dynamic_cast<GameLayerServices*>(object); }

GameLayerServices* GameLayerServices::from(CCAlertBaseDelegate* delegate) { return dynamic_cast<GameLayerServices*>(delegate); }
