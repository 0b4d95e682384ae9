#include "app/GameApplication.h"

#include "app/FitResolution.h"
#include "app/SplashLayer.h"
#include "app/TestLayer.h"
#include "config/GameConfig.h"
#include "engine/run/Director.h"
#include "kit/DateUtil.h"
#include "model/data/DataSource.h"
#include "model/data/GameUser.h"
#include "engine/run/Transition.h"
#include "scenes/game/GameLayer.h"
#include "scenes/game/GameOpeners.h"
#include "scenes/lobby/LobbyLayer.h"
#include "scenes/lobby/LobbyOpeners.h"
#include "tools/screens/MoneyTestAlert.h"
#include "tools/screens/VisualEditorLayer.h"
#include "ui/effect/LevelPromptNode.h"
#include "ui/sound/GameSound.h"

namespace slots::app {

namespace {
constexpr float kSceneFadeSeconds = 0.5f;

void replaceThroughFade(engine::Scene* scene) {
    if (!scene) return;
    engine::Scene* fade = engine::TransitionFade::create(kSceneFadeSeconds, scene);
    engine::Director::getInstance()->replaceScene(fade ? fade : scene);
}
}  // namespace

void installGameHooks() {
    LevelPromptNode::setLevelProgressReader([] {
        LevelProgress progress;
        if (GameUser* user = GameUser::currentUser()) {
            progress.level = user->getLevel();
            progress.currentLevelExp = user->getCurrentLevelExp();
            progress.nextLevelMaxExp = user->getNextLevelMaxExp();
        }
        return progress;
    });
    lobby_openers::setMachineSceneOpener([](int index) {
        replaceThroughFade(GameLayer::sceneWithSlotsIndex(index));
        return true;
    });
    game_openers::setLobbySceneOpener([] { replaceThroughFade(LobbyLayer::scene()); });
    // Editor mode's designer screens.
    game_openers::setReelEditorOpener([](int index) {
        if (engine::Scene* editor = VisualEditorLayer::sceneWithSlotsIndex(index))
            engine::Director::getInstance()->pushScene(editor);
    });
    lobby_openers::setMoneyTestOpener([](LobbyLayer* lobby) {
        MoneyTestAlert* alert = MoneyTestAlert::create();
        if (!alert) return;
        alert->setLastKeypadDelegate(lobby);
        alert->showInNode(lobby, true);
    });
}

bool GameApplication::applicationDidFinishLaunching() {
    // The engine half of the launch (view, projection, frame rate, texture settings, the host's
    // callbacks) is launchEngine's, which every platform runs before this.
    showLanguageChoice_ = testScreen_;
    showResolutionChoice_ = testScreen_;
    fitResolution();
    installGameHooks();
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* first = showLanguageChoice_ || showResolutionChoice_
                               ? TestLayer::scene(showLanguageChoice_, showResolutionChoice_)
                               : SplashLayer::scene();
    director->runWithScene(first);
    // The first scene draws at the next frame, so the configuration is in before its work runs.
    GameConfig::sharedGameConfig()->decryptGameCfg();
    vantorel::DateUtil::sharedDateUtil()->requestServerTimeStamp();
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    GameSound::sharedGameSound()->stopBackground();
    DataSource::saveDataSource();
    // Asked again on the way back, even when a request was under way.
    vantorel::DateUtil::sharedDateUtil()->setRequestServerTimeStatus(vantorel::RequestServerTimeStatusNone);
}

void GameApplication::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    vantorel::DateUtil::sharedDateUtil()->requestServerTimeStamp();
    GameSound::sharedGameSound()->playLastBackgroundSound();
}

}  // namespace slots::app
