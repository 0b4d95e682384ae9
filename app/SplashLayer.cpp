/*
 * Shows a centred picture, then runs the remaining start-up work and fades to the lobby. The end
 * of the entering transition schedules loadAndEnterGame once, kEnterDelay later, so the picture is
 * on screen before the loading starts. left_ makes that step count once per layer.
 */
#include "app/SplashLayer.h"

#include "config/VnResolutionHelper.h"
#include "engine/render/TextureCache.h"
#include "engine/run/Director.h"
#include "engine/run/Transition.h"
#include "engine/scene/Sprite.h"
#include "kit/VnThirdPartyLib.h"
#include "model/data/GameUser.h"
#include "scenes/lobby/LobbyLayer.h"
#include "store/IAPHelper.h"
#include "ui/sound/GameSound.h"

namespace slots::app {

namespace {
constexpr const char* kEnterKey = "SplashLayer.loadAndEnterGame";
constexpr EnterLobby kEnterLobbyFromLaunch = 1;
}  // namespace

engine::Scene* SplashLayer::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (SplashLayer* layer = create()) scene->addChild(layer);
    return scene;
}

// A layer whose init fails is deleted here, before the autorelease pool knows it, and the caller
// gets null; scene() then returns a scene without it.
SplashLayer* SplashLayer::create() {
    auto* layer = new SplashLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    return engine::autoreleased(layer);
}

engine::String* SplashLayer::getSplashTextureFile() { return engine::String::create("Splash.jpg"); }

bool SplashLayer::init() {
    if (!engine::Layer::init()) return false;
    // A missing picture leaves the splash empty; it still moves on.
    const std::string file = getSplashTextureFile()->getString();
    if (engine::Sprite* picture = engine::Sprite::create(file)) {
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        picture->setAnchorPoint({0.5f, 0.5f});
        picture->setPosition(win.width / 2, win.height / 2);
        picture->setScale(vantorel::VnResolutionHelper::sharedResolutionHelper()->getBackgroundContentScale());
        addChild(picture);
        // The sprite keeps its texture; the cache lets go, so the picture goes with the sprite.
        if (picture->getTexture()) engine::TextureCache::getInstance()->removeTexture(picture->getTexture());
    }
    return true;
}

void SplashLayer::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    scheduleOnce([this](float dt) { loadAndEnterGame(dt); }, kEnterKey, kEnterDelay);
}

void SplashLayer::loadAndEnterGame(float) {
    // The method is public as well as scheduled, so a second call stops here instead of loading
    // again and replacing the scene twice.
    if (left_) return;
    left_ = true;
    GameSound* sound = GameSound::sharedGameSound();
    sound->preloadAllBackgrounds();
    sound->preloadAllEffects();
    vantorel::VnThirdPartyLib::initIAP();
    vantorel::VnThirdPartyLib::initInstersitialAd();
    IAPHelper::sharedIAPHelper()->requestAllLocalizedPrice();
    // Set before LobbyLayer::scene() below, so the mark is already on the profile while the lobby
    // is being built.
    if (GameUser* user = GameUser::currentUser()) user->setEnterLobby(kEnterLobbyFromLaunch);
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* lobby = LobbyLayer::scene();
    engine::Scene* fade = engine::TransitionFade::create(kFadeSeconds, lobby);
    // If no transition could be made, the lobby replaces the splash directly.
    director->replaceScene(fade ? fade : lobby);
}

}  // namespace slots::app
