// Finding the game layer: the running scene's child under the game layer's tag, and only when
// it offers the services.

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "tests/scenes/ScreenTest.h"
#include "ui/board/CCAlertBaseDelegate.h"

namespace slots::test {
namespace {

class GameLayerServicesTest : public ScreenTest {};

TEST_F(GameLayerServicesTest, IsTheRunningScenesTaggedChildThatOffersThem) {
    EXPECT_EQ(GameLayerServices::runningGameLayer(), nullptr);  // no scene yet
    engine::Scene* scene = runGameScene();
    EXPECT_EQ(GameLayerServices::runningGameLayer(), gameLayer);
    EXPECT_EQ(GameLayerServices::from(static_cast<CCAlertBaseDelegate*>(gameLayer)), gameLayer);

    // A plain layer under the same tag offers nothing.
    gameLayer->removeFromParent();
    engine::Layer* plain = engine::Layer::create();
    scene->addChild(plain, 0, GameLayerServices::kGameLayerTag);
    EXPECT_EQ(GameLayerServices::runningGameLayer(), nullptr);
    EXPECT_EQ(GameLayerServices::from(plain), nullptr);
    EXPECT_EQ(GameLayerServices::from(static_cast<CCAlertBaseDelegate*>(nullptr)), nullptr);
}

}  // namespace
}  // namespace slots::test
