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
        expectAlertLooksRight(name, alert, play, seconds, 3.0f);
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
