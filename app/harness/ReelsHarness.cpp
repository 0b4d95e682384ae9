// The machine on its own: a stand-alone reels scene of machine 0 or 1 with its background,
// reels, frame, level bar and tip strip, a spin button, and buttons that force a result through
// the profile's stop override (stops found with the designer tools' evaluator): a line win, five
// of a kind, a big win, free spins and the bonus trigger (whose settlement alert follows the
// banner). The "reels" script plays each of them and marks "reels-idle", "reels-spinning",
// "reels-stopping", "line-win", "five-of-a-kind", "big-win", "free-spins", "bonus-game" and
// "settlement".

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/harness/HarnessPlayer.h"
#include "app/harness/HarnessRegistry.h"
#include "app/harness/ResultStops.h"
#include "config/LocalizedNames.h"
#include "config/VnResolutionHelper.h"
#include "engine/render/ScreenshotRequests.h"
#include "engine/run/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "kit/LogUtil.h"
#include "model/data/GameUser.h"
#include "model/rules/Slots.h"
#include "model/rules/WinningControlHandler.h"
#include "scenes/common/GameLayerServices.h"
#include "scenes/common/ResValues.h"
#include "scenes/common/WinningSettlementAlert.h"
#include "scenes/reels/EffectLayer.h"
#include "scenes/reels/PayLineDrawNode.h"
#include "scenes/reels/ReelSprite.h"
#include "scenes/reels/ResultLayer.h"
#include "scenes/reels/TipSprite.h"
#include "ui/board/CCLayerBoard.h"
#include "ui/effect/CoinsRainNode.h"
#include "ui/effect/FlyingStarsNode.h"
#include "ui/effect/LevelPromptNode.h"
#include "ui/label/VnLabelBMFont.h"
#include "ui/menu/CCMenuItemSpriteExt.h"
#include "ui/sound/GameSound.h"

