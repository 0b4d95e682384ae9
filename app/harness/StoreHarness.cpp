// The store and the settings over a plain scene that shows the player's coins and gems, with
// buttons to open either again: --scene store, --scene settings. Purchases go through the
// platform's billing (on the desktop its simulator: the F key or --next-purchase makes the next
// one fail, C cancels it).
//
// The "store" script buys a coins product and a gems product through real taps, sees the next
// purchase fail (the store stays usable and nothing is credited), and marks a picture at each
// step: "store-coins", "store-coins-bought", "store-gems", "store-gems-bought", "store-failed".

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "app/harness/HarnessBilling.h"
#include "app/harness/HarnessRegistry.h"
#include "app/harness/HarnessSearchPaths.h"
#include "engine/core/NotificationCenter.h"
#include "engine/render/ScreenshotRequests.h"
#include "engine/run/Director.h"
#include "engine/run/TouchDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "model/data/DataSource.h"
#include "store/IAPHelper.h"
#include "store/screens/AlertParts.h"
#include "store/screens/ProductMenuItem.h"
#include "store/screens/SettingAlert.h"
#include "store/screens/StoreAlert.h"
#include "ui/board/CCLayerBoard.h"
#include "ui/label/CCAnimateLabel.h"
#include "ui/label/VnLabelBMFont.h"

namespace slots::harness {

namespace {

constexpr const char* kBalanceFont = "Font/Store.fnt";
// The billing answers in real time (the desktop's simulator after half a second), while a script
// steps game time as fast as it can: an answer later than this many seconds fails the script.
constexpr double kAnswerSeconds = 10;

// The plain scene: a dark backdrop, the balance (following the profile's notifications), and a
// store and a settings button.
class StoreHarnessLayer : public CCLayerBoard, public StoreAlertDelegate {
public:
    // The layer comes back autoreleased, so a caller that keeps it must hold a reference, as
    // StoreRun does with layer_.
    static StoreHarnessLayer* create() {
        auto* layer = new StoreHarnessLayer();
        if (!layer->init()) {
            delete layer;
            return nullptr;
        }
        return engine::autoreleased(layer);
    }

    // Reached both from onEnter() and from the launch. The getLayerCreated() check makes the later
    // call return early, so nothing is added twice.
    bool createView() override {
        if (getLayerCreated()) return true;
        CCLayerBoard::createView();
        loadTextureForKey(storescreens::kCommonAtlas);
        const engine::Size win = getWinSize();
        // The order -20 keeps the backdrop behind the balance and the hint, which are added at 1.
        addChild(engine::LayerColor::create({24, 30, 52, 255}, win.width, win.height), -20);
        // Created empty because showBalance() below fills it. If the font gives no label, balance_
        // stays null and showBalance() does nothing.
        balance_ = vantorel::VnLabelBMFont::create("", kBalanceFont, -1, engine::TextHAlignment::Center);
        if (balance_) {
            balance_->setPosition(win.width / 2, win.height * 0.93f);
            addChild(balance_, 1);
        }
        showBalance();
        if (auto* hint = vantorel::VnLabelBMFont::create(
                "F: the next purchase fails    C: it is cancelled    Esc: back", kBalanceFont)) {
            hint->setScale(0.6f);
            hint->setPosition(win.width / 2, win.height * 0.86f);
            addChild(hint, 1);
        }
        auto button = [this](const char* text, float x, std::function<void()> pressed) {
            vantorel::VnLabelBMFont* caption = vantorel::VnLabelBMFont::create(text, kBalanceFont);
            if (caption) caption->setScale(0.6f);
            engine::MenuItem* item = storescreens::createButton("common/btn_circle_nor.png", "common/btn_circle_dow.png",
                                                                caption, std::move(pressed));
            item->setPosition(x, getWinSize().height * 0.12f);
            getMenu()->addChild(item);
        };
        // The two buttons sit equally far from the middle: on a width of 1280 their x is 486.4 and
        // 793.6, either side of 640.
        button("Store", win.width * 0.38f, [this] { openStore(StoreAlertTabTypeCoins); });
        button("Settings", win.width * 0.62f, [this] { openSettings(); });
        return true;
    }

