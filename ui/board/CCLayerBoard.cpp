/*
 * Gives a layer its background, its menu and its back-key link, and passes sound, notification,
 * atlas and scene requests on to the engine's and the game's shared objects. The background sits
 * in a container node created on first use, so the content can be replaced while the container
 * stays in the tree. Atlas holds are counted in one table common to all layers, which makes loads
 * and unloads work in pairs across screens. Notifications and delayed sounds are tied to the layer
 * itself and call back into its members.
 */
#include "ui/board/CCLayerBoard.h"

#include <string>
#include <unordered_map>

#include "config/VnResolutionHelper.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/core/Dictionary.h"
#include "engine/core/FileUtils.h"
#include "engine/core/WorldReset.h"
#include "engine/core/NotificationCenter.h"
#include "engine/render/TextureCache.h"
#include "engine/run/Director.h"
#include "engine/run/Transition.h"
#include "engine/scene/SpriteFrame.h"

namespace {
// Used twice: for the container within the layer and for the content within the container.
constexpr int kBackgroundZ = -10;
constexpr int kMenuZ = 10;
constexpr float kSceneFadeSeconds = 0.5f;
constexpr const char* kSoundEffectKey = "SoundEffect";

// How many screens hold each atlas. The next scene is built, and loads its atlases, before the
// one it replaces unloads its own; the lobby and the game scene share the level bar's atlas, so
// without the count the lobby's unload took the frames the game's level bar draws its digits
// from. Emptied with the engine caches, which the frames live in.
std::unordered_map<std::string, int>& atlasHolders() {
    static auto* holders = new std::unordered_map<std::string, int>();  // outlives exit-time resets
    // The static initialiser runs once, so the table joins the reset a single time however often
    // this function is called.
    static const bool joined = [] {
        engine::joinWorldReset(engine::ResetStage::Caches, holders,
                               [](void* owner) { static_cast<std::unordered_map<std::string, int>*>(owner)->clear(); });
        return true;
    }();
    (void)joined;
    return *holders;
}
}  // namespace

// Runs init only. load and createView are separate calls, and menu_ stays null until createView
// has run.
CCLayerBoard* CCLayerBoard::create() {
    auto* layer = new CCLayerBoard();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    return engine::autoreleased(layer);
}

// Gives back the reference setBackgroundNode took on the content. The container has no reference
// of its own here; the node tree keeps it.
CCLayerBoard::~CCLayerBoard() {
    if (backgroundContent_) backgroundContent_->release();
}

bool CCLayerBoard::init() { return VnAdLayer::init(); }
void CCLayerBoard::onEnter() { VnAdLayer::onEnter(); }
void CCLayerBoard::onExit() { VnAdLayer::onExit(); }
void CCLayerBoard::onEnterTransitionDidFinish() { VnAdLayer::onEnterTransitionDidFinish(); }

engine::Size CCLayerBoard::getWinSize() const { return engine::Director::getInstance()->getWinSize(); }

// Passing null just clears the link and leaves the key state of both layers as it is. The previous
// layer is not retained, so it must outlive any use of the stored pointer.
void CCLayerBoard::setLastKeypadDelegate(CCLayerBoard* previous) {
    lastKeypadDelegate_ = previous;
    if (!previous) return;
    previous->setKeypadEnabled(false);
    setKeypadEnabled(true);
}

bool CCLayerBoard::createView() {
    if (layerCreated_) return true;
    layerCreated_ = true;
    menu_ = engine::Menu::create();
    menu_->setAnchorPoint({0, 0});
    menu_->setPosition(0, 0);
    addChild(menu_, kMenuZ);
    return true;
}

void CCLayerBoard::setBackgroundNode(engine::NodeRGBA* node, bool scaleFlag, float scale) {
    if (!backgroundNode_) {
        engine::NodeRGBA* holder = engine::NodeRGBA::create();
        holder->setAnchorPoint({0.5f, 0.5f});
        holder->ignoreAnchorPointForPosition(false);
        holder->setCascadeOpacityEnabled(true);
        // Stored before addChild because an alert overrides addChild to send children into the
        // background node, and must recognise the container itself as the exception.
        backgroundNode_ = holder;
        addChild(holder, kBackgroundZ);
    }
    // Setting the same content again changes nothing, not even when the scale arguments differ.
    if (node == backgroundContent_) return;
    // Retained before the old content is released, since the new node might be kept alive only by
    // the old one, for instance as its child.
    if (node) node->retain();
    if (backgroundContent_) {
        backgroundContent_->removeFromParentAndCleanup(true);
        backgroundContent_->release();
    }
    backgroundContent_ = node;
    // With null the old content is gone, but the container and the layer keep their last size.
    if (!node) return;

    // For example, content of 800 x 600 with a helper scale of 0.5 and `scale` 1 gives s = 0.5 and
    // a fitted size of 400 x 300. Content and container are both centred at (200, 150), so the
    // picture fills the layer from its origin. Without scaleFlag, `scale` is ignored.
    float s = scaleFlag ? vantorel::VnResolutionHelper::sharedResolutionHelper()->getBackgroundContentScale() * scale
                        : 1.0f;
    const engine::Size size = node->getContentSize();
    node->setScale(s);
    node->setAnchorPoint({0.5f, 0.5f});
    node->ignoreAnchorPointForPosition(false);
    node->setPosition(size.width * 0.5f * s, size.height * 0.5f * s);
    node->setCascadeOpacityEnabled(true);
    backgroundNode_->addChild(node, kBackgroundZ);

    const engine::Size fitted(size.width * s, size.height * s);
    backgroundNode_->setContentSize(fitted);
    setContentSize(fitted);
    backgroundNode_->setPosition(fitted.width * 0.5f, fitted.height * 0.5f);
}