namespace slots::harness {

namespace {

constexpr unsigned kLongestRun = 60 * 90;  // frames: a script that never ends stops after 90 s

// The reels, the win presentation and their effects, played like the game layer plays them.
class ReelsStage : public engine::Layer,
                   public GameLayerServices,
                   public ReelSpriteDelegate,
                   public ResultLayerDelegate,
                   public EffectLayerDelegate,
                   public CCAlertBaseDelegate {
public:
    // Building can fail after some children were added, so a half-built stage is deleted and the
    // caller gets null. A finished stage is autoreleased: a caller that needs it for longer must
    // hold a reference, as ReelsRun does through its RefPtr.
    static ReelsStage* create(int machine) {
        auto* stage = new ReelsStage();
        if (!stage->build(machine)) {
            delete stage;
            return nullptr;
        }
        return engine::autoreleased(stage);
    }

    // One spin, onto `wanted`'s stops when given; false when the reels are busy or the spin is refused.
    bool spin(const WantedResult* wanted) {
        // A spin started while the reels turn or an effect plays would reset stopped_ and mix two
        // results. The request is dropped, not queued.
        if (spinning_ || effect_) return false;
        if (wanted) {
            std::string error;
            // The seed goes up before the search, so the first forced spin uses seed 1 and the
            // second seed 2. Pressing the same button again therefore searches a different random
            // sequence and can land on other stops.
            auto stops = findStopsFor(*wanted, machine_, &error, ++seed_);
            if (!stops) {
                LogUtil::error("reels harness: %s", error.c_str());
                return false;
            }
            // The override has to be in place before spin() is called below, since it applies to
            // the next spin the profile makes.
            GameUser::currentUser()->setNextSpinStops(*stops);
        }
        // Ends what is left of the previous presentation before the profile starts a new result.
        result_->finish(false);
        const int status = GameUser::currentUser()->spin();
        if (status != kSpinStatusSpun) {
            // After a refusal the forced stops are withdrawn, so they cannot decide a later plain
            // spin. If coins were short, 100000 are added, but this call still returns false and
            // the caller has to ask again.
            GameUser::currentUser()->clearNextSpinStops();
            if (status == kSpinStatusOutOfCoins) GameUser::currentUser()->addCoins(100000);  // the harness pays on
            return false;
        }
        // Both are set before the reels start, because the stop callback ignores calls while
        // spinning_ is false and counts upwards from stopped_.
        spinning_ = true;
        stopped_ = 0;
        for (ReelSprite* reel : engine::typedItems<ReelSprite>(reels_)) {
            reel->endLinesResult();
            reel->startSpinAction(false);
        }
        return true;
    }
    // The result is taken by value, so the pointer handed on stays valid for the whole call.
    void spinWanted(WantedResult wanted) { spin(&wanted); }

    [[nodiscard]] bool isSpinning() const { return spinning_; }
    [[nodiscard]] bool isPresenting() const { return presenting_; }
    [[nodiscard]] EffectLayer* getEffect() const { return effect_; }
    [[nodiscard]] WinningSettlementAlert* getSettlement() const { return settlement_; }
    // Here k counts from 0 in the order build adds the reels, and it must stay below kReelCount.
    [[nodiscard]] ReelSprite* reel(int k) const { return static_cast<ReelSprite*>(reels_->objectAtIndex(std::size_t(k))); }

    // --- game layer services ---------------------------------------------------------------
    void addCoinsRain() override {
        // One rain is tracked at a time. The running one is stopped before its pointer is
        // replaced, as nothing here could reach it afterwards.
        if (coinsRain_) coinsRain_->stopParticle();
        coinsRain_ = CoinsRainNode::create();
        if (coinsRain_) addChild(coinsRain_, 2501);
    }
    void removeCoinsRain() override {
        if (coinsRain_) coinsRain_->stopParticle();
        coinsRain_ = nullptr;
    }
    void addParticleShadow() override {
        if (coinsRain_) coinsRain_->addShadow();
    }
    // Returns the flight time in the unit the stars report, or 0 when there is no level bar or no
    // stars could be made. Both end points are converted from world space because the stars become
    // children of this stage.
    float addFlyingStars(const engine::Point& worldPoint) override {
        if (!levelBar_) return 0;
        FlyingStarsNode* stars = FlyingStarsNode::createNode(convertToNodeSpace(worldPoint),
                                                             convertToNodeSpace(levelBar_->getStarWorldPosition()), 0, false);
        if (!stars) return 0;
        stars->setTarget(this, callfuncN_selector(ReelsStage::starArrived));
        addChild(stars, 2002);
        return stars->getDuration();
    }
    void updataLevelPrompt() override {
        if (levelBar_) levelBar_->updateLevel(true);
    }
    void resetResultLayer() override { result_->resetAllSymbol(true); }

    // --- the reels -------------------------------------------------------------------------
    void reelSpriteWillFixWild(ReelSprite*) override {
        // This works as a barrier: calls return early until all the reels have reached
        // ReelStatusFixWild, and the call that finds them all there releases them together.
        for (ReelSprite* reel : engine::typedItems<ReelSprite>(reels_))
            if (reel->getReelStatus() != ReelStatusFixWild) return;
        for (ReelSprite* reel : engine::typedItems<ReelSprite>(reels_)) reel->fixWild();
    }
    void reelSpriteDidStopSpinAction(ReelSprite*) override {
        // The order of the two tests matters: a stop reported outside a spin returns before the
        // count goes up. With five reels, the first four calls return here and the fifth settles
        // the spin.
        if (!spinning_ || ++stopped_ < kReelCount) return;
        spinning_ = false;
        GameUser* user = GameUser::currentUser();
        user->setLevelUp(false);  // the harness has no level-up alert
        // The spin is settled and its result refreshed before getSpinResult is read, so the
        // presentation works from this spin's figures.
        user->spinDone();
        user->updateSpinResult();
        SpinResult* spin = user->getSpinResult();
        // A missing or non-winning result ends the spin here: presenting_ stays false and the
        // reels are free for the next one.
        if (!spin || spin->getResultType() != kSpinResultWin) return;
        presenting_ = true;
        // The result layer needs the reels, the line node and the result data before begin. From
        // there it drives the presentation and calls back into the delegate methods below, which
        // answer with showResult when it may go on.
        result_->setReelsArray(reels_);
        result_->setPayLineNode(payLines_);
        result_->setBaseResultDic(spin->getBaseResultDic());
        result_->begin(false);
    }

    // --- the presentation ------------------------------------------------------------------
    void resultLayerDidFinsished(ResultLayer*) override { presenting_ = false; }
    void showEffectLayer(ResultLayer*, EffectType type) override { openEffect(type); }
    void showFreeSpinsLayer(ResultLayer*) override { openEffect(EffectTypeFreeSpins); }
    void showBonusLayer(ResultLayer*) override {
        openEffect(EffectTypeBonusGame);
        // The flag outlasts this call: effectLayerDidFinished reads it to put the settlement
        // between the banner and the rest of the presentation.
        bonusPending_ = true;
    }
    // This stage has nothing to show for a level-up, so it tells the result layer to go on at
    // once.
    void showLevelUpLayer(ResultLayer*) override { result_->showResult(); }
    void effectLayerDidFinished(EffectLayer* layer) override {
        layer->removeFromParentAndCleanup(true);
        // Both spin and openEffect take a non-null effect_ to mean that an effect is playing, so
        // it is cleared as soon as the layer has left the tree.
        effect_ = nullptr;
        if (bonusPending_) {
            // No bonus game here: its settlement stands in, over a coin rain.
            bonusPending_ = false;
            addCoinsRain();
            settlement_ = WinningSettlementAlert::create();
            if (settlement_) {
                // The amount is a fixed 20 times the bet: a bet of 50 shows 1000.
                settlement_->setWinningCount(GameUser::currentUser()->getCurrentBet() * 20);
                settlement_->setAlertDelegate(this);
                settlement_->showInNode(this, true);
                // Returning here holds back showResult until alertDidDismiss. If the alert could
                // not be created, control falls through and the presentation goes on without it.
                return;
            }
        }
        result_->showResult();
    }
    void alertDidDismiss(CCAlertBase*) override {
        // Cleared before the presentation goes on, because the script takes a non-null settlement
        // to mean that the alert is still up.
        settlement_ = nullptr;
        result_->showResult();
    }

private:
    ReelsStage() = default;

    // The order follows the dependencies: the profile's machine, the atlases, the nodes that take
    // frames from them, then the buttons. Returning false makes create delete the stage.
    bool build(int machine) {
        if (!Layer::init()) return false;
        setTag(kGameLayerTag);
        GameUser* user = GameUser::currentUser();
        user->setCurrentSlotsIndex(machine);
        // The current machine follows from the index set just above, so the two calls cannot be
        // swapped.
        machine_ = user->getCurrentSlots();
        if (!machine_) return false;
        const int res = machine_->getSlotsResID();
        char name[64];
        for (const char* atlas : {"bg_gamelayer", "hero", "bg_reel", "frame_reel"}) {
            // With a resource ID of 3 the first pass loads "SlotScene_0/slots_3/bg_gamelayer". The
            // pictures below ask for bare frame names such as "bg_reel.png", so these atlases have
            // to be loaded first.
            std::snprintf(name, sizeof name, "SlotScene_0/slots_%d/%s", res, atlas);
            CCLayerBoard::loadTextureForKey(name);
        }
        CCLayerBoard::loadTextureForKey("GameLayer/GameLayer");
        CCLayerBoard::loadTextureForKey(vantorel::getLocalizedFileName("GameLayer/GameLayer").c_str());
        CCLayerBoard::loadTextureForKey("GameLayer/EffectABC");
        CCLayerBoard::loadTextureForKey(LevelPromptNode::kAtlas);

        const engine::Size win = engine::Director::getInstance()->getWinSize();
        const float background = vantorel::VnResolutionHelper::sharedResolutionHelper()->getBackgroundContentScale();
        // The reel background and the frame share this height, which keeps them lined up on every
        // screen.
        const float reelsY = scenes::resNumber(870, 728);
        // A frame that cannot be found is skipped: the stage then lacks that picture, but the
        // build goes on.
        auto picture = [&](const char* frame, const engine::Point& at, int z, float scale) {
            if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame)) {
                sprite->setPosition(at);
                sprite->setScale(scale);
                addChild(sprite, z);
            }
        };
        picture("bg_gamelayer.png", {win.width / 2, win.height / 2}, 0, background);
        picture("bg_reel.png", {win.width / 2, reelsY}, 0, background);
        // The z values stack the stage: backgrounds at 0, reels at 1998, pay lines at 1999, the
        // frame over them at 2000, tips and buttons at 2001, stars at 2002, rain at 2501 and
        // effects at 3000. A new layer has to fit into this order.
        picture("frame_reel.png", {win.width / 2, reelsY}, 2000, 1);

