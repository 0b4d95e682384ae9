// A stand-in scene of the engine's pieces, kept from before the game's screens existed: one
// scene with sprites from an atlas (a 5 x 3 reel window of the machine's symbols that spins when
// the spin button is tapped), bitmap-font and system-font labels, a particle system, a skeletal
// animation and music. It uses the generated art when the resource folder has it and plain
// shapes where it does not. The back key ends the program (with a message box).
//
// The "demo" script taps the spin button and marks the moments "demo-start", "demo-spin" and
// "demo-result" for screenshots.

#include <memory>
#include <cstdio>
#include <utility>
#include <vector>

#include "app/harness/HarnessRegistry.h"
#include "app/harness/HarnessSearchPaths.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/FileUtils.h"
#include "engine/render/ScreenshotRequests.h"
#include "engine/run/Director.h"
#include "engine/run/TouchDispatcher.h"
#include "engine/scene/Armature.h"
#include "engine/scene/BMFont.h"
#include "engine/scene/ClippingRectNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/MessageBox.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

using namespace engine;

namespace slots::harness {

namespace {

constexpr int kReels = 5;
constexpr int kRows = 3;
constexpr int kSymbols = 13;          // hero/Symbol_1.png .. Symbol_13.png
constexpr float kSpinSeconds = 1.0f;  // the first reel's spin; each next one 0.25 s longer
constexpr float kSymbolChange = 0.06f;  // seconds between pictures while a reel spins
constexpr const char* kSymbolAtlas = "SlotScene_0/slots_0/hero.plist";
constexpr const char* kButtonAtlas = "GameLayer/GameLayer.plist";
constexpr const char* kCaptionAtlas = "GameLayer/GameLayer-en.plist";
constexpr const char* kSkeleton = "Animation/ChestBreak/ChestBreak.ExportJson";

bool exists(const std::string& name) { return FileUtils::getInstance()->isFileExist(name); }

// The demo's reels only need to look shuffled: a small generator of their own leaves the game's
// and the particles' sequences alone.
unsigned nextPick() {
    // The fixed seed gives the same sequence in every run. Unsigned arithmetic wraps on overflow,
    // and the result is taken from the upper bits, giving 0 to 32767.
    static unsigned state = 12345;
    state = state * 1103515245u + 12345u;
    return (state >> 16) & 0x7fff;
}

class DemoLayer : public Layer {
public:
    // The layer comes back autoreleased, so a caller that wants to keep it has to add it to a
    // parent or retain it.
    static DemoLayer* create() {
        auto* layer = new DemoLayer();
        layer->init();
        return autoreleased(layer);
    }

    bool init() override {
        Layer::init();
        const Size win = Director::getInstance()->getWinSize();
        setContentSize(win);

        addChild(LayerColor::create({58, 8, 22, 255}, win.width, win.height), -10);
        // The existence check comes first, so a missing sheet is never handed to the loader. These
        // three flags have to be set before the build calls below, which choose between sprites
        // and plain shapes by them.
        haveSymbols_ = exists(kSymbolAtlas) && SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSymbolAtlas);
        haveButtons_ = exists(kButtonAtlas) && SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kButtonAtlas);
        haveCaptions_ = exists(kCaptionAtlas) && SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kCaptionAtlas);

        buildTitle(win);
        buildReels(win);
        buildButton(win);
        buildEffects(win);

