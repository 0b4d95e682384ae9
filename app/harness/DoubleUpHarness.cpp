// The double-up gamble over a plain backdrop, on a win of --win N coins (default 5000) already
// paid into a fresh profile, as after a winning spin. The "doubleup" script guesses a colour
// right, a suit wrong, buys the win back with gems and collects, marking "doubleup-dealt",
// "doubleup-won", "doubleup-lost", "doubleup-bought-back" and "doubleup-collected". It knows
// the cards to come by seeding the game's generator and drawing ahead once, then seeding it
// again: every draw still goes through the profile.

#include <memory>
#include <string>
#include <vector>

#include "app/harness/HarnessPlayer.h"
#include "app/harness/HarnessRegistry.h"
#include "config/CCRandomUtil.h"
#include "engine/render/ScreenshotRequests.h"
#include "engine/run/Director.h"
#include "kit/ProcessRandom.h"
#include "scenes/doubleup/DoubleUpAlert.h"
#include "scenes/doubleup/DoubleUpFailAlert.h"

namespace slots::harness {

namespace {

constexpr unsigned kLongestRun = 60 * 40;  // frames: a run that never ends stops after 40 s
constexpr long kScriptSeed = 20261225;

class DoubleUpRun : public app::Application {
public:
    DoubleUpRun(int win, bool scripted) : win_(win), scripted_(scripted) {}

    bool applicationDidFinishLaunching() override {
        GameUser* user = prepareHarnessPlayer();
        if (!user) return false;
        user->addCoins(win_);
        user->setWinCount(win_);
        if (scripted_) {
            user->setGemsCount(user->getGemsCount() + DoubleUpFailAlert::getGemsCount() * 4);
            vantorel::seedProcessRandom(kScriptSeed);
            for (int i = 0; i < 2; ++i) draws_.push_back(CardType(CCRandomUtil::randomRangeInt(1, 4)));
            vantorel::seedProcessRandom(kScriptSeed);
        }
        engine::Scene* scene = runBackdropScene();
        gamble_ = DoubleUpAlert::create();
        if (!gamble_) return false;
        gamble_->showInNode(scene, true);
        return true;
    }

    void beforeFrame(unsigned frame) override {
        if (!scripted_ || finished_) return;
        if (frame >= kLongestRun) finished_ = true;
        // Each step waits for the screen to be ready for it.
        const bool ready = gamble_->getBetButton(kCardTypeRed)->isEnabled();
        switch (step_) {
            case 0:
                if (frame >= 90 && ready) {
                    engine::requestScreenshot("doubleup-dealt");
                    tapNode(gamble_->getBetButton(colourOf(draws_[0])));
                    step_ = 1;
                }
                break;
            case 1:
                if (ready) {
                    engine::requestScreenshot("doubleup-won");
                    tapNode(gamble_->getBetButton(draws_[1] == kCardTypeClub ? kCardTypeSpade : kCardTypeClub));
                    step_ = 2;
                }
                break;
            case 2:
                if (DoubleUpFailAlert* fail = failAlert(); fail && fail->isEnabled()) {
                    engine::requestScreenshot("doubleup-lost");
                    tapNode(fail->getTryAgainButton());
                    step_ = 3;
                }
                break;
            case 3:
                if (ready) {
                    engine::requestScreenshot("doubleup-bought-back");
                    gamble_->onClaimCallback(nullptr);
                    doneAt_ = frame + 50;
                    step_ = 4;
                }
                break;
            case 4:
                if (frame >= doneAt_) {
                    engine::requestScreenshot("doubleup-collected");
                    finished_ = true;
                }
                break;
        }
    }

    [[nodiscard]] bool scriptFinished() const override { return finished_; }

private:
    static CardType colourOf(CardType suit) {
        return suit == kCardTypeHeart || suit == kCardTypeDiamond ? kCardTypeRed : kCardTypeBlack;
    }
    DoubleUpFailAlert* failAlert() const {
        for (engine::Node* child : gamble_->getChildren())
            if (auto* fail = dynamic_cast<DoubleUpFailAlert*>(child)) return fail;
        return nullptr;
    }

    int win_;
    bool scripted_;
    engine::RefPtr<DoubleUpAlert> gamble_;
    std::vector<CardType> draws_;
    int step_ = 0;
    unsigned doneAt_ = 0;
    bool finished_ = false;
};

[[maybe_unused]] const bool registered = registerHarness({
    .name = "doubleup",
    .help = "the double-up gamble on a win",
    .options = {{"--win", "N", "the win at stake, coins (default 5000)"}},
    .scripts = {{"doubleup", "a right guess, a wrong one, a buy-back and the collect, a picture at each"}},
    .autoScript = "doubleup",
    .frameWidth = 1280,
    .frameHeight = 768,
    .factory = [](const HarnessContext& run, std::string& error) -> std::unique_ptr<app::Application> {
        int win = 5000;
        if (!run.intOption("--win", 1, 100000000, &win, error)) return nullptr;
        return std::make_unique<DoubleUpRun>(win, !run.script.empty());
    },
});

}  // namespace

}  // namespace slots::harness