void CCLayerBoard::loadTextureForKey(const char* name) {
    if (!name) return;
    // Counted on every call, even when the frames are already cached, so each load needs its own
    // unload.
    ++atlasHolders()[name];
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(std::string(name) + ".plist");
}

void CCLayerBoard::unloadTextureForKey(const char* name) {
    if (!name) return;
    // Another screen still holding the atlas keeps it. An atlas nobody loaded (screens unload
    // every machine's pictures, shown or not) is removed as before.
    auto& holders = atlasHolders();
    // With two holders the first unload lowers the count to 1 and returns; the second reaches 0,
    // erases the entry and goes on to remove frames and texture.
    if (auto held = holders.find(name); held != holders.end()) {
        if (--held->second > 0) return;
        holders.erase(held);
    }
    const std::string plist = std::string(name) + ".plist";
    if (engine::FileUtils::getInstance()->isFileExist(plist))
        engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(plist);
    engine::TextureCache::getInstance()->removeTextureForKey(std::string(name) + ".pvr.ccz");
}

// Uncounted, unlike the atlases: a single call drops the texture from the cache.
void CCLayerBoard::unloadFontTextureForKey(const char* name) {
    if (!name) return;
    engine::TextureCache::getInstance()->removeTextureForKey(std::string(name) + ".png");
}

// The observer holds a bare pointer to this layer, so it must be removed before the layer is
// destroyed. It is registered under notificationTarget(), the same key removeNotification uses.
void CCLayerBoard::addNotification(engine::SEL_CallFuncO selector, const char* name, engine::Ref* object) {
    if (!selector || !name) return;
    engine::NotificationCenter::getInstance()->addObserver(
        notificationTarget(), [this, selector](engine::Ref* sent) { (this->*selector)(sent); }, name, object);
}

void CCLayerBoard::removeNotification(const char* name) {
    if (name) engine::NotificationCenter::getInstance()->removeObserver(notificationTarget(), name);
}

void CCLayerBoard::preloadBackground(SoundBackground track) { GameSound::sharedGameSound()->preloadBackground(track); }
void CCLayerBoard::stopBackground() { GameSound::sharedGameSound()->stopBackground(); }
void CCLayerBoard::playLastBackgroundSound() { GameSound::sharedGameSound()->playLastBackgroundSound(); }
void CCLayerBoard::fadeToBackground(SoundBackground track, float targetVolume) {
    GameSound::sharedGameSound()->fadeToBackground(track, targetVolume);
}
void CCLayerBoard::preloadEffect(SoundEffect effect) { GameSound::sharedGameSound()->preloadEffect(effect); }
void CCLayerBoard::unloadEffect(SoundEffect effect) { GameSound::sharedGameSound()->unloadEffect(effect); }
unsigned CCLayerBoard::playEffect(SoundEffect effect, bool loop) {
    return GameSound::sharedGameSound()->playEffect(effect, loop);
}
void CCLayerBoard::stopEffect(unsigned playId) { GameSound::sharedGameSound()->stopEffect(playId); }

// The callback takes one object, so the effect number travels boxed in a dictionary and is cast
// back on arrival.
void CCLayerBoard::delayPlayEffect(SoundEffect effect, float delay) {
    engine::Dictionary* info = engine::Dictionary::create();
    info->setObject(engine::Integer::create(int(effect)), kSoundEffectKey);
    runAction(engine::Sequence::create(
        engine::DelayTime::create(delay),
        engine::CallFuncO::create(this, callfuncO_selector(CCLayerBoard::delayPlayEffectCallBack), info)));
}

// An argument that is not a dictionary, or an entry that is not an Integer, plays nothing.
void CCLayerBoard::delayPlayEffectCallBack(engine::Ref* info) {
    auto* dict = dynamic_cast<engine::Dictionary*>(info);
    if (!dict) return;
    auto* effect = dynamic_cast<engine::Integer*>(dict->objectForKey(kSoundEffectKey));
    if (effect) playEffect(SoundEffect(effect->getValue()), false);
}

void CCLayerBoard::replaseScene(engine::Scene* scene) {
    if (!scene) return;
    engine::Scene* fade = engine::TransitionFade::create(kSceneFadeSeconds, scene);
    // If no transition could be created, the scene is swapped in directly.
    engine::Director::getInstance()->replaceScene(fade ? fade : scene);
}

void CCLayerBoard::pushScene(engine::Scene* scene) {
    if (scene) engine::Director::getInstance()->pushScene(scene);
}

void CCLayerBoard::popScene() { engine::Director::getInstance()->popSceneWithFade(kSceneFadeSeconds); }