        reels_ = engine::Array::create();
        for (int i = 0; i < kReelCount; ++i) {
            ReelSprite* reel = ReelSprite::create(i, machine_->getReelSymbolsCount(i));
            if (!reel) return false;
            // Reels stand at equal steps across: with a start of 100 and a reel width of 150, reel
            // 2 is at 400. The height is asked for reel by reel.
            reel->setPosition(machine_->getSlotsPositionx() + float(i) * machine_->getSlotsReelWidth(), machine_->getSlotsReelPostionY(i));
            reel->setDelegate(this);
            addChild(reel, 1998);
            // The position in this array is the reel's number, which reel(k) relies on.
            reels_->addObject(reel);
        }
        payLines_ = PayLineDrawNode::create();
        addChild(payLines_, 1999);
        tip_ = TipSprite::create();
        tip_->setPosition(win.width / 2, scenes::resNumber(260, 210));
        addChild(tip_, 2001);
        tip_->updataTips(TipTypeNormal, 0, 0, kSymbolNone);
        result_ = ResultLayer::create();
        result_->setDelegate(this);
        result_->setTipSprite(tip_);
        addChild(result_, 2000);

        // The reader is installed before the bar is created, so it is in place for the updateLevel
        // call below. It captures nothing and so does not depend on this stage staying alive. The
        // floor of 1 keeps the maximum usable as a divisor.
        LevelPromptNode::setLevelProgressReader([] {
            GameUser* player = GameUser::currentUser();
            return LevelProgress{player->getLevel(), player->getCurrentLevelExp(), std::max(1, player->getNextLevelMaxExp())};
        });
        levelBar_ = LevelPromptNode::create();
        if (levelBar_) {
            levelBar_->setAnchorPoint({0, 0});
            levelBar_->setPosition(scenes::resNumber(10), 0);
            addChild(levelBar_, 2000);
            levelBar_->updateLevel(false);
        }
        buildButtons(win);
        return true;
    }