        setKeypadEnabled(true);
        // Without this the reels would never turn: spin() only sets timers, and update() counts
        // them down.
        scheduleUpdate();
        AudioEngine::getInstance()->playBackgroundMusic("LobbyBG.mp3", true);
        return true;
    }

    // The frame cache is shared and outlives the layer, so the three sheets are taken out again
    // here, whether or not they were loaded.
    ~DemoLayer() override {
        SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kSymbolAtlas);
        SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kButtonAtlas);
        SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kCaptionAtlas);
    }

    // Starts all reels at once with staggered stopping times: 1.0 s for the first, 1.0 + 0.25 * 4
    // = 2.0 s for the fifth. The click sounds on each tap, but while a reel still turns the tap
    // changes nothing else.
    void spin(Ref*) {
        AudioEngine::getInstance()->playEffect("button.mp3");
        if (spinning_ > 0) return;
        spinning_ = kReels;
        for (int reel = 0; reel < kReels; ++reel) reelTime_[reel] = kSpinSeconds + 0.25f * float(reel);
        burst("Particle/explode.plist", {getContentSize().width / 2, getContentSize().height * 0.58f}, -1);
    }

    // A one-off effect that removes itself when its last particle has died.
    void burst(const char* file, const Point& at, float seconds) {
        ParticleSystem* p = ParticleSystem::create(file);
        if (!p) return;
        // Zero or a negative value keeps the duration the effect's own file sets; spin() passes -1
        // for that.
        if (seconds > 0) p->setDuration(seconds);
        p->setPosition(at);
        p->setAutoRemoveOnFinish(true);
        addChild(p, 20);
    }

    // The button's anchor point in world coordinates, which is where the script places its touch.
    // Without a button it is a default point.
    [[nodiscard]] Point spinButtonPosition() const { return button_ ? button_->convertToWorldSpaceAR({0, 0}) : Point(); }

    // Counts each turning reel down and swaps its pictures on a second, shorter timer. The last
    // reel to stop sets off the coin fountain.
    void update(float dt) override {
        for (int reel = 0; reel < kReels; ++reel) {
            // A stopped reel is skipped, so its stop is counted and heard only once per spin.
            if (reelTime_[reel] <= 0) continue;
            reelTime_[reel] -= dt;
            changeTimer_[reel] -= dt;
            if (changeTimer_[reel] <= 0) {
                // The timer restarts at the full interval and drops any overshoot. At 60 frames
                // per second 0.06 s runs out on the fourth frame, so the pictures change about 15
                // times a second.
                changeTimer_[reel] = kSymbolChange;
                for (int row = 0; row < kRows; ++row) showSymbol(reel, row, int(nextPick() % kSymbols) + 1);
            }
            if (reelTime_[reel] <= 0) {
                --spinning_;
                AudioEngine::getInstance()->playEffect("reel_0.wav");
                if (spinning_ == 0) {
                    AudioEngine::getInstance()->playEffect("coins_effect.mp3");
                    burst("Particle/CoinsFountain.plist", {getContentSize().width / 2, getContentSize().height * 0.3f}, 0.8f);
                }
            }
        }
    }

    void keyBackClicked() override {
        showMessageBox("Vantorel Slots", "Thanks for playing the demo.", "OK");
        Director::getInstance()->end();
    }

