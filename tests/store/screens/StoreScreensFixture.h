#pragma once
// A store screen test: the UI kit's director fixture with the shipped catalogue and texts, a
// recording host with the store's host callbacks, the save data in a temporary folder, English
// texts, the frame lists of the store's atlases, and a plain scene layer to open alerts in.

#include <functional>
#include <string>

#include "config/VnLanguageHelper.h"
#include "engine/core/NotificationCenter.h"
#include "engine/scene/MenuItem.h"
#include "store/IAPConfig.h"
#include "store/IAPHelper.h"
#include "tests/model/ModelTestEnv.h"
#include "tests/ui/UiTestFixture.h"
#include "ui/board/CCAlertBase.h"
#include "ui/board/CCLayerBoard.h"

namespace slots::test {

class StoreScreensTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        IAPHelper::installHostHandlers();
        vantorel::VnLanguageHelper::setCurrentLanguage(vantorel::VnLanguageTypeEnglish);
        files()->addResourceRoot(std::string(SLOTS_FIXTURES_DIR) + "/store");
        files()->addResourceRoot(ModelTestEnv::shippedContent());
        loadAtlas("AlertFrames.plist");
        env.user();  // the save data (and its sound switches) loaded before any screen asks
        scene = runScene();
        host = CCLayerBoard::create();
        host->createView();
        scene->addChild(host);
        host->setKeypadEnabled(true);
    }

    void TearDown() override {
        UiTest::TearDown();
        IAPHelper::purgeSharedIAPHelper();
        IAPConfig::purgeSharedIAPConfig();
        vantorel::VnLanguageHelper::resetDecision();
    }

    // Shows the alert in the scene layer as the game's screens do and waits until it takes
    // touches.
    template <class Alert>
    Alert* show(Alert* alert) {
        EXPECT_NE(alert, nullptr);
        if (!alert) return nullptr;
        alert->setLastKeypadDelegate(host);
        alert->showInNode(host, true);
        for (int i = 0; i < 120 && !alert->isEnabled(); ++i) frames(1);
        EXPECT_TRUE(alert->isEnabled());
        return alert;
    }

    // A finger down and up on the middle of a node.
    void press(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Size size = node->getContentSize();
        const engine::Point at = node->convertToWorldSpace({size.width / 2, size.height / 2});
        down(at);
        frames(1);
        up(at);
        frames(1);
    }

    // Frames until the alert has left its host (at most two seconds).
    bool closedWithin(engine::Node* alert) {
        for (int i = 0; i < 120; ++i) {
            if (!alert->getParent()) return true;
            frames(1);
        }
        return !alert->getParent();
    }

    ModelTestEnv env{ModelTestEnv::shippedContent()};
    engine::Scene* scene = nullptr;
    CCLayerBoard* host = nullptr;
};

}  // namespace slots::test
