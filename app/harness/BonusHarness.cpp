// The bonus games over a stand-in game layer (coin rain and all) on a fresh profile:
// --scene bonus-a is the jar game of machine 0, --scene bonus-b the chest game of machine 1.
// The "bonus" script picks to the end, marking "bonus-a-pick-N" / "bonus-b-pick-N" for each
// pick, "bonus-a-reveal" and "bonus-<a|b>-settlement", then collects the win.

#include <memory>
#include <string>

#include "app/harness/HarnessPlayer.h"
#include "app/harness/HarnessRegistry.h"
#include "engine/render/ScreenshotRequests.h"
#include "engine/run/Director.h"
#include "engine/scene/Layer.h"
#include "scenes/bonus/BonusGameAAlert.h"
#include "scenes/bonus/BonusGameBAlert.h"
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
    BonusRun(int machine, bool scripted) : machine_(machine), scripted_(scripted) {}

    bool applicationDidFinishLaunching() override {
        GameUser* user = prepareHarnessPlayer();
        if (!user) return false;
        if (machine_ == 1 && user->getLevel() < 20) user->setLevel(20);  // machine 1 opens at level 20
        user->setCurrentSlotsIndex(machine_);
        // The machine's symbols: a used jar or chest shows one, as over the game scene.
        CCLayerBoard::loadTextureForKey(machine_ == 0 ? "SlotScene_0/slots_0/hero" : "SlotScene_0/slots_1/hero");
        engine::Scene* scene = runBackdropScene();
        stage_ = BonusStage::create();
        stage_->setTag(GameLayerServices::kGameLayerTag);
        scene->addChild(stage_);
        game_ = BonusGameALert::createWithIndex(machine_);
        if (!game_ || !game_->createView()) return false;
        game_->setLastKeypadDelegate(stage_);
        game_->setAlertDelegate(stage_);
        game_->showInNode(stage_, true);
        return true;
    }

    void beforeFrame(unsigned frame) override {
        if (!scripted_ || finished_) return;
        if (frame >= kLongestRun) finished_ = true;
        const bool over = machine_ == 0 ? playJars(frame) : playChests(frame);
        if (!over) return;
        const std::string name = machine_ == 0 ? "bonus-a" : "bonus-b";
        if (!overAt_) overAt_ = frame;
        if (machine_ == 0 && frame == overAt_ + 60 * 3 + 20) engine::requestScreenshot("bonus-a-reveal");
        if (frame == overAt_ + 60 * 4 + 30) engine::requestScreenshot(name + "-settlement");
        if (frame == overAt_ + 60 * 5) {
            for (engine::Node* child : stage_->getChildren())
                if (auto* settlement = dynamic_cast<WinningSettlementAlert*>(child)) settlement->onCollect(nullptr);
        }
        if (stage_->isSettled() || frame > overAt_ + 60 * 8) finished_ = true;
    }

    [[nodiscard]] bool scriptFinished() const override { return finished_; }

private:
    // A jar every kPickEvery frames; true once the game is decided.
    bool playJars(unsigned frame) {
        auto* jars = static_cast<BonusGameAAlert*>(game_.get());
        BonusA* rules = jars->getBonusModel();
        if (!rules || rules->isGameOver()) return true;
        if (frame >= 150 && frame % kPickEvery == 0 && next_ < BonusGameAAlert::kJarCount) {
            if (next_ > 0) engine::requestScreenshot("bonus-a-pick-" + std::to_string(next_));
            tapNode(jars->getJar(next_++));
        }
        return false;
    }

    // Whenever the chests take a pick, coins first, then a doubler, a skull last; true once the
    // end has started.
    bool playChests(unsigned frame) {
        auto* chests = static_cast<BonusGameBAlert*>(game_.get());
        if (chests->isEnded()) return true;
        if (frame < 150 || !chests->getChestMenu()->isEnabled() || frame < nextPickAt_) return false;
        for (int type : {kChestTypeCoins, kChestTypeDoubler, kChestTypeSkull})
            for (int i = 0; i < BonusGameBAlert::kChestCount; ++i) {
                Chest* chest = chests->getChest(i);
                if (!chest->isEnabled() || chest->getType() != type) continue;
                if (next_ > 0) engine::requestScreenshot("bonus-b-pick-" + std::to_string(next_));
                ++next_;
                tapNode(chest);
                nextPickAt_ = frame + 90;
                return false;
            }
        return false;
    }

    int machine_;
    bool scripted_;
    engine::RefPtr<BonusStage> stage_;
    engine::RefPtr<BonusGameALert> game_;
    int next_ = 0;
    unsigned nextPickAt_ = 0;
    unsigned overAt_ = 0;
    bool finished_ = false;
};

HarnessEntry bonusEntry(int machine) {
    return {
        .name = machine == 0 ? "bonus-a" : "bonus-b",
        .help = machine == 0 ? "the jar game of machine 0 over a stand-in game layer"
                             : "the chest game of machine 1 over a stand-in game layer",
        .scripts = {{"bonus", "pick to the end and collect, a picture at each step"}},
        .autoScript = "bonus",
        .frameWidth = 1280,
        .frameHeight = 768,
        .factory = [machine](const HarnessContext& run, std::string&) -> std::unique_ptr<app::Application> {
            return std::make_unique<BonusRun>(machine, !run.script.empty());
        },
    };
}

[[maybe_unused]] const bool registeredJars = registerHarness(bonusEntry(0));
[[maybe_unused]] const bool registeredChests = registerHarness(bonusEntry(1));

}  // namespace

}  // namespace slots::harness
