/*
 * Gets a harness run ready and lets its scripts touch nodes. Preparation runs in a fixed order:
 * search paths first, then the configuration, then the shared textures, and the profile last. Taps
 * go through the director's touch dispatcher instead of calling the node.
 */
#include "app/harness/HarnessPlayer.h"

#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "app/harness/HarnessSearchPaths.h"
#include "config/GameConfig.h"
#include "engine/core/FileUtils.h"
#include "engine/run/Director.h"
#include "engine/run/TouchDispatcher.h"
#include "engine/scene/Layer.h"
#include "kit/DateUtil.h"
#include "model/data/DataSource.h"
#include "ui/board/CCLayerBoard.h"

namespace slots::harness {

namespace {
constexpr int kTapFinger = 7;  // a finger of its own, so a script never crosses a real one
}

GameUser* prepareHarnessPlayer() {
    layHarnessSearchPaths();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // setSearchPaths takes the whole list, so the folders just laid are read back and the
    // configuration's is added at their end.
    std::vector<std::string> paths = files->getSearchPaths();
    paths.emplace_back("EncryptConfig");
    files->setSearchPaths(paths);
    GameConfig::sharedGameConfig()->decryptGameCfg();
    // Shared pieces (close buttons, coins) the game's scenes load for every alert.
    CCLayerBoard::loadTextureForKey("Common/Common");
    if (app::isEditorLaunch()) return app::enterEditorMode();
    return DataSource::sharedDataSource()->getGameUser();
}

void assumeServerTimeReceived() {
    vantorel::DateUtil::sharedDateUtil()->setRequestServerTimeStatus(vantorel::RequestServerTimeStatusReceived);
}

void tapNode(engine::Node* node) {
    if (!node) return;
    const engine::Size size = node->getContentSize();
    // The middle is taken in the node's own space and then converted: a node of 100 by 40 is
    // touched at its local (50, 20), wherever its parents place it.
    const engine::Point at = node->convertToWorldSpace({size.width / 2, size.height / 2});
    engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
    touches->touchBegan(kTapFinger, at);
    touches->touchEnded(kTapFinger, at);
}

engine::Scene* runBackdropScene() {
    engine::Scene* scene = engine::Scene::create();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    scene->addChild(engine::LayerColor::create({24, 16, 40, 255}, win.width, win.height));
    engine::Director::getInstance()->runWithScene(scene);
    return scene;
}

}  // namespace slots::harness
