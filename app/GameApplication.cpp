#include "app/GameApplication.h"

#include "app/FitResolution.h"
#include "app/SplashLayer.h"
#include "app/TestLayer.h"
#include "config/AppSetting.h"
#include "config/GameConfig.h"
#include "engine/run/Director.h"
#include "kit/DateUtil.h"
#include "model/data/DataSource.h"
#include "model/data/GameUser.h"
#include "ui/sound/GameSound.h"

namespace slots::app {

namespace {
bool editorLaunch = false;
}

void setEditorLaunch(bool on) { editorLaunch = on; }
bool isEditorLaunch() { return editorLaunch; }

GameUser* enterEditorMode() {
    GameUser* user = DataSource::sharedDataSource()->getGameUser();
    if (AppSetting* setting = AppSetting::currentAppSetting()) setting->setIsEditerModeOn(true);
    if (user) user->setTestData();
    return user;
}

bool GameApplication::applicationDidFinishLaunching() {
    // The engine half of the launch (view, projection, frame rate, texture settings, the host's
    // callbacks, the screens' openers) is launchEngine's, which every platform runs before this.
    showLanguageChoice_ = testScreen_;
    showResolutionChoice_ = testScreen_;
    fitResolution();
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* first = showLanguageChoice_ || showResolutionChoice_
                               ? TestLayer::scene(showLanguageChoice_, showResolutionChoice_)
                               : SplashLayer::scene();
    director->runWithScene(first);
    // The first scene draws at the next frame, so the configuration is in before its work runs.
    GameConfig::sharedGameConfig()->decryptGameCfg();
    // Before the splash's first step, so the lobby after it is built in editor mode.
    if (editorLaunch) enterEditorMode();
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
