#pragma once
// A test fixture around the real director: a recording renderer, a 768 x 1280 design area and
// a clean director before and after each test, plus helpers to step frames and send touches.

#include <gtest/gtest.h>

#include "engine/core/ViewInfo.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/run/Director.h"
#include "engine/run/TouchDispatcher.h"
#include "engine/scene/Scene.h"

namespace slots::test {

class DirectorFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;  // seconds

    void SetUp() override {
        director = engine::Director::getInstance();
        director->purge();
        engine::ViewInfo::getInstance()->setFrameSize({768, 1280});
        engine::ViewInfo::getInstance()->setDesignResolutionSize({768, 1280});
        director->setRenderer(&renderer);
    }

    void TearDown() override {
        director->purge();
        director->setRenderer(nullptr);
    }

    // A running scene, entered (one frame stepped).
    engine::Scene* runScene() {
        engine::Scene* scene = engine::Scene::create();
        director->runWithScene(scene);
        director->step(kFrame);
        return scene;
    }

    void frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) director->step(dt);
    }

    engine::TouchDispatcher* touches() const { return director->getTouchDispatcher(); }

    void tap(const engine::Point& p, int id = 1) {
        touches()->touchBegan(id, p);
        touches()->touchEnded(id, p);
    }

    engine::Director* director = nullptr;
    engine::RecordingRenderer renderer;
};

}  // namespace slots::test
