#pragma once
// A feature screen drawn by the GLES2 backend with the generated art at a moment in play,
// compared with its expected picture (tests/fixtures/scenes/features/<name>.png).

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "config/VnLanguageHelper.h"
#include "engine/core/FileUtils.h"
#include "engine/run/Director.h"
#include "engine/run/TouchDispatcher.h"
#include "tests/model/ModelTestEnv.h"
#include "tests/ui/GlScreenshotTest.h"
#include "ui/board/CCAlertBase.h"
#include "ui/board/CCLayerBoard.h"

namespace slots::test {

class FeatureScreenshots : public GlScreenshotTest {
protected:
    FeatureScreenshots() : GlScreenshotTest("scenes/features") {}

    void SetUp() override {
        GlScreenshotTest::SetUp();
        engine::FileUtils::getInstance()->addResourceRoot(ModelTestEnv::shippedContent());
        vantorel::VnLanguageHelper::setCurrentLanguage(vantorel::VnLanguageTypeEnglish);
        ModelTestEnv::serverTimeReceived();
        for (const char* atlas : {"Common/Common", "SlotScene_0/slots_0/hero", "SlotScene_0/slots_1/hero"})
            CCLayerBoard::loadTextureForKey(atlas);
        env.user()->setLevel(20);
    }
    void TearDown() override {
        GlScreenshotTest::TearDown();
        vantorel::VnLanguageHelper::resetDecision();
    }

    // The alert over a plain layer, `play` run once it is open, `seconds` later the picture.
    void expectScreenLooksRight(const std::string& name, engine::RefPtr<CCAlertBase> alert,
                                const std::function<void()>& play, float seconds) {
        ASSERT_TRUE(alert) << name;
        engine::Director* director = engine::Director::getInstance();
        engine::Scene* scene = engine::Scene::create();
        CCLayerBoard* layer = CCLayerBoard::create();
        layer->createView();
        scene->addChild(layer);
        director->runWithScene(scene);
        director->step(1.0f / 60);
        alert->setLastKeypadDelegate(layer);
        alert->showInNode(layer, true);
        for (int frame = 0; frame < 180 && !alert->isEnabled(); ++frame) director->step(1.0f / 60);
        ASSERT_TRUE(alert->isEnabled()) << name;
        if (play) play();
        for (int frame = 0; frame < int(seconds * 60); ++frame) director->step(1.0f / 60);
        expectLikeExpected(name, renderer_->readPixels());
        context_.swapBuffers();
        director->purge();
    }

    static void tapNode(engine::Node* node) {
        const engine::Size size = node->getContentSize();
        const engine::Point at = node->convertToWorldSpace({size.width / 2, size.height / 2});
        engine::Director::getInstance()->getTouchDispatcher()->touchBegan(1, at);
        engine::Director::getInstance()->getTouchDispatcher()->touchEnded(1, at);
    }

    ModelTestEnv env{ModelTestEnv::shippedContent()};
};

}  // namespace slots::test