    void onEnter() override {
        CCLayerBoard::onEnter();
        createView();
        addNotification(callfuncO_selector(StoreHarnessLayer::balanceChanged), kNotificationUpdateCoins);
        addNotification(callfuncO_selector(StoreHarnessLayer::balanceChanged), kNotificationUpdateGems);
        // When the view was built earlier, createView() above returned without touching the label,
        // so a change made before the observers were added is picked up here.
        showBalance();
    }

    // Opens the store over this layer on the given tab, or returns null if it can't be created.
    // The pointer carries no ownership; StoreRun holds its own reference in alert_.
    StoreAlert* openStore(StoreAlertTabType tab) {
        StoreAlert* store = StoreAlert::create(tab);
        if (!store) return nullptr;
        // Makes the store report to purchaseSuccessful() here, which the script later checks
        // against the notifications.
        store->setStoreAlertDelegate(this);
        store->setLastKeypadDelegate(this);
        store->showInNode(this, true);
        return store;
    }

    SettingAlert* openSettings() {
        SettingAlert* settings = SettingAlert::create();
        if (!settings) return nullptr;
        settings->setBgm(SoundBackgroundLobby);
        settings->setLastKeypadDelegate(this);
        settings->showInNode(this, true);
        return settings;
    }

    // Counts purchases by way of the delegate, apart from StoreRun's credited_, which counts
    // notifications, so the script can tell that both routes work.
    void purchaseSuccessful(StoreAlert*) override { ++purchases_; }
    [[nodiscard]] int purchases() const { return purchases_; }

    // One handler serves both notifications: it ignores the sender and reads both totals afresh.
    void balanceChanged(engine::Ref*) { showBalance(); }

private:
    StoreHarnessLayer() = default;

    void showBalance() {
        if (!balance_) return;
        GameUser* user = DataSource::sharedDataSource()->getGameUser();
        balance_->setString("Coins " + CCAnimateLabel::formatNumber(user->getCoinsCount(), LabelFormatInteger) +
                            "     Gems " + CCAnimateLabel::formatNumber(user->getGemsCount(), LabelFormatInteger));
    }