    void buildButtons(const engine::Size& win) {
        engine::Menu* menu = engine::Menu::create();
        menu->setPosition(0, 0);
        addChild(menu, 2001);
        if (auto* spinButton = CCMenuItemSpriteExt::createWithFrameNames("GameLayer/btn_spin_nor.png", "GameLayer/btn_spin_dow.png")) {
            if (engine::Sprite* caption = engine::Sprite::createWithSpriteFrameName("GameLayer/str_spin_nor.png")) {
                caption->setPosition(spinButton->getContentSize().width / 2, spinButton->getContentSize().height / 2);
                spinButton->addChild(caption, 1);
            }
            // With this anchor the button's own bottom right corner sits exactly in the screen's
            // corner.
            spinButton->setAnchorPoint({1, 0});
            spinButton->setPosition(win.width, 0);
            spinButton->setCallback([this](engine::Ref*) {
                GameSound::sharedGameSound()->playEffect(SoundEffectButton);
                spin(nullptr);
            });
            menu->addChild(spinButton);
        }
        // The forcing buttons down the right edge, above the spin button.
        const WantedResult wanted[] = {WantedResult::LineWin, WantedResult::FiveOfAKind, WantedResult::BigWin,
                                       WantedResult::FreeSpins, WantedResult::BonusGame};
        // The column starts below the top edge and y moves down after each button.
        float y = win.height - scenes::resNumber(90);
        for (WantedResult w : wanted) {
            auto* button = CCMenuItemSpriteExt::createWithFrameNames("GameLayer/btn_blue_nor.png", "GameLayer/btn_blue_dow.png");
            // The five buttons share the same frames, so if one cannot be made the loop stops.
            if (!button) break;
            button->setScale(0.8f);
            if (vantorel::VnLabelBMFont* label = vantorel::VnLabelBMFont::create(wantedResultName(w), TipSprite::kFont)) {
                // Shrinks a long caption to 90% of the button's width but never enlarges a short
                // one: on a button 200 wide, a label 240 wide gets 180 / 240 = 0.75. The inner
                // floor of 1 avoids a division by zero for an empty label.
                label->setScale(std::min(1.0f, button->getContentSize().width * 0.9f / std::max(1.0f, label->getContentSize().width)));
                label->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2);
                button->addChild(label, 1);
            }
            button->setAnchorPoint({1, 0.5f});
            button->setPosition(win.width - scenes::resNumber(20), y);
            // The loop variable is captured by value, since the callback runs long after the loop
            // has ended.
            button->setCallback([this, w](engine::Ref*) {
                GameSound::sharedGameSound()->playEffect(SoundEffectButton);
                spinWanted(w);
            });
            menu->addChild(button);
            // The height is multiplied by the same 0.8 as the button's scale, so the gap stays
            // even. Changing one means changing the other.
            y -= button->getContentSize().height * 0.8f + scenes::resNumber(16);
        }
    }

    void openEffect(EffectType type) {
        // One effect layer exists at a time; a further effect is handed to the one playing instead
        // of being stacked as a second layer.
        if (effect_) {
            effect_->pushANewEffect(type);
            return;
        }
        effect_ = EffectLayer::createWithType(type);
        if (!effect_) return;
        effect_->setAnchorPoint({0, 0});
        effect_->setPosition(0, 0);
        effect_->setDelegate(this);
        addChild(effect_, 3000);
    }

    // Called by the flying stars through the target set in addFlyingStars, so the level bar
    // changes when they land and not when they set off.
    void starArrived(engine::Node*) { updataLevelPrompt(); }

    Slots* machine_ = nullptr;
    // The array is not a child of any node, so this reference is what keeps it alive. The raw
    // pointers below rely on the stage's child list instead.
    engine::RefPtr<engine::Array> reels_;
    PayLineDrawNode* payLines_ = nullptr;   // children
    TipSprite* tip_ = nullptr;
    ResultLayer* result_ = nullptr;
    LevelPromptNode* levelBar_ = nullptr;
    EffectLayer* effect_ = nullptr;         // child while one plays
    CoinsRainNode* coinsRain_ = nullptr;    // child while it rains
    WinningSettlementAlert* settlement_ = nullptr;
    bool spinning_ = false;
    bool presenting_ = false;
    // Set when a bonus banner opens and used up when the effect layer finishes.
    bool bonusPending_ = false;
    int stopped_ = 0;
    unsigned seed_ = 0;
};

