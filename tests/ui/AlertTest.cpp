/*
 * Steps CCAlertBase and CCLayerBoard through running frames and checks what a caller or player
 * would notice: delegate calls, positions, sounds, touches, the back key and atlas lifetime. The
 * fixture puts one layer, host, on the stage; makeAlert and showAlert build alerts that report to
 * a shared DelegateLog and name host as the layer that gets the back key again. Time is counted in
 * frames, 60 to the second, so durations appear as frame counts. An alert of type none is open
 * when showInNode returns, while the animated types need their frames first. Tests that read an
 * alert after its removal hold it in a RefPtr.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/NotificationCenter.h"
#include "engine/run/KeypadDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "kit/VnRecordingHost.h"
#include "tests/ui/UiTestFixture.h"
#include "ui/board/CCAlertBase.h"
#include "ui/board/CCLayerBoard.h"
#include "ui/menu/CustomDropDownListBox.h"

namespace {

using engine::Point;
using slots::test::UiTest;

// Writes down the delegate callbacks in the order they arrive, without noting which alert sent
// them. A test that has to tell two alerts apart clears calls in between or gives one of them its
// own log.
struct DelegateLog : CCAlertBaseDelegate {
    std::vector<std::string> calls;
    void alertWillShow(CCAlertBase*) override { calls.push_back("willShow"); }
    void alertDidShow(CCAlertBase*) override { calls.push_back("didShow"); }
    void alertWillDismiss(CCAlertBase*) override { calls.push_back("willDismiss"); }
    void alertDidDismiss(CCAlertBase*) override { calls.push_back("didDismiss"); }
    [[nodiscard]] bool has(const std::string& call) const {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
};

// Fixture whose host layer is on the stage and holds the back key before an alert is shown. That
// is the state the tests expect to find again once an alert has gone.
class AlertTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        scene = runScene();
        host = CCLayerBoard::create();
        host->createView();
        scene->addChild(host);
        // With its keypad on, host becomes the current back-key delegate, the one an alert takes
        // over from.
        host->setKeypadEnabled(true);
    }

    // A 400 x 300 alert, shown as every caller shows one.
    CCAlertBase* makeAlert(int type = CCAlertAnimationTypeNone) {
        CCAlertBase* alert = CCAlertBase::createWithBackgroundNode(engine::LayerColor::create({90, 0, 40, 255}, 400, 300));
        alert->setAnimationType(CCAlertAnimationType(type));
        // Names who gets the back key when the alert goes. For a nested alert this is the outer
        // alert instead.
        alert->setLastKeypadDelegate(host);
        alert->setAlertDelegate(&log);
        return alert;
    }
    // Asks for the animated way, so the type alone decides the time: with the default type the
    // alert is open on return, with a pop it needs 24 frames.
    CCAlertBase* showAlert(int type = CCAlertAnimationTypeNone) {
        CCAlertBase* alert = makeAlert(type);
        alert->showInNode(host, true);
        return alert;
    }

    // Frames stepped until `done` holds (at most `limit`); -1 when it never does.
    int framesUntil(const std::function<bool()>& done, int limit = 400) {
        // The condition is tested before the first step, so 0 means that it held already, and 24
        // means that it still failed after 23 frames. With a limit of 400 it is tested 401 times
        // before -1 is returned.
        for (int i = 0; i <= limit; ++i) {
            if (done()) return i;
            frames(1);
        }
        return -1;
    }

    // A 100 x 100 button at a window point in a standard menu of the scene.
    engine::MenuItem* sceneButton(const Point& at, int* presses) {
        engine::Sprite* face = engine::Sprite::create();
        face->setTextureRect({0, 0, 100, 100});
        engine::MenuItemSprite* item = engine::MenuItemSprite::create(face, nullptr);
        item->setPosition(at);
        // The callback keeps the raw pointer, so the caller's counter has to live as long as the
        // button can be tapped.
        item->setCallback([presses](engine::Ref*) { ++*presses; });
        engine::Menu* menu = engine::Menu::create({item});
        // With the menu at the origin of the scene, the item's position is also its window point.
        menu->setPosition(0, 0);
        scene->addChild(menu);
        return item;
    }

    // A node's position is measured in its parent's space, so the parent has to convert it. This
    // lets alerts under moved or scaled hosts be compared in window coordinates.
    [[nodiscard]] Point backgroundWorldCentre(CCAlertBase* alert) const {
        engine::Node* bg = alert->getBackgroundNode();
        return bg->getParent()->convertToWorldSpace(bg->getPosition());
    }

    engine::Scene* scene = nullptr;
    CCLayerBoard* host = nullptr;
    DelegateLog log;
};

// Type none runs the whole opening inside showInNode and the whole closing inside dismiss, so no
// frame is stepped. After the dismissal the alert is looked up in host by its tag, 256, rather
// than through its own pointer, which may have died with the removal.
TEST_F(AlertTest, AnUnanimatedAlertShowsAndGoesWithinTheCall) {
    CCAlertBase* alert = showAlert(CCAlertAnimationTypeNone);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"willShow", "didShow"}));
    EXPECT_TRUE(alert->isEnabled());
    EXPECT_TRUE(alert->getMenu()->isEnabled());
    EXPECT_EQ(alert->getParent(), host);
    EXPECT_EQ(alert->getTag(), 256);
    EXPECT_EQ(alert->getZOrder(), 2500);
    EXPECT_EQ(effects(), std::vector<std::string>{"alert_show.mp3"});

    alert->dismiss(true);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"willShow", "didShow", "willDismiss", "didDismiss"}));
    EXPECT_EQ(host->getChildByTag(256), nullptr);
    EXPECT_EQ(effects().back(), "alert_dismis.mp3");
}

TEST_F(AlertTest, AnAlertIsCentredOnTheWindowWithItsBackgroundSize) {
    // This parent would carry a plainly placed child away from the middle. The alert has to make
    // up for the (100, -40) to land on the window centre, (384, 640).
    engine::Node* shifted = engine::Node::create();
    shifted->setPosition(100, -40);
    scene->addChild(shifted);
    CCAlertBase* alert = makeAlert();
    alert->showInNode(shifted, false);
    // Alert backgrounds are drawn for the smaller sibling resolution and scaled up.
    const float s = resolution()->getBackgroundContentScale();
    EXPECT_EQ(alert->getContentSize(), engine::Size(400 * s, 300 * s));
    // The alert's local middle is half of its scaled size, 400 * s by 300 * s.
    const Point centre = alert->convertToWorldSpace({200 * s, 150 * s});
    EXPECT_FLOAT_EQ(centre.x, 384);
    EXPECT_FLOAT_EQ(centre.y, 640);
    // Content goes into the background, so it moves with it.
    engine::Node* content = engine::Node::create();
    alert->addChild(content, 3, 77);
    EXPECT_EQ(content->getParent(), alert->getBackgroundNode());
    EXPECT_EQ(alert->getShadowLayer()->getParent(), alert);
    EXPECT_EQ(alert->getShadowLayer()->getOpacity(), 153);
}

// Shown without its animation an alert stands where the animation would have brought it: centred
// on the window (plus its offset) whatever the host's transform, for every type and host.
TEST_F(AlertTest, AnUnanimatedAlertRestsWhereTheAnimatedOneEndsUp) {
    // Moved and shrunk, so the host's position and its scale would both show in the result if the
    // alert did not make up for them.
    engine::Node* moved = engine::Node::create();
    moved->setPosition(100, -56);
    moved->setScale(0.8f);
    scene->addChild(moved);
    CCAlertBase* outer = makeAlert();
    outer->setLastKeypadDelegate(nullptr);
    // The outer alert serves just as a host here; without a delegate its own opening leaves no
    // entry in log.
    outer->setAlertDelegate(nullptr);
    outer->showInNode(host, false);
    const std::pair<const char*, engine::Node*> hosts[] = {{"layer", host}, {"moved node", moved}, {"alert", outer}};
    for (int type = CCAlertAnimationTypeNone; type <= CCAlertAnimationTypeFlash; ++type) {
        for (const auto& [name, where] : hosts) {
            for (const Point& offset : {Point(0, 0), Point(30, -56)}) {
                SCOPED_TRACE(testing::Message() << "type " << type << " in the " << name << ", offset " << offset.y);
                Point rest[2];
                // Index 0 is shown without animation, index 1 with it. Both are measured as soon
                // as the alert is enabled, which for the slowest type, the fade, takes 120 of the
                // 200 frames allowed.
                for (int animated = 0; animated < 2; ++animated) {
                    CCAlertBase* alert = makeAlert(type);
                    alert->setLastKeypadDelegate(nullptr);
                    alert->setAlertDelegate(nullptr);
                    alert->setPositionOffset(offset);
                    engine::RefPtr<CCAlertBase> keep(alert);
                    alert->showInNode(where, animated == 1);
                    ASSERT_GE(framesUntil([&] { return alert->isEnabled(); }, 200), 0);
                    rest[animated] = backgroundWorldCentre(alert);
                    // Taken down without animation, so that this alert is not still closing when
                    // the next one is shown.
                    alert->dismiss(false);
                }
                EXPECT_NEAR(rest[0].x, rest[1].x, 0.01f);
                EXPECT_NEAR(rest[0].y, rest[1].y, 0.01f);
                // For host the resting point is known outright: offset (30, -56) gives (414, 584).
                // For the other two hosts it is enough that both ways agree.
                if (where == host) {
                    EXPECT_NEAR(rest[0].x, 384 + offset.x, 0.01f);
                    EXPECT_NEAR(rest[0].y, 640 + offset.y, 0.01f);
                }
            }
        }
    }
}

// One row of the timing table. A pop opens in two halves of showTime: 0.2 s gives 2 * 12 = 24
// frames and 0.3 s gives 2 * 18 = 36. Its closing takes 18 frames in both rows, so showTime does
// not reach it.
struct TimingCase {
    int type;
    float showTime;   // seconds per half of the pop
    int openFrames;   // until alertDidShow
    int closeFrames;  // until removal
};

// Takes each row through a full opening and closing. The types 9 and -3 must need 0 frames, which
// is what framesUntil returns when the condition holds before the first step.
TEST_F(AlertTest, EachAnimationTypeOpensAndClosesInItsTime) {
    const TimingCase cases[] = {
        {CCAlertAnimationTypePop, 0.2f, 24, 18},   {CCAlertAnimationTypePop, 0.3f, 36, 18},
        {CCAlertAnimationTypeLeft, 0.2f, 30, 30},  {CCAlertAnimationTypeTop, 0.2f, 30, 30},
        {CCAlertAnimationTypeRight, 0.2f, 30, 30}, {CCAlertAnimationTypeBottom, 0.2f, 30, 30},
        {CCAlertAnimationTypeFade, 0.2f, 120, 48}, {CCAlertAnimationTypeFlash, 0.2f, 30, 30},
        // Outside the table: no animation, rather than an alert that never finishes.
        {9, 0.2f, 0, 0},                           {-3, 0.2f, 0, 0},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", show time " << c.showTime);
        // A didShow left over from the row before would end the next wait at 0 frames.
        log.calls.clear();
        CCAlertBase* alert = makeAlert(c.type);
        alert->setShowTimeCount(c.showTime);
        // The host lets go of the alert on removal, yet getParent is still asked afterwards.
        engine::RefPtr<CCAlertBase> keep(alert);
        alert->showInNode(host, true);
        EXPECT_EQ(framesUntil([&] { return log.has("didShow"); }), c.openFrames);
        EXPECT_TRUE(alert->isEnabled());
        alert->dismiss(true);
        EXPECT_EQ(framesUntil([&] { return alert->getParent() == nullptr; }), c.closeFrames);
        EXPECT_TRUE(log.has("didDismiss"));
    }
}

// The pop takes 24 frames, so the menu is off after 23 and on after one more. By then the shadow
// has reached its resting opacity, 153 of 255, and the background has settled at scale 1.
TEST_F(AlertTest, ButtonsReactOnlyAfterTheOpening) {
    CCAlertBase* alert = showAlert(CCAlertAnimationTypePop);
    EXPECT_FALSE(alert->getMenu()->isEnabled());
    frames(23);
    EXPECT_FALSE(alert->getMenu()->isEnabled());
    frames(1);
    EXPECT_TRUE(alert->getMenu()->isEnabled());
    EXPECT_EQ(alert->getShadowLayer()->getOpacity(), 153);
    EXPECT_EQ(alert->getBackgroundNode()->getScale(), 1.0f);
}

// The button lies right under the alert's centre. The taps fall 5 frames into the 24-frame
// opening, after its end, and 5 frames into the 18-frame closing, and none may get through.
// Another 20 frames take the closing past its end. The same tap then counts, which shows that the
// button itself worked and the alert had been holding the touches back.
TEST_F(AlertTest, TouchesBeneathAnAlertAreBlockedWhileItIsUp) {
    int presses = 0;
    sceneButton({384, 640}, &presses);
    CCAlertBase* alert = showAlert(CCAlertAnimationTypePop);
    frames(5);
    tap({384, 640});  // during the opening
    frames(30);
    tap({384, 640});  // shown
    alert->dismiss(true);
    frames(5);
    tap({384, 640});  // during the closing
    EXPECT_EQ(presses, 0);
    frames(20);
    tap({384, 640});  // gone
    EXPECT_EQ(presses, 1);
}

// The slide puts the background at its starting point within showInNode, before a frame has
// passed: one window width of 768 to the left, at x = -384. The offset applies from the start, so
// y is 690 at both ends of the slide.
TEST_F(AlertTest, ASlideWithAnOffsetStartsOffTheLeftEdgeAboveTheCentreLine) {
    CCAlertBase* alert = makeAlert(CCAlertAnimationTypeLeft);
    alert->setPositionOffset({0, 50});
    alert->showInNode(host, true);
    Point start = backgroundWorldCentre(alert);
    EXPECT_FLOAT_EQ(start.x, 384 - 768);
    EXPECT_FLOAT_EQ(start.y, 640 + 50);
    frames(30);
    Point rest = backgroundWorldCentre(alert);
    EXPECT_FLOAT_EQ(rest.x, 384);
    EXPECT_FLOAT_EQ(rest.y, 640 + 50);
}

struct DistanceCase {
    vantorel::VnResolutionType resolution;
    float distance;  // points of the wind-up and the overshoot
};

// A slide spends its 30 frames on three legs: 6 outwards, 15 across and past the centre, 9 back to
// rest. Coming from the right with a distance of 60, it first moves 60 further right and later
// stands at 384 - 60 = 324; with 15.48 it stands at 368.52.
TEST_F(AlertTest, SlideWindUpAndOvershootArePerResolution) {
    const DistanceCase cases[] = {{vantorel::kVnResolution1536x2048, 60}, {vantorel::kVnResolution480x800, 15.48f}};
    for (const DistanceCase& c : cases) {
        SCOPED_TRACE(c.resolution);
        // Set before the alert is made and shown, so that the slide takes this row's distance.
        resolution()->fitResolution(c.resolution);
        CCAlertBase* alert = makeAlert(CCAlertAnimationTypeRight);
        engine::RefPtr<CCAlertBase> keep(alert);
        alert->setShowShadowLayer(false, nullptr);
        alert->showInNode(host, true);
        const float start = backgroundWorldCentre(alert).x;
        frames(6);  // the 0.1 s wind-up, further out to the right
        EXPECT_NEAR(backgroundWorldCentre(alert).x - start, c.distance, 1e-3);
        frames(15);  // the 0.25 s overshoot, past the centre to the left
        EXPECT_NEAR(backgroundWorldCentre(alert).x, 384 - c.distance, 1e-3);
        alert->dismiss(false);
    }
}

// The first press goes through the dispatcher, which shows that the alert holds the key. The
// second calls the alert directly while its 18-frame closing runs. The delegate hears of one
// dismissal, though the closing sound is played for both presses.
TEST_F(AlertTest, ABackKeyPressedTwiceDismissesOnceButSoundsTwice) {
    CCAlertBase* alert = showAlert(CCAlertAnimationTypePop);
    frames(30);
    engine::KeypadDispatcher* keypad = director->getKeypadDispatcher();
    EXPECT_EQ(keypad->currentDelegate(), static_cast<engine::KeypadDelegate*>(alert));
    EXPECT_TRUE(keypad->dispatchBackClicked());
    alert->keyBackClicked();  // a second press reaching the alert before it has gone
    EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), "willDismiss"), 1);
    std::vector<std::string> closing = effects();
    EXPECT_EQ(std::count(closing.begin(), closing.end(), "alert_dismis.mp3"), 2);
    frames(18);
    EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), "didDismiss"), 1);
    // The key went back to the layer that opened the alert.
    EXPECT_EQ(keypad->currentDelegate(), static_cast<engine::KeypadDelegate*>(host));
}

// The effects are read after the alert has come and gone, so this covers the opening sound as well
// as the closing one.
TEST_F(AlertTest, WithoutPlayEffectNoSoundIsHeard) {
    CCAlertBase* alert = makeAlert();
    alert->clearPlayEffect();
    alert->showInNode(host, true);
    alert->dismiss(true);
    EXPECT_TRUE(effects().empty());
}

// Without a node to go into, the show has to stop before it changes anything around it: no
// delegate call is made, not even alertWillShow, and host keeps the back key.
TEST_F(AlertTest, ShowingIntoNothingLeavesTheBackKeyWithTheHost) {
    CCAlertBase* alert = makeAlert();
    // No parent takes the alert in, so the test has to hold it.
    engine::RefPtr<CCAlertBase> keep(alert);
    alert->showInNode(nullptr, true);
    EXPECT_FALSE(alert->isDidShow());
    EXPECT_TRUE(host->isKeypadEnabled());
    EXPECT_EQ(director->getKeypadDispatcher()->currentDelegate(), static_cast<engine::KeypadDelegate*>(host));
    EXPECT_TRUE(log.calls.empty());
}

// The second call names a different parent and is ignored as a whole: the alert is not moved to
// scene and alertWillShow is not sent again.
TEST_F(AlertTest, AnAlertShowsAtMostOnce) {
    CCAlertBase* alert = showAlert();
    alert->showInNode(scene, true);
    EXPECT_EQ(alert->getParent(), host);
    EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), "willShow"), 1);
}

// The pop is cut off at frame 6 of 24. After 30 more frames its end would be well past, yet
// alertDidShow has not come and the buttons are off. The closing counts from the dismiss call: 30
// + 18 = 48 frames, the 0.8 s of a fade.
TEST_F(AlertTest, ADismissDuringTheOpeningEndsTheOpening) {
    CCAlertBase* alert = showAlert(CCAlertAnimationTypePop);  // opens in 0.4 s
    engine::RefPtr<CCAlertBase> keep(alert);
    frames(6);
    alert->dismiss(CCAlertAnimationTypeFade);  // closes in 0.8 s
    frames(30);
    EXPECT_FALSE(log.has("didShow"));
    EXPECT_FALSE(alert->isEnabled());
    EXPECT_FALSE(alert->getMenu()->isEnabled());
    // A late call from an opening that was under way does nothing once dismissing has begun.
    alert->showActionDone();
    EXPECT_FALSE(alert->isEnabled());
    frames(18);
    EXPECT_EQ(alert->getParent(), nullptr);
}

// The background appears at half time, frame 15, and the opening ends 15 frames later, the same 30
// as with a shadow. Neither moment may therefore depend on an action run by the shadow layer.
TEST_F(AlertTest, AFlashWithoutAShadowStillFinishes) {
    CCAlertBase* alert = makeAlert(CCAlertAnimationTypeFlash);
    engine::RefPtr<CCAlertBase> keep(alert);
    alert->setShowShadowLayer(false, nullptr);
    alert->showInNode(host, true);
    EXPECT_FALSE(alert->getBackgroundNode()->isVisible());
    frames(15);
    EXPECT_TRUE(alert->getBackgroundNode()->isVisible());
    EXPECT_EQ(framesUntil([&] { return log.has("didShow"); }), 15);
    alert->dismiss(true);
    EXPECT_EQ(framesUntil([&] { return alert->getParent() == nullptr; }), 30);
}

// The shadow has to stand above the background to hide its sudden appearance: at frame 15 it is
// fully opaque and the background is already visible beneath it. After a pop the shadow stays at
// 153, but here it is no longer visible at the end.
TEST_F(AlertTest, AFlashCoversTheBackgroundAtTheDarkestMoment) {
    CCAlertBase* alert = showAlert(CCAlertAnimationTypeFlash);
    engine::LayerColor* shadow = alert->getShadowLayer();
    EXPECT_EQ(shadow->getZOrder(), 2501);
    frames(15);
    EXPECT_EQ(shadow->getOpacity(), 255);
    EXPECT_TRUE(alert->getBackgroundNode()->isVisible());
    frames(15);
    EXPECT_FALSE(shadow->isVisible());
}

// Both alerts use type none, so each step takes effect within its call. Showing the inner alert
// turns the outer one off together with its menu; dismissing it turns the outer one on again and
// hands it the back key.
TEST_F(AlertTest, AnAlertInsideAnAlertKeepsTheOuterButtonsOffUntilItGoes) {
    CCAlertBase* outer = showAlert();
    ASSERT_TRUE(outer->isEnabled());
    DelegateLog innerLog;
    CCAlertBase* inner = CCAlertBase::createWithBackgroundNode(engine::LayerColor::create({0, 0, 90, 255}, 200, 100));
    inner->setLastKeypadDelegate(outer);
    inner->setAlertDelegate(&innerLog);
    inner->showInNode(outer, true);
    EXPECT_EQ(inner->getParent(), outer);  // alerts stay beside the background
    EXPECT_TRUE(inner->isEnabled());
    EXPECT_FALSE(outer->isEnabled());
    EXPECT_FALSE(outer->getMenu()->isEnabled());
    inner->dismiss(true);
    EXPECT_TRUE(outer->isEnabled());
    EXPECT_EQ(director->getKeypadDispatcher()->currentDelegate(), static_cast<engine::KeypadDelegate*>(outer));
}

// Walks through one push and one pop of 30 frames each. The child hangs on the parent alert
// itself, beside its background, so that background can slide off to x = -384 while the child
// comes to rest at 384. The pop is called on the child, not on the parent.
TEST_F(AlertTest, PushingSlidesTheParentOutAndPoppingBringsItBack) {
    CCAlertBase* parent = showAlert();
    CCAlertBase* child = CCAlertBase::createWithBackgroundNode(engine::LayerColor::create({0, 90, 0, 255}, 300, 200));
    // The pop takes the child out of its parent, and the child is still read after that.
    engine::RefPtr<CCAlertBase> keep(child);
    parent->pushAlert(nullptr, CCAlertAnimationTypeRight);  // nothing happens
    EXPECT_TRUE(parent->isEnabled());

    parent->pushAlert(child, CCAlertAnimationTypeRight);
    EXPECT_EQ(child->getParent(), parent);
    EXPECT_TRUE(child->isFromPush());
    EXPECT_EQ(child->getShadowLayer(), nullptr);
    EXPECT_FALSE(parent->isEnabled());
    frames(30);
    // The child came in from the right, so the parent left to the left.
    EXPECT_FLOAT_EQ(backgroundWorldCentre(parent).x, 384 - 768);
    EXPECT_FLOAT_EQ(backgroundWorldCentre(child).x, 384);

    child->popAlert(CCAlertAnimationTypeRight);
    frames(30);
    EXPECT_FLOAT_EQ(backgroundWorldCentre(parent).x, 384);
    EXPECT_TRUE(parent->isEnabled());
    EXPECT_EQ(child->getParent(), nullptr);
}

// The alert was shown in a plain layer, so there is no parent alert to bring back. It must neither
// start to close nor leave host.
TEST_F(AlertTest, PoppingAnAlertNotPushedIntoAnAlertDoesNothing) {
    CCAlertBase* alert = showAlert();
    alert->popAlert(CCAlertAnimationTypeLeft);
    EXPECT_FALSE(alert->isDidDismiss());
    EXPECT_EQ(alert->getParent(), host);
}

// After 48 frames the background and the shadow are fully transparent, but the alert is still a
// child of host: fading the background is not a dismissal.
TEST_F(AlertTest, FadingOutTheBackgroundLeavesTheAlertInPlace) {
    CCAlertBase* alert = showAlert();
    alert->fadeOutBackground();
    frames(48);
    EXPECT_EQ(alert->getBackgroundNode()->getOpacity(), 0);
    EXPECT_EQ(alert->getShadowLayer()->getOpacity(), 0);
    EXPECT_EQ(alert->getParent(), host);
}

// --- layer board -------------------------------------------------------------------------------

TEST_F(AlertTest, BackgroundsAreScaledByTheResolutionsBackgroundScale) {
    resolution()->fitResolution(vantorel::kVnResolution768x1280);  // backgrounds drawn at 1/1.6
    CCLayerBoard* board = CCLayerBoard::create();
    engine::RefPtr<CCLayerBoard> keep(board);
    engine::LayerColor* picture = engine::LayerColor::create({1, 2, 3, 255}, 100, 50);
    // The given factor is multiplied by the resolution's: 0.5 * 1.6 = 0.8, so 100 x 50 becomes 80
    // x 40. The board and its background node both take on the scaled size.
    board->setBackgroundNode(picture, true, 0.5f);
    EXPECT_FLOAT_EQ(picture->getScale(), 0.8f);
    EXPECT_EQ(board->getContentSize(), engine::Size(80, 40));
    EXPECT_EQ(board->getBackgroundNode()->getContentSize(), engine::Size(80, 40));
    EXPECT_EQ(picture->getParent(), board->getBackgroundNode());

    engine::LayerColor* plain = engine::LayerColor::create({1, 2, 3, 255}, 100, 50);
    // With false as the second argument the 3.0 has no effect, and the size stays 100 x 50.
    board->setBackgroundNode(plain, false, 3.0f);
    EXPECT_EQ(picture->getParent(), nullptr);  // the old content went
    EXPECT_EQ(board->getContentSize(), engine::Size(100, 50));
}

// 0.5 s is 30 frames: silence after 29, the sound after one more. The second request is followed
// at once by the layer's removal. The count is still 1 after 40 frames, so the pending sound was
// dropped with the layer.
TEST_F(AlertTest, ADelayedEffectPlaysUnlessTheLayerLeavesFirst) {
    host->delayPlayEffect(SoundEffectCoins, 0.5f);
    frames(29);
    EXPECT_TRUE(effects().empty());
    frames(1);
    EXPECT_EQ(effects(), std::vector<std::string>{"coins.wav"});

    host->delayPlayEffect(SoundEffectCoins, 0.5f);
    host->removeFromParentAndCleanup(true);
    frames(40);
    EXPECT_EQ(effects().size(), 1u);
}

// Counts the calls of the two layout hooks and of one notification handler, so that a test can
// tell a repeated call from a single one.
class BoardProbe : public CCLayerBoard {
public:
    static BoardProbe* create() {
        auto* b = new BoardProbe();
        b->init();
        return engine::autoreleased(b);
    }
    void willChangeToAdUI() override { ++adLayouts; }
    void willChangeToNormalUI() override { ++normalLayouts; }
    void coins(engine::Ref*) { ++coinNotes; }
    int adLayouts = 0, normalLayouts = 0, coinNotes = 0;
};

TEST_F(AlertTest, ALayerFollowsTheBannerAdOncePerChange) {
    vantorel::VnRecordingHost hostShell;
    // The answer has to be in place before the board joins the scene: the board takes up the ad
    // layout there without having received a notification.
    hostShell.answerBool("isDisplayingBannerAd", true);
    BoardProbe* board = BoardProbe::create();
    scene->addChild(board);
    EXPECT_EQ(board->adLayouts, 1);
    auto* centre = engine::NotificationCenter::getInstance();
    // The banner is already up, so this changes nothing. Of the two dismissals below just the
    // first counts, and the next show is a real change again, which brings adLayouts to 2.
    centre->postNotification(vantorel::kNotificationWillShowBannerAd);
    EXPECT_EQ(board->adLayouts, 1);
    centre->postNotification(vantorel::kNotificationWillDismissBannerAd);
    centre->postNotification(vantorel::kNotificationWillDismissBannerAd);
    EXPECT_EQ(board->normalLayouts, 1);
    centre->postNotification(vantorel::kNotificationWillShowBannerAd);
    EXPECT_EQ(board->adLayouts, 2);
}

// Covers the observer added by the test as well as the board's own one for the banner. The first
// post proves that the handler was connected; without it the unchanged count after the removal
// would say nothing.
TEST_F(AlertTest, ALayerLosesEveryObserverWhenItLeavesTheStage) {
    BoardProbe* board = BoardProbe::create();
    scene->addChild(board);
    board->addNotification(callfuncO_selector(BoardProbe::coins), "kNotificationUpdateCoins");
    auto* centre = engine::NotificationCenter::getInstance();
    centre->postNotification("kNotificationUpdateCoins");
    EXPECT_EQ(board->coinNotes, 1);
    engine::RefPtr<BoardProbe> keep(board);
    board->removeFromParentAndCleanup(true);
    centre->postNotification("kNotificationUpdateCoins");
    centre->postNotification(vantorel::kNotificationWillShowBannerAd);
    EXPECT_EQ(board->coinNotes, 1);
    EXPECT_EQ(board->adLayouts, 0);
}

TEST_F(AlertTest, AtlasesLoadAndUnloadByName) {
    CCLayerBoard::loadTextureForKey("Buttons");
    // This local hides the frames() stepper for the rest of the test.
    auto* frames = engine::SpriteFrameCache::getInstance();
    EXPECT_TRUE(frames->hasSpriteFrame("Button/spin.png"));
    EXPECT_NE(engine::TextureCache::getInstance()->textureForKey("Buttons.pvr.ccz"), nullptr);
    CCLayerBoard::unloadTextureForKey("Buttons");
    EXPECT_FALSE(frames->hasSpriteFrame("Button/spin.png"));
    EXPECT_EQ(engine::TextureCache::getInstance()->textureForKey("Buttons.pvr.ccz"), nullptr);
    CCLayerBoard::unloadTextureForKey("NoSuchAtlas");  // nothing to remove, no harm
}

// Loads are counted per name: two loads and one unload leave one holder, so the frames and the
// texture stay until the second unload. A surplus unload must not be carried over, or the load
// after it would not be matched by a single unload.
TEST_F(AlertTest, AnAtlasTwoScreensLoadedStaysUntilBothUnloadIt) {
    // The next scene loads before the one it replaces unloads.
    auto* frames = engine::SpriteFrameCache::getInstance();
    CCLayerBoard::loadTextureForKey("Buttons");
    CCLayerBoard::loadTextureForKey("Buttons");
    CCLayerBoard::unloadTextureForKey("Buttons");
    EXPECT_TRUE(frames->hasSpriteFrame("Button/spin.png"));
    EXPECT_NE(engine::TextureCache::getInstance()->textureForKey("Buttons.pvr.ccz"), nullptr);
    CCLayerBoard::unloadTextureForKey("Buttons");
    EXPECT_FALSE(frames->hasSpriteFrame("Button/spin.png"));
    // Unloading what nobody holds removes it, as before; a later load counts from one again.
    CCLayerBoard::loadTextureForKey("Buttons");
    CCLayerBoard::unloadTextureForKey("Buttons");
    CCLayerBoard::unloadTextureForKey("Buttons");
    EXPECT_FALSE(frames->hasSpriteFrame("Button/spin.png"));
    CCLayerBoard::loadTextureForKey("Buttons");
    CCLayerBoard::unloadTextureForKey("Buttons");
    EXPECT_FALSE(frames->hasSpriteFrame("Button/spin.png"));
}

// The frame node is 600 x 400 and has two children, of which the first is the flipped one. A
// picture name that is not found gives null instead of an empty frame.
TEST_F(AlertTest, TheStandardFrameIsAMirroredPairOfHalves) {
    loadAtlas("Buttons.plist");
    engine::NodeRGBA* frame = CCAlertBase::createMirroredBackground("Button/half.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getContentSize(), engine::Size(600, 400));
    ASSERT_EQ(frame->getChildrenCount(), 2u);
    auto* left = dynamic_cast<engine::Sprite*>(frame->getChildren()[0]);
    ASSERT_NE(left, nullptr);
    EXPECT_TRUE(left->isFlipX());
    EXPECT_EQ(CCAlertBase::createMirroredBackground("Button/none.png"), nullptr);
}

}  // namespace

// The designer screens put their drop-down lists inside alerts, which swallow touches at -147:
// a list left at the menus' default priority never saw its taps.
TEST_F(AlertTest, ADropDownListInsideAnAlertOpensOnATap) {
    CCAlertBase* alert = showAlert();
    auto* list = CustomDropDownListBox::DropDownList::create(engine::LabelTTF::create("Machine 0", "", 20), {200, 40});
    list->addLabel(engine::LabelTTF::create("Machine 1", "", 20));
    list->setPosition(100, 130);
    alert->addChild(list);
    frames(1);
    EXPECT_EQ(list->getTouchPriority(), -147);
    // The middle of the 200 x 40 caption, converted because tap takes window coordinates.
    const engine::Point caption = list->convertToWorldSpace({100, 20});
    tap(caption);
    EXPECT_TRUE(list->isOpen());
}
