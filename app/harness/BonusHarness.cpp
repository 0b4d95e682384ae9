// The bonus games over a stand-in game layer (coin rain and all) on a fresh profile:
// --scene bonus-a is the jar game of machine 0. The "bonus" script picks jars one after
// another to the end, marking "bonus-a-pick-N" for each pick, "bonus-a-reveal" and
// "bonus-a-settlement", then collects the win.

#include <memory>
#include <string>

#include "app/harness/HarnessPlayer.h"
#include "app/harness/HarnessRegistry.h"
#include "engine/render/ScreenshotRequests.h"
#include "engine/run/Director.h"
#include "engine/scene/Layer.h"
#include "scenes/bonus/BonusGameAAlert.h"
#include "scenes/common/GameLayerServices.h"
#include "scenes/common/WinningSettlementAlert.h"
#include "ui/board/CCAlertBaseDelegate.h"
#include "ui/board/CCLayerBoard.h"
#include "ui/effect/CoinsRainNode.h"

namespace slots::harness {

namespace {

constexpr unsigned kLongestRun = 60 * 60;  // frames: a run that never ends stops after a minute
constexpr unsigned kPickEvery = 40;        // frames between two picks of the script

// What the bonus game asks of the game layer under it: the coin rain, and being told when the
// settlement closes.
class BonusStage : public CCLayerBoard, public GameLayerServices, public CCAlertBaseDelegate {
public:
    static BonusStage* create() {
        auto* stage = new BonusStage();
        if (!stage->init()) {
            delete stage;
            return nullptr;
        }
        return engine::autoreleased(stage);
    }

    void addCoinsRain() override {
        if (rain_) rain_->stopParticle();
        rain_ = CoinsRainNode::create();
        if (rain_) addChild(rain_, CCAlertBase::kAlertZOrder + 1);
    }
    void removeCoinsRain() override {
        if (rain_) rain_->stopParticle();
        rain_ = nullptr;
    }
    void addParticleShadow() override {
        if (rain_) rain_->addShadow();
    }
    float addFlyingStars(const engine::Point&) override { return 0; }
    void updataLevelPrompt() override {}
    void resetResultLayer() override {}
    void alertDidDismiss(CCAlertBase* alert) override {
        if (dynamic_cast<WinningSettlementAlert*>(alert)) settled_ = true;
    }

    [[nodiscard]] bool isSettled() const { return settled_; }

private:
    BonusStage() = default;
    CoinsRainNode* rain_ = nullptr;  // child while it rains
    bool settled_ = false;
};

class BonusRun : public app::Application {
public:
    explicit BonusRun(bool scripted) : scripted_(scripted) {}

    bool applicationDidFinishLaunching() override {
        GameUser* user = prepareHarnessPlayer();
        if (!user) return false;
        user->setCurrentSlotsIndex(0);
        // The machine's symbols: a used jar shows one, as over the game scene.
        CCLayerBoard::loadTextureForKey("SlotScene_0/slots_0/hero");
        engine::Scene* scene = runBackdropScene();
        stage_ = BonusStage::create();
        stage_->setTag(GameLayerServices::kGameLayerTag);
        scene->addChild(stage_);
        jars_ = dynamic_cast<BonusGameAAlert*>(BonusGameALert::createWithIndex(0));
        if (!jars_ || !jars_->createView()) return false;
        jars_->setLastKeypadDelegate(stage_);
        jars_->setAlertDelegate(stage_);
        jars_->showInNode(stage_, true);
        return true;
    }

    void beforeFrame(unsigned frame) override {
        if (!scripted_ || finished_) return;
        if (frame >= kLongestRun) finished_ = true;
        BonusA* rules = jars_->getBonusModel();
        if (rules && !rules->isGameOver()) {
            if (frame >= 150 && frame % kPickEvery == 0 && next_ < BonusGameAAlert::kJarCount) {
                if (next_ > 0) engine::requestScreenshot("bonus-a-pick-" + std::to_string(next_));
                tapNode(jars_->getJar(next_++));
            }
            return;
        }
        if (!overAt_) overAt_ = frame;
        if (frame == overAt_ + 60 * 3 + 20) engine::requestScreenshot("bonus-a-reveal");
        if (frame == overAt_ + 60 * 4 + 30) engine::requestScreenshot("bonus-a-settlement");
        if (frame == overAt_ + 60 * 5) {
            for (engine::Node* child : stage_->getChildren())
                if (auto* settlement = dynamic_cast<WinningSettlementAlert*>(child)) settlement->onCollect(nullptr);
        }
        if (stage_->isSettled() || frame > overAt_ + 60 * 8) finished_ = true;
    }

    [[nodiscard]] bool scriptFinished() const override { return finished_; }

private:
    bool scripted_;
    engine::RefPtr<BonusStage> stage_;
    engine::RefPtr<BonusGameAAlert> jars_;
    int next_ = 0;
    unsigned overAt_ = 0;
    bool finished_ = false;
};

[[maybe_unused]] const bool registered = registerHarness({
    .name = "bonus-a",
    .help = "the jar game of machine 0 over a stand-in game layer",
    .scripts = {{"bonus", "pick jars to the end and collect, a picture at each step"}},
    .autoScript = "bonus",
    .frameWidth = 1280,
    .frameHeight = 768,
    .factory = [](const HarnessContext& run, std::string&) -> std::unique_ptr<app::Application> {
        return std::make_unique<BonusRun>(!run.script.empty());
    },
});

}  // namespace

}  // namespace slots::harness