    vantorel::VnLabelBMFont* balance_ = nullptr;  // child
    int purchases_ = 0;
};

// Presses and releases at the middle of the node, through the touch dispatcher rather than by
// calling the button's action. A size of 100 by 40 gives the local point (50, 20), which is then
// converted to world space so that the node's place under its parents counts. A null node is
// ignored; the script notices at a later step, when the expected tab or answer is missing.
void tap(engine::Node* node) {
    if (!node) return;
    const engine::Size size = node->getContentSize();
    const engine::Point at = node->convertToWorldSpace({size.width / 2, size.height / 2});
    engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
    touches->touchBegan(1, at);
    touches->touchEnded(1, at);
}

// Runs the store or the settings over the plain scene. Without a script it just opens the alert
// and leaves it to the user. With one, beforeFrame() moves the script along, while the
// notification observers count the billing's answers for it.
class StoreRun : public app::Application {
public:
    enum class Opens { Store, Settings };
    StoreRun(Opens opens, std::string script) : opens_(opens), script_(std::move(script)) {}
    // The observers capture this, so they must be gone before the object is.
    ~StoreRun() override { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

    bool applicationDidFinishLaunching() override {
        layHarnessSearchPaths();
        engine::Scene* scene = engine::Scene::create();
        layer_ = StoreHarnessLayer::create();
        scene->addChild(layer_.get());
        engine::Director::getInstance()->runWithScene(scene);
        // Builds the view here so that the alert opened next has it beneath, whether or not
        // onEnter() has run yet.
        layer_->createView();
        if (opens_ == Opens::Settings)
            alert_ = layer_->openSettings();
        else
            alert_ = store_ = layer_->openStore(StoreAlertTabTypeCoins);
        auto* center = engine::NotificationCenter::getInstance();
        // Both counters are running totals for the whole run and are never reset, which is why the
        // script expects 1, then 2 credited.
        center->addObserver(this, [this](engine::Ref*) { ++credited_; }, kNotificationDidPurchaseProduct);
        center->addObserver(this, [this](engine::Ref*) { ++failed_; }, kNotificationPurchaseProductFailed);
        // Without an alert the launch reports failure; the script steps use alert_ and store_ with
        // no null check.
        return alert_ != nullptr;
    }

    void beforeFrame(unsigned) override {
        // An empty script name means a run by hand, which never finishes by itself.
        if (script_.empty() || finished_) return;
        if (opens_ == Opens::Settings) return settingsStep();
        storeStep();
    }

    [[nodiscard]] bool scriptFinished() const override { return finished_; }

private:
    // One step of the store script per frame: a step that marks a picture acts no further, so
    // the picture shows what the step before did.
    void storeStep() {
        // Done is exempt because the store has been dismissed by then, and waiting for it to be
        // enabled could hold the run up for good.
        if (!alert_->isEnabled() && step_ != Step::Done) return;  // still opening
        GameUser* user = DataSource::sharedDataSource()->getGameUser();
        // A case that breaks moves on to the next step; one that returns stays on its step and is
        // looked at again next frame.
        switch (step_) {
            case Step::Open:
                engine::requestScreenshot("store-coins");
                break;
            case Step::BuyCoins:
                // Noted before the tap, as CoinsBought compares the new balance with it.
                coins_ = user->getCoinsCount();
                buy(StoreAlertTabTypeCoins, 2);
                break;
            case Step::CoinsBought:
                if (!answered(1, 0)) return;
                report(user->getCoinsCount() > coins_, "the coins were credited");
                engine::requestScreenshot("store-coins-bought");
                break;
            case Step::GemsTab:
                // The tab buttons are tagged with their tab type, so the type finds the button.
                // The result is checked a step later, in GemsShown.
                tap(store_->getTabMenu()->getChildByTag(StoreAlertTabTypeGems));
                break;
            case Step::GemsShown:
                report(store_->getCurrentTab() == StoreAlertTabTypeGems, "the gems tab is shown");
                engine::requestScreenshot("store-gems");
                break;
            case Step::BuyGems:
                gems_ = user->getGemsCount();
                buy(StoreAlertTabTypeGems, 3);
                break;
            case Step::GemsBought:
                // Two credited in total: the coins purchase and this one.
                if (!answered(2, 0)) return;
                report(user->getGemsCount() > gems_, "the gems were credited");
                engine::requestScreenshot("store-gems-bought");
                break;
            case Step::BuyFailing:
                // Both balances are read again, since the purchases so far have changed them and
                // the failed one must leave both as they are now.
                coins_ = user->getCoinsCount();
                gems_ = user->getGemsCount();
                // The outcome has to be chosen before the tap that starts the purchase.
                report(chooseNextPurchaseOutcome(HarnessPurchaseOutcome::Fail), "the billing can fail a purchase");
                buy(StoreAlertTabTypeGems, 1);
                break;
            case Step::Failed:
                // Still two credited, plus one failure. Had this purchase been credited instead,
                // the counts would be 3 and 0, the wait would run out and the script would fail.
                if (!answered(2, 1)) return;
                report(user->getCoinsCount() == coins_ && user->getGemsCount() == gems_, "the failure credited nothing");
                report(store_->getParent() && store_->isEnabled(), "the store stays open and usable");
                report(layer_->purchases() == 2, "the store's opener heard of both purchases");
                engine::requestScreenshot("store-failed");
                break;
            case Step::Close:
                store_->dismiss(true);
                break;
            case Step::Done:
                // The dismissal takes its time, so the run ends once the store has left its
                // parent. alert_ still holds a reference, which keeps store_ valid here.
                if (store_->getParent()) return;
                std::printf("store script: %s (%d purchases credited, %d failed)\n", ok_ ? "passed" : "FAILED",
                            credited_, failed_);
                finished_ = true;
                return;
        }
        // Relies on the order of the Step values: a new step must stand in the enum where it is to
        // be played, with Done last.
        step_ = Step(int(step_) + 1);
        // Restarted at each move, so the wait in answered() is measured from the purchase's tap.
        stepStarted_ = std::chrono::steady_clock::now();
    }

    // Needs no step counter: the first frame on which the settings are enabled marks the picture
    // and ends the run.
    void settingsStep() {
        if (!alert_->isEnabled()) return;
        engine::requestScreenshot("settings");
        finished_ = true;
    }

    void buy(StoreAlertTabType tab, int number) { tap(store_->getProductItem(tab, number)); }

    // Whether the billing has answered as many purchases as expected; a late answer fails.
    bool answered(int credited, int failed) {
        if (credited_ >= credited && failed_ >= failed) return true;
        // Measured on the steady clock rather than in frames, because a scripted run can play many
        // frames while the billing is still waiting.
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - stepStarted_).count() > kAnswerSeconds) {
            report(false, "the billing answered in time");
            // Skips the remaining steps. The false returned below makes the caller return before
            // it advances, so step_ stays at Done and the next frame goes on to the summary.
            step_ = Step::Done;
            store_->dismiss(false);
        }
        return false;
    }