// The "reels" script: one plain spin pictured while it turns and stops, then each forced
// result pictured while it is presented.
class ReelsRun : public app::Application {
public:
    ReelsRun(int machine, bool scripted) : machine_(machine), scripted_(scripted) {}

    bool applicationDidFinishLaunching() override {
        GameUser* user = prepareHarnessPlayer();
        if (!user) return false;
        // Win control stays out of the way: the forced results are what the reels show.
        user->setGameEvent(kGameEventNone);
        WinningControlHandler::releaseInstance();
        // Tops the balance up without lowering it: 2500 becomes 100000, while 250000 stays, so the
        // script's spins are not refused for lack of coins.
        user->setCoinsCount(std::max(user->getCoinsCount(), 100000));
        engine::Scene* scene = engine::Scene::create();
        // The profile must be ready by now, because building the stage sets its machine and reads
        // it back.
        stage_ = ReelsStage::create(machine_);
        if (!stage_) return false;
        scene->addChild(stage_);
        engine::Director::getInstance()->runWithScene(scene);
        return true;
    }

    void beforeFrame(unsigned frame) override {
        if (!scripted_ || finished_) return;
        if (frame >= kLongestRun) finished_ = true;
        // Frames since the current step began. Steps are timed by this and not by the absolute
        // frame, so a slow step delays the following ones without upsetting their timing.
        const unsigned since = frame - stepAt_;
        auto next = [&] {
            ++step_;
            stepAt_ = frame;
        };
        // The settlement counts as busy too, because it opens after its effect layer has already
        // gone.
        auto idle = [&] { return !stage_->isSpinning() && !stage_->getEffect() && !stage_->getSettlement(); };
        switch (step_) {
            case 0:
                // Testing for equality makes this happen once. As stepAt_ starts at 0, the idle
                // picture is requested at frame 60 and the first spin starts in that same frame.
                if (since == 60) {
                    engine::requestScreenshot("reels-idle");
                    stage_->spin(nullptr);
                    next();
                }
                break;
            case 1:
                if (since == 20) engine::requestScreenshot("reels-spinning");
                // Looks for the moment when reel 1 has got as far as fixing its wilds while reel 3
                // has not begun to stop. The comparisons rely on the order of the ReelStatus
                // values.
                if (since > 20 && stage_->reel(1)->getReelStatus() >= ReelStatusFixWild &&
                    stage_->reel(3)->getReelStatus() < ReelStatusStopping) {
                    engine::requestScreenshot("reels-stopping");
                    next();
                }
                // If that moment is never seen, the script moves on after 600 frames, without the
                // picture.
                if (since > 600) next();
                break;
            // The last argument is the delay from the reels' rest to the picture. It is longer for
            // results whose effect takes time to reach its middle.
            case 2: force(frame, since, WantedResult::LineWin, "line-win", 90); break;
            case 3: force(frame, since, WantedResult::FiveOfAKind, "five-of-a-kind", 100); break;
            case 4: force(frame, since, WantedResult::BigWin, "big-win", 200); break;
            case 5: force(frame, since, WantedResult::FreeSpins, "free-spins", 190); break;
            case 6: force(frame, since, WantedResult::BonusGame, "bonus-game", 190); break;
            case 7:
                // Notes the frame on which the alert is first seen; pictured_ keeps later frames
                // from moving that mark.
                if (stage_->getSettlement() && !pictured_ && since > 20) {
                    pictured_ = true;
                    settledAt_ = frame;
                }
                // An alert first seen at frame 3000 is pictured at 3150, then collected as if its
                // button had been tapped, which lets the presentation go on.
                if (pictured_ && frame == settledAt_ + 150) {
                    engine::requestScreenshot("settlement");
                    stage_->getSettlement()->onCollect(nullptr);
                    next();
                }
                // Gives up on the settlement after 900 frames, so a bonus spin that was skipped
                // does not hold up the script.
                if (since > 900) next();
                break;
            default:
                // The run ends once nothing is moving or open, and after at least 60 frames of
                // this last step.
                if (idle() && since > 60) finished_ = true;
                break;
        }
    }

