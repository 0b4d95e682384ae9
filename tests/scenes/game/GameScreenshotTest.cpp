// The game scene of both machines and its pay table drawn by the GLES2 backend with the
// generated art, compared with their expected pictures.

#include <gtest/gtest.h>

#include <string>

#include "kit/ProcessRandom.h"
#include "scenes/game/GameLayer.h"
#include "scenes/game/PayTableAlert.h"
#include "tests/scenes/FeatureScreenshots.h"

namespace slots::test {
namespace {

TEST_F(FeatureScreenshots, BothMachinesDrawAsExpected) {
    engine::Director* director = engine::Director::getInstance();
    for (int machine : {0, 1}) {
        SCOPED_TRACE(machine);
        vantorel::seedProcessRandom(3);  // the reels' first symbols
        director->runWithScene(GameLayer::sceneWithSlotsIndex(machine));
        for (int frame = 0; frame < 60; ++frame) director->step(1.0f / 60);
        ASSERT_NE(director->getRunningScene()->getChildByTag(GameLayerServices::kGameLayerTag), nullptr);
        expectLikeExpected("game-machine-" + std::to_string(machine), renderer_->readPixels());
        context_.swapBuffers();
        director->purge();
    }
    expectNoMissingResources();
}

TEST_F(FeatureScreenshots, ThePayTableDrawsAsExpected) {
    env.chooseMachine(0);
    expectScreenLooksRight("paytable", PayTableAlert::create(), nullptr, 0.5f);
    expectNoMissingResources();
}

}  // namespace
}  // namespace slots::test