    // A miss is printed and remembered in ok_, but the script plays on, so one run can show
    // several. The text in what completes the words "expected ...".
    void report(bool passed, const char* what) {
        if (!passed) std::fprintf(stderr, "store script: expected %s\n", what);
        ok_ = ok_ && passed;
    }

    enum class Step { Open, BuyCoins, CoinsBought, GemsTab, GemsShown, BuyGems, GemsBought, BuyFailing, Failed, Close, Done };
    Opens opens_;
    std::string script_;
    engine::RefPtr<StoreHarnessLayer> layer_;
    // Owns a reference to the open alert for the whole run, even after it is dismissed.
    engine::RefPtr<CCAlertBase> alert_;
    // Stays null in a settings run, where storeStep() is not called.
    StoreAlert* store_ = nullptr;  // alert_ when the store is shown
    Step step_ = Step::Open;
    std::chrono::steady_clock::time_point stepStarted_ = std::chrono::steady_clock::now();
    int credited_ = 0, failed_ = 0;
    // Balances noted just before a purchase, to compare with once it is answered.
    int coins_ = 0, gems_ = 0;
    bool ok_ = true;
    bool finished_ = false;
};

// The initializer does the work: the harness registers itself during static initialization, and
// the constant is there to make that happen.
[[maybe_unused]] const bool storeRegistered = registerHarness({
    .name = "store",
    .help = "the store over a plain scene showing the balance (F: the next purchase fails, C: it is cancelled)",
    .scripts = {{"store", "buy coins and gems and see a failed purchase, a picture of each step"}},
    .autoScript = "store",
    .frameWidth = 1280,
    .frameHeight = 768,
    .factory = [](const HarnessContext& run, std::string&) -> std::unique_ptr<app::Application> {
        // StoreRun only tests whether the script name is empty; Opens decides which steps are
        // played.
        return std::make_unique<StoreRun>(StoreRun::Opens::Store, run.script);
    },
});

[[maybe_unused]] const bool settingsRegistered = registerHarness({
    .name = "settings",
    .help = "the settings over a plain scene (music, sound effects, support mail, rating, version)",
    .scripts = {{"settings", "open the settings and picture them"}},
    .autoScript = "settings",
    .frameWidth = 1280,
    .frameHeight = 768,
    .factory = [](const HarnessContext& run, std::string&) -> std::unique_ptr<app::Application> {
        return std::make_unique<StoreRun>(StoreRun::Opens::Settings, run.script);
    },
});

}  // namespace

}  // namespace slots::harness
