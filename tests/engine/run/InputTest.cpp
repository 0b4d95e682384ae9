/*
 * Sends touches and back-key presses through the director's dispatchers to logging layers and
 * menus, then compares one shared log with an exact sequence. Layers write an entry for each phase
 * they receive and buttons write one when activated, so the log shows who was served, in what
 * order, and who was passed over. Handlers with lower priority numbers come first, a swallowing
 * handler that claims a touch hides it from those behind it, and later phases go only to handlers
 * that claimed the touch. The fixture has a scene running before each test, so nodes added to it
 * can receive input at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/run/KeypadDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/run/DirectorFixture.h"

using namespace engine;

namespace {

// A layer that claims touches inside its rectangle (everywhere when the rectangle is empty)
// and logs each phase it receives.
class TouchLog : public Layer {
public:
    static TouchLog* create(std::vector<std::string>* log, std::string name, int priority, bool swallows) {
        auto* l = new TouchLog();
        l->init();
        // Set before touches are enabled, because the callbacks write through this pointer without
        // checking it. The log must outlive the layer.
        l->log_ = log;
        l->name_ = std::move(name);
        l->setTouchPriority(priority);
        l->setSwallowsTouches(swallows);
        l->setTouchEnabled(true);
        return autoreleased(l);
    }
    // Runs inside the began callback, after the entry is logged, so a test can change the scene in
    // the middle of a dispatch.
    std::function<void()> onBegan;
    bool claims = true;

    bool ccTouchBegan(Touch*, Event*) override {
        log_->push_back(name_ + ".began");
        // claims is read after the hook, so the hook may still change the answer. A hook that
        // removes the layer relies on another reference, such as the pool's from create(), to keep
        // it alive until the return. The position of the touch plays no part in the answer.
        if (onBegan) onBegan();
        return claims;
    }
    void ccTouchMoved(Touch*, Event*) override { log_->push_back(name_ + ".moved"); }
    void ccTouchEnded(Touch*, Event*) override { log_->push_back(name_ + ".ended"); }
    void ccTouchCancelled(Touch*, Event*) override { log_->push_back(name_ + ".cancelled"); }
    void keyBackClicked() override { log_->push_back(name_ + ".back"); }

private:
    std::vector<std::string>* log_ = nullptr;
    std::string name_;
};

// A 100 x 100 button at (x, y) of the window (centred), reporting into a log.
MenuItem* button(std::vector<std::string>* log, const std::string& name, float x, float y) {
    Sprite* face = Sprite::create();
    // The sprite has no picture, so this rectangle is what gives the button its size. Placed at
    // (100, 100), it answers from 50 to 150 both ways.
    face->setTextureRect({0, 0, 100, 100});
    MenuItemSprite* item = MenuItemSprite::create(face, nullptr);
    item->setPosition(x, y);
    // The name is copied into the callback because the parameter may refer to a temporary. The log
    // is held by pointer and has to outlive the button.
    item->setCallback([log, name](Ref*) { log->push_back(name + ".activate"); });
    return item;
}

class Input : public slots::test::DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        scene = runScene();
    }
    // A menu at the window's origin, so item positions are window points.
    Menu* menuAtOrigin(std::initializer_list<MenuItem*> items) {
        Menu* m = Menu::create(items);
        m->setPosition(0, 0);
        return m;
    }
    Scene* scene = nullptr;
    std::vector<std::string> log;
};

}  // namespace

TEST_F(Input, LowerPrioritiesAreServedFirstAndSwallowingStopsTheTouch) {
    scene->addChild(TouchLog::create(&log, "scene", 0, true));
    scene->addChild(TouchLog::create(&log, "alert", -147, true));
    tap({10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"alert.began", "alert.ended"}));
}

TEST_F(Input, AtEqualPriorityTheLaterRegistrationIsServedFirst) {
    TouchLog* parent = TouchLog::create(&log, "parent", 0, false);
    // Parent and child come on stage through a single addChild. The parent registers before its
    // child, so the child is the later registration and is served first.
    parent->addChild(TouchLog::create(&log, "child", 0, false));
    scene->addChild(parent);
    tap({10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"child.began", "parent.began", "child.ended", "parent.ended"}));
}

TEST_F(Input, AnAlertAboveTheSceneTakesEveryTouchButItsOwnMenuIsServedBeforeIt) {
    Menu* sceneMenu = menuAtOrigin({button(&log, "spin", 100, 100)});
    scene->addChild(sceneMenu);
    TouchLog* alert = TouchLog::create(&log, "alert", -147, true);
    Menu* alertMenu = menuAtOrigin({button(&log, "close", 400, 400)});
    // One step ahead of the alert's -147. Behind it, the swallowing alert would take the touches
    // meant for its own button.
    alertMenu->setHandlerPriority(-148);
    alert->addChild(alertMenu);
    scene->addChild(alert, 2500, 256);

    // The alert's menu is asked first both times. It has no item at (100, 100), so the alert takes
    // that tap; at (400, 400) it claims and swallows, and the alert logs nothing.
    tap({100, 100});  // on the scene's button, under the alert
    tap({400, 400});  // on the alert's button
    EXPECT_EQ(log, (std::vector<std::string>{"alert.began", "alert.ended", "close.activate"}));
}

TEST_F(Input, AMenuInsideAScrollLayerAndTheLayerBothFollowOneDrag) {
    TouchLog* scroller = TouchLog::create(&log, "scroll", -100, false);
    scene->addChild(scroller);
    // A menu that claims without swallowing, served before the scroll layer.
    Menu* menu = menuAtOrigin({button(&log, "machine", 200, 200)});
    menu->setHandlerPriority(-129);
    menu->setSwallowsTouches(false);
    scroller->addChild(menu);

    touches()->touchBegan(1, {200, 200});
    // Ten points to the side is still within the button, which spans 150 to 250, so the item stays
    // selected and activates at the end. Being served first, the menu activates before
    // scroll.ended is logged.
    touches()->touchMoved(1, {210, 200});
    touches()->touchEnded(1, {210, 200});
    EXPECT_EQ(log, (std::vector<std::string>{"scroll.began", "scroll.moved", "machine.activate", "scroll.ended"}));
}

TEST_F(Input, OnlyHandlersThatClaimedATouchHearTheRestOfIt) {
    TouchLog* first = TouchLog::create(&log, "first", -10, false);
    TouchLog* second = TouchLog::create(&log, "second", 0, false);
    // This layer is asked first and declines, so it logs began and nothing more, while the touch
    // goes on to the second.
    first->claims = false;
    scene->addChild(first);
    scene->addChild(second);
    touches()->touchBegan(1, {5, 5});
    touches()->touchMoved(1, {6, 6});
    touches()->touchCancelled(1, {6, 6});
    EXPECT_EQ(log, (std::vector<std::string>{"first.began", "second.began", "second.moved", "second.cancelled"}));
}

TEST_F(Input, ASecondFingerIsIgnoredWhileOneIsDown) {
    scene->addChild(TouchLog::create(&log, "layer", 0, true));
    touches()->touchBegan(1, {5, 5});
    // Finger 1 is still down, so nothing of finger 2 is delivered, its end included. That end must
    // not finish the first finger's touch either.
    touches()->touchBegan(2, {50, 50});
    touches()->touchMoved(2, {60, 60});
    touches()->touchEnded(2, {60, 60});
    touches()->touchEnded(1, {5, 5});
    tap({7, 7}, 2);  // once the first is up, another finger is served
    EXPECT_EQ(log, (std::vector<std::string>{"layer.began", "layer.ended", "layer.began", "layer.ended"}));
}

TEST_F(Input, HandlersAddedOrRemovedDuringADispatchAreSafe) {
    TouchLog* top = TouchLog::create(&log, "top", -10, false);
    TouchLog* below = TouchLog::create(&log, "below", 0, false);
    scene->addChild(top);
    scene->addChild(below);
    // Changes the set of handlers while the dispatcher is working through it. The removed layer
    // has not had its turn and must not be called any more; the added one has to wait for the next
    // touch, even though its priority of 5 would put it later in this one.
    top->onBegan = [&] {
        below->removeFromParent();
        scene->addChild(TouchLog::create(&log, "added", 5, false));
    };
    touches()->touchBegan(1, {5, 5});
    touches()->touchEnded(1, {5, 5});
    EXPECT_EQ(log, (std::vector<std::string>{"top.began", "top.ended"}));
    log.clear();
    // Otherwise the second tap would add another "added" layer and log it too.
    top->onBegan = nullptr;
    tap({5, 5});
    EXPECT_EQ(log, (std::vector<std::string>{"top.began", "added.began", "top.ended", "added.ended"}));
}

TEST_F(Input, AHandlerMayRemoveItselfAndItsSceneFromInsideItsCallback) {
    TouchLog* layer = TouchLog::create(&log, "layer", 0, true);
    scene->addChild(layer);
    // Captures a plain pointer: a counted one stored in the layer's own hook would keep the layer
    // alive for good. Removal also ends its part in the touch, so no ended entry follows although
    // the layer claimed it.
    layer->onBegan = [layer] { layer->removeFromParent(); };
    touches()->touchBegan(1, {5, 5});
    touches()->touchEnded(1, {5, 5});
    frames(1);  // the layer is freed with the frame's pool; nothing may touch it after
    EXPECT_EQ(log, (std::vector<std::string>{"layer.began"}));
    EXPECT_EQ(touches()->handlerCount(), 0u);
}

// One touch sequence and the log it must leave. After each began or moved step the test adds a
// "selected:" entry naming the selected buttons, with nothing after the colon when there are none.
struct MenuCase {
    const char* name;
    std::vector<std::pair<char, Point>> touches;  // b(egan), m(oved), e(nded), c(ancelled)
    std::vector<std::string> expected;
};

class MenuTouches : public Input, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(MenuTouches, SelectOnBeganFollowTheFingerActivateOnEnded) {
    const MenuCase& c = GetParam();
    // The buttons span x from 50 to 150 and from 250 to 350, both at y from 50 to 150. A touch at
    // (200, 100) falls in the gap between them.
    MenuItem* a = button(&log, "a", 100, 100);
    MenuItem* b = button(&log, "b", 300, 100);
    scene->addChild(menuAtOrigin({a, b}));
    for (auto [phase, p] : c.touches) {
        switch (phase) {
            case 'b': touches()->touchBegan(1, p); break;
            case 'm': touches()->touchMoved(1, p); break;
            case 'e': touches()->touchEnded(1, p); break;
            case 'c': touches()->touchCancelled(1, p); break;
        }
        // Sampled after the dispatcher has returned, so the entry shows the state the step left
        // behind. Ended and cancelled add no such entry; they are judged by whether an activation
        // was logged.
        if (phase == 'b' || phase == 'm')
            log.push_back(std::string("selected:") + (a->isSelected() ? "a" : "") + (b->isSelected() ? "b" : ""));
    }
    EXPECT_EQ(log, c.expected);
}

// In slide_to_other the finger goes down on a and moves to (300, 120), inside b, so the selection
// moves along and only b activates. In slide_off it lifts at (200, 400), outside both, and nothing
// does. The last argument turns the case name into part of the test name, so names must be unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuTouches,
    ::testing::Values(
        MenuCase{"tap", {{'b', {100, 100}}, {'e', {100, 100}}}, {"selected:a", "a.activate"}},
        MenuCase{"slide_to_other", {{'b', {100, 100}}, {'m', {300, 120}}, {'e', {300, 120}}},
                 {"selected:a", "selected:b", "b.activate"}},
        MenuCase{"slide_off", {{'b', {100, 100}}, {'m', {200, 400}}, {'e', {200, 400}}},
                 {"selected:a", "selected:"}},
        MenuCase{"cancelled", {{'b', {100, 100}}, {'c', {100, 100}}}, {"selected:a"}},
        MenuCase{"outside_every_item", {{'b', {200, 100}}, {'e', {200, 100}}}, {"selected:"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Input, MenusRefuseTouchesWhenDisabledOrUnderAnInvisibleAncestor) {
    Node* holder = Node::create();
    Menu* menu = menuAtOrigin({button(&log, "a", 100, 100)});
    holder->addChild(menu);
    scene->addChild(holder);
    // Takes whatever the menu lets through, so each refusal shows up as a began and ended pair.
    // When the menu does claim the touch, this layer logs nothing.
    TouchLog* behind = TouchLog::create(&log, "behind", 0, true);
    scene->addChild(behind);

    menu->setEnabled(false);
    tap({100, 100});
    menu->setEnabled(true);
    // The menu itself stays visible and enabled here; it has to refuse because of a node further
    // up.
    holder->setVisible(false);
    tap({100, 100});
    holder->setVisible(true);
    tap({100, 100});
    EXPECT_EQ(log, (std::vector<std::string>{"behind.began", "behind.ended", "behind.began", "behind.ended",
                                             "a.activate"}));
}

TEST_F(Input, AMenuPriorityCanChangeAfterItIsOnStage) {
    Menu* menu = menuAtOrigin({button(&log, "a", 100, 100)});
    scene->addChild(menu);
    scene->addChild(TouchLog::create(&log, "alert", -147, true));
    tap({100, 100});
    // The first tap went to the alert, which is served before the menu's starting priority. The
    // change must reach the handler already registered, without the menu leaving the stage.
    menu->setHandlerPriority(-148);
    tap({100, 100});
    EXPECT_EQ(log, (std::vector<std::string>{"alert.began", "alert.ended", "a.activate"}));
}

TEST_F(Input, ToggleItemsAdvanceTheirSelectedIndexWhenActivated) {
    std::vector<unsigned> seen;
    MenuItemToggle* toggle = MenuItemToggle::createWithTarget(nullptr, nullptr, button(&log, "off", 0, 0),
                                                              button(&log, "on", 0, 0), nullptr);
    toggle->setPosition(100, 100);
    // The index has already advanced when the callback runs: the first tap reports 1, and the
    // second wraps round the two items to 0.
    toggle->setCallback([&](Ref* sender) { seen.push_back(static_cast<MenuItemToggle*>(sender)->getSelectedIndex()); });
    scene->addChild(menuAtOrigin({toggle}));
    tap({100, 100});
    tap({100, 100});
    EXPECT_EQ(seen, (std::vector<unsigned>{1, 0}));
    toggle->setEnabled(false);
    tap({100, 100});
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(Input, MenusAlignItemsVertically) {
    MenuItem* a = button(&log, "a", 0, 0);
    MenuItem* b = button(&log, "b", 0, 0);
    Menu* menu = Menu::create(a, b, nullptr);
    // Two items of 100 and a gap of 10 make 210, centred on the menu, so the column starts at 105.
    // The first centre is 105 - 50 = 55 and the second lies 110 lower, at -55.
    menu->alignItemsVerticallyWithPadding(10);
    EXPECT_EQ(a->getPosition(), Point(0, 55));
    EXPECT_EQ(b->getPosition(), Point(0, -55));
}

TEST_F(Input, TheBackKeyGoesToTheMostRecentlyEnabledLayerAndReturnsWhenItCloses) {
    TouchLog* game = TouchLog::create(&log, "game", 0, true);
    game->setKeypadEnabled(true);
    scene->addChild(game);
    TouchLog* alert = TouchLog::create(&log, "alert", -147, true);
    // Hand-over as alerts do it: the opener loses the key, the alert takes it.
    game->setKeypadEnabled(false);
    alert->setKeypadEnabled(true);
    scene->addChild(alert);
    KeypadDispatcher* keypad = director->getKeypadDispatcher();
    keypad->dispatchBackClicked();
    alert->removeFromParent();
    // The game gave up the key itself when the alert opened, so it has to enable it again once the
    // alert is gone.
    game->setKeypadEnabled(true);
    keypad->dispatchBackClicked();
    EXPECT_EQ(log, (std::vector<std::string>{"alert.back", "game.back"}));
    game->removeFromParent();
    // With no layer left to receive it, the press is reported as not handled.
    EXPECT_FALSE(keypad->dispatchBackClicked());
}