private:
    void buildTitle(const Size& win) {
        Node* title = nullptr;
        if (exists("Font/Title.fnt")) title = LabelBMFont::create("Vantorel Slots", "Font/Title.fnt");
        // Also taken when the font file exists but no label could be made from it, so title is set
        // before it is positioned. The tip below falls back the same way.
        if (!title) title = LabelTTF::create("Vantorel Slots", "", win.height * 0.05f);
        title->setPosition(win.width / 2, win.height * 0.92f);
        addChild(title, 5);

        Node* tip = exists("Font/GameTip.fnt")
                        ? static_cast<Node*>(LabelBMFont::create("Good luck! Tap SPIN", "Font/GameTip.fnt", win.width * 0.8f,
                                                                 TextHAlignment::Center))
                        : nullptr;
        if (!tip) tip = LabelTTF::create("Good luck! Tap SPIN", "", win.height * 0.03f);
        tip->setPosition(win.width / 2, win.height * 0.30f);
        addChild(tip, 5);

        LabelTTF* system = LabelTTF::create("系统字体 · system font", "", win.height * 0.025f);
        system->setColor({255, 226, 140});
        system->setPosition(win.width / 2, win.height * 0.85f);
        addChild(system, 5);
    }

    void buildReels(const Size& win) {
        // Cells are square, so the width alone sets the window's height. The reels take 88% of the
        // width and leave 6% on each side; 768 wide gives cells of about 135 and a window of about
        // 676 x 406.
        const float cell = win.width * 0.88f / kReels;
        const Rect window{win.width * 0.06f, win.height * 0.42f, cell * kReels, cell * kRows};
        DrawNode* frame = DrawNode::create();
        // The frame reaches 8 units beyond the window on every side. It lies at a lower z than the
        // clip, so the symbols are drawn over it.
        const Point corners[4] = {{window.getMinX() - 8, window.getMinY() - 8},
                                  {window.getMaxX() + 8, window.getMinY() - 8},
                                  {window.getMaxX() + 8, window.getMaxY() + 8},
                                  {window.getMinX() - 8, window.getMaxY() + 8}};
        frame->drawPolygon(corners, 4, {0.10f, 0.02f, 0.05f, 1}, 4, {0.95f, 0.76f, 0.30f, 1});
        addChild(frame, 0);

        // The clip rectangle is in the node's own coordinates, hence the zero origin; the node
        // itself is moved to the window's corner. Cell positions below are therefore relative to
        // the window.
        ClippingRectNode* clip = ClippingRectNode::create({0, 0, window.size.width, window.size.height});
        clip->setPosition(window.origin);
        addChild(clip, 1);
        for (int reel = 0; reel < kReels; ++reel) {
            for (int row = 0; row < kRows; ++row) {
                Node* cellNode = nullptr;
                if (haveSymbols_) {
                    // Counts through the symbols cell by cell and wraps after 13: reel 0 starts
                    // with 1, 2, 3, while the last two of the 15 cells get 1 and 2 again.
                    Sprite* s = Sprite::createWithSpriteFrameName("hero/Symbol_" + std::to_string(1 + (reel * 3 + row) % kSymbols) + ".png");
                    if (s) {
                        const Size size = s->getContentSize();
                        // Fits the longer side to 95% of the cell, which keeps the picture's
                        // proportions and leaves a small gap to its neighbours.
                        s->setScale(cell * 0.95f / std::max(size.width, size.height));
                        cellNode = s;
                    }
                }
                // Reached when the atlas is absent or the frame is not in it. The dot's red rises
                // with the reel and its blue falls with the row, so each cell has its own colour.
                if (!cellNode) {
                    auto* dot = DrawNode::create();
                    dot->drawDot({0, 0}, cell * 0.38f, {0.2f + 0.15f * float(reel), 0.5f, 0.9f - 0.15f * float(row), 1});
                    cellNode = dot;
                }
                cellNode->setPosition(cell * (float(reel) + 0.5f), cell * (float(row) + 0.5f));
                clip->addChild(cellNode);
                cells_[reel][row] = cellNode;
            }
        }
    }

    // Works on whatever buildReels() put in the cell. A sprite changes its frame and keeps the
    // scale worked out for its first picture; a drawn dot has no frames, so the number becomes an
    // angle, 2 giving 55.4.
    void showSymbol(int reel, int row, int symbol) {
        auto* sprite = dynamic_cast<Sprite*>(cells_[reel][row]);
        if (sprite) sprite->setDisplayFrameWithName("hero/Symbol_" + std::to_string(symbol) + ".png");
        else if (cells_[reel][row]) cells_[reel][row]->setRotation(float(symbol) * 27.7f);
    }

    // Builds the picture button only when both faces exist, and otherwise a text item. Both call
    // spin(), so taps and the script work the same with or without the art.
    void buildButton(const Size& win) {
        MenuItem* item = nullptr;
        if (haveButtons_) {
            Sprite* normal = Sprite::createWithSpriteFrameName("GameLayer/btn_spin_nor.png");
            Sprite* pressed = Sprite::createWithSpriteFrameName("GameLayer/btn_spin_dow.png");
            if (normal && pressed && haveCaptions_) {
                // The caption is its own picture (one per language) on the button face.
                for (auto [face, caption] : {std::pair{normal, "GameLayer/str_spin_nor.png"},
                                             std::pair{pressed, "GameLayer/str_spin_dow.png"}}) {
                    // A missing caption picture leaves that face bare but still usable.
                    if (Sprite* text = Sprite::createWithSpriteFrameName(caption)) {
                        text->setPosition(face->getContentSize().width / 2, face->getContentSize().height / 2);
                        face->addChild(text);
                    }
                }
            }
            if (normal && pressed) item = MenuItemSprite::create(normal, pressed, this, menu_selector(DemoLayer::spin));
        }
        if (!item) {
            LabelTTF* text = LabelTTF::create("SPIN", "", win.height * 0.045f);
            text->setColor({255, 215, 90});
            item = MenuItemLabel::create(text, this, menu_selector(DemoLayer::spin));
        }
        Menu* menu = Menu::create({item});
        // With the menu at the origin, the item's position below reads as layer coordinates.
        menu->setPosition(0, 0);
        item->setPosition(win.width / 2, win.height * 0.2f);
        addChild(menu, 10);
        button_ = item;
    }

    // Each effect is optional: a file that is missing or fails to load leaves the scene without
    // it.
    void buildEffects(const Size& win) {
        if (ParticleSystem* stars = ParticleSystem::create("Particle/Scenestar01.plist")) {
            stars->setPosition(win.width / 2, win.height * 0.55f);
            addChild(stars, 15);
        }
        if (exists(kSkeleton) && ArmatureDataManager::getInstance()->addArmatureFileInfo(kSkeleton)) {
            if (Armature* chest = Armature::create("ChestBreak")) {
                chest->setPosition(win.width * 0.86f, win.height * 0.21f);
                chest->setScale(0.7f);
                chest->getAnimation()->play("ChestBreak2", -1, 1);
                addChild(chest, 12);
            }
        }
    }

    bool haveSymbols_ = false;
    bool haveButtons_ = false;
    bool haveCaptions_ = false;
    Node* cells_[kReels][kRows] = {};   // children of the clip
    MenuItem* button_ = nullptr;        // inside the menu
    float reelTime_[kReels] = {};       // seconds each reel still spins
    // Seconds until a reel's next change of pictures. Starting at zero makes the first update of a
    // spin change them at once.
    float changeTimer_[kReels] = {};
    // How many reels still turn; spin() sets it to kReels and refuses a new spin until it is back
    // at zero.
    int spinning_ = 0;
};