    [[nodiscard]] bool scriptFinished() const override { return finished_; }

private:
    // Waits for the reels to rest, spins onto `wanted`, and pictures `moment` `after` frames
    // after the presentation began (the effect's middle for tiers and features).
    void force(unsigned frame, unsigned since, WantedResult wanted, const char* moment, unsigned after) {
        // The step has two phases, spread over many frames: while forced_ is false it waits for
        // its turn to spin, and afterwards it waits for the picture.
        if (!forced_) {
            // The previous step ends at its picture, often with its effect still playing, so that
            // effect has to close first. The 30 frames leave a short pause.
            if (stage_->isSpinning() || stage_->getEffect() || stage_->getSettlement() || since < 30) return;
            forced_ = stage_->spin(&wanted);
            if (!forced_) {  // no such stops on this machine: go on without the picture
                ++step_;
                stepAt_ = frame;
            }
            return;
        }
        // Zero means that the reels have not come to rest yet. The first frame at rest is stored,
        // and that is also when a win starts to be presented.
        if (!stage_->isSpinning() && presentedAt_ == 0) presentedAt_ = frame;
        // For the line win with its delay of 90, reels at rest on frame 1000 are pictured on frame
        // 1090.
        if (presentedAt_ != 0 && frame == presentedAt_ + after) {
            engine::requestScreenshot(moment);
            // Both marks are reset for the next forced result, which shares them.
            forced_ = false;
            presentedAt_ = 0;
            ++step_;
            stepAt_ = frame;
            if (step_ == 7) pictured_ = false;
        }
    }

    int machine_;
    bool scripted_;
    engine::RefPtr<ReelsStage> stage_;
    int step_ = 0;
    unsigned stepAt_ = 0, presentedAt_ = 0, settledAt_ = 0;
    bool forced_ = false, pictured_ = false, finished_ = false;
};

// Initialising this constant is what registers the harness at program start. Its value is not
// read, hence the attribute.
[[maybe_unused]] const bool registered = registerHarness({
    .name = "reels",
    .help = "a machine's reels with a spin button and buttons that force each kind of result",
    .options = {{"--machine", "N", "machine to show (0 or 1, default 0)"}},
    .scripts = {{"reels", "a spin, then a line win, five of a kind, a big win, free spins and the bonus, pictured"}},
    .autoScript = "reels",
    .frameWidth = 1280,
    .frameHeight = 768,
    .factory = [](const HarnessContext& run, std::string& error) -> std::unique_ptr<app::Application> {
        int machine = 0;
        // A machine number outside 0 to 1 gives no application. The 0 set above is the default
        // that the help text promises.
        if (!run.intOption("--machine", 0, 1, &machine, error)) return nullptr;
        // A named script makes the run play by itself; without one the stage waits for its
        // buttons.
        return std::make_unique<ReelsRun>(machine, !run.script.empty());
    },
});

}  // namespace

}  // namespace slots::harness
