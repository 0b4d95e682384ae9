// A small game-like scene run through the real director and touch dispatcher: a background, a
// spin button that plays a sound and starts a reel-like strip moving under a clip, and a modal
// shade that takes the touches while it is up. Checked through what is drawn and heard.

#include <gtest/gtest.h>

#include "engine/action/ActionEase.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/core/FileUtils.h"
#include "engine/core/WorldReset.h"
#include "engine/render/TextureCache.h"
#include "engine/run/Transition.h"
#include "engine/scene/ClippingRectNode.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "tests/engine/run/DirectorFixture.h"

using namespace engine;

namespace {

// Darkens everything beneath and takes every touch, as the game's alerts do.
class Shade : public LayerColor {
public:
    static Shade* create() {
        auto* s = new Shade();
        s->initWithColor({0, 0, 0, 153}, 768, 1280);
        s->setTouchPriority(-147);
        s->setTouchEnabled(true);
        return autoreleased(s);
    }
    bool ccTouchBegan(Touch*, Event*) override { return true; }
};

class DemoLayer : public Layer {
public:
    static DemoLayer* create(AudioEngine* audio) {
        auto* l = new DemoLayer();
        l->audio_ = audio;
        l->init();
        return autoreleased(l);
    }

    bool init() override {
        Layer::init();
        Size win = Director::getInstance()->getWinSize();
        Sprite* background = Sprite::createWithSpriteFrameName("plain.png");
        background->setPosition(win.width / 2, win.height / 2);
        background->setScale(10);
        addChild(background, 0);

        window_ = ClippingRectNode::create({0, 0, 100, 100});
        window_->setPosition(334, 600);
        addChild(window_, 1);
        strip_ = Sprite::createWithSpriteFrameName("turned.png");
        strip_->setAnchorPoint({0, 0});
        window_->addChild(strip_);

        Sprite* face = Sprite::createWithSpriteFrameName("trimmed.png");
        MenuItemSprite* spin = MenuItemSprite::create(face, nullptr, this, menu_selector(DemoLayer::onSpin));
        spin->setScale(5);
        spin->setPosition(win.width / 2, 200);
        Menu* menu = Menu::create(spin, nullptr);
        menu->setPosition(0, 0);
        addChild(menu, 10);
        setKeypadEnabled(true);
        return true;
    }

    void onSpin(Ref*) {
        audio_->playEffect("button.mp3");
        ++spins;
        strip_->stopAllActions();
        strip_->setPosition(0, 0);
        strip_->runAction(Sequence::create(EaseSineOut::create(MoveBy::create(0.5f, {0, -150})),
                                           CallFunc::create([this] { audio_->playEffect("reel_0.wav"); }), nullptr));
        // A shade over everything until the reel stops.
        Shade* shade = Shade::create();
        addChild(shade, 2500, 256);
        shade->runAction(Sequence::create(DelayTime::create(0.5f), RemoveSelf::create(), nullptr));
    }

    void keyBackClicked() override { Director::getInstance()->popScene(); }

    int spins = 0;

private:
    AudioEngine* audio_ = nullptr;
    ClippingRectNode* window_ = nullptr;
    Sprite* strip_ = nullptr;
};

class Demo : public slots::test::DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        roots_ = FileUtils::getInstance()->getResourceRoots();
        FileUtils::getInstance()->addResourceRoot(SLOTS_FIXTURES_DIR);
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("engine/atlas.plist"));
        AudioEngine::setInstance(&audio);
    }
    void TearDown() override {
        DirectorFixture::TearDown();
        AudioEngine::setInstance(nullptr);
        resetWorld();
        FileUtils::getInstance()->setResourceRoots(roots_);
    }
    RecordingAudioEngine audio;
    std::vector<std::string> roots_;
};

}  // namespace

TEST_F(Demo, ASpinPlaysItsSoundsMovesTheStripUnderTheClipAndBlocksTouchesMeanwhile) {
    Scene* scene = Scene::create();
    DemoLayer* layer = DemoLayer::create(&audio);
    scene->addChild(layer);
    director->runWithScene(TransitionFade::create(0.5f, scene));
    // The scene fades in from black: the button does not answer meanwhile.
    frames(2);
    tap({384, 200});
    EXPECT_EQ(layer->spins, 0);
    frames(40);
    ASSERT_EQ(director->getRunningScene(), scene);

    EXPECT_TRUE(renderer.isShown("plain.png"));
    EXPECT_TRUE(renderer.isShown("turned.png"));
    tap({384, 200});
    EXPECT_EQ(layer->spins, 1);
    tap({384, 200});  // under the shade
    EXPECT_EQ(layer->spins, 1);

    frames(30);
    EXPECT_EQ(audio.effectsPlayed(), (std::vector<std::string>{"button.mp3", "reel_0.wav"}));
    // The strip (10 points high after the move below the window) is clipped away.
    auto strips = renderer.quadsNamed("turned.png");
    ASSERT_EQ(strips.size(), 1u);
    EXPECT_FALSE(renderer.isShown("turned.png"));
    tap({384, 200});  // the shade is gone
    EXPECT_EQ(layer->spins, 2);

    // The back key leaves: popping the only scene ends the director.
    director->getKeypadDispatcher()->dispatchBackClicked();
    frames(1);
    EXPECT_TRUE(director->hasEnded());
}