class DemoRun : public app::Application {
public:
    explicit DemoRun(std::string script) : script_(std::move(script)) {}
    ~DemoRun() override {
        // Gives back the reference taken at launch. Launch may not have got that far, hence the
        // null check.
        if (layer_) layer_->release();
    }
    // A copy would hold the same layer pointer and release it a second time.
    DemoRun(const DemoRun&) = delete;
    DemoRun& operator=(const DemoRun&) = delete;

    bool applicationDidFinishLaunching() override {
        // Has to come before the layer is created, because its init() already looks for files.
        layHarnessSearchPaths();
        Scene* scene = Scene::create();
        DemoLayer* layer = DemoLayer::create();
        scene->addChild(layer);
        // The scene has its own reference; this one keeps the pointer valid for beforeFrame() even
        // if the scene lets the layer go.
        layer->retain();
        layer_ = layer;
        Director::getInstance()->runWithScene(scene);
        return true;
    }

    // Drives the script by frame number. The tap at frame 40 starts a spin whose last reel stops 2
    // s, or 120 frames, later at about 160, so the picture at 165 shows resting reels. Longer spin
    // times need later frames here. Without a script nothing is done and the run never reports
    // itself finished.
    void beforeFrame(unsigned frame) override {
        if (script_.empty() || finished_) return;
        // Frames at 60 per second: look, spin, watch the reels stop, look again.
        switch (frame) {
            case 30: requestScreenshot("demo-start"); break;
            case 40:
                if (layer_ && layer_->isRunning()) {
                    const Point p = layer_->spinButtonPosition();
                    // Began and ended with the same touch id at the same point make a tap, sent
                    // through the dispatcher as a finger's would be.
                    Director::getInstance()->getTouchDispatcher()->touchBegan(1, p);
                    Director::getInstance()->getTouchDispatcher()->touchEnded(1, p);
                }
                break;
            case 60: requestScreenshot("demo-spin"); break;
            case 165: requestScreenshot("demo-result"); break;
            case 210: finished_ = true; break;
            default: break;
        }
    }

    [[nodiscard]] bool scriptFinished() const override { return finished_; }

private:
    std::string script_;
    bool finished_ = false;
    DemoLayer* layer_ = nullptr;  // retained for the script
};

// The constant exists for its initialiser, which registers the harness during start-up before
// main() needs it.
[[maybe_unused]] const bool registered = registerHarness({
    .name = "demo",
    .help = "the engine's pieces: reels of sprites, labels, particles, a skeleton, music",
    .scripts = {{"demo", "tap the spin button and picture the start, the spin and the result"}},
    // Laid out for the portrait phone it was made on.
    .frameWidth = 768,
    .frameHeight = 1280,
    .standInRank = 1,
    .factory = [](const HarnessContext& run, std::string&) -> std::unique_ptr<app::Application> {
        return std::make_unique<DemoRun>(run.script);
    },
});

}  // namespace

}  // namespace slots::harness
