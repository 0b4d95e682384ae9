/*
 * Exercises the menu widgets as a player would, by sending touches at window points, running a
 * counted number of frames and then checking callbacks, selection and scale. A few tests need no
 * touch and call the widget directly to check layout, index lists or empty input. Tests that touch
 * a widget put its menu or list at a known position under the scene made in SetUp, so that touch
 * points can be written as plain numbers. Frames last a sixtieth of a second, which is how
 * durations become frame counts. Loops over cases remove their menu at the end of each round,
 * because the next one goes to the same place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Value.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "tests/ui/UiTestFixture.h"
#include "ui/menu/CCGridNode.h"
#include "ui/menu/CCIgnoreMoveMenu.h"
#include "ui/menu/CCLongTouchItemToggle.h"
#include "ui/menu/CCLongTouchMenu.h"
#include "ui/menu/CCMenuItemSpriteExt.h"
#include "ui/menu/CCRadioMenu.h"
#include "ui/menu/CustomDropDownListBox.h"
#include "ui/scroll/VnScrollLayer.h"

namespace {

using engine::Point;
using slots::test::UiTest;

// An untextured 100 x 100 face.
engine::Sprite* face(float w = 100, float h = 100) {
    engine::Sprite* s = engine::Sprite::create();
    s->setTextureRect({0, 0, w, h});
    return s;
}

// Makes a separate sprite for each of the two states. A tap at the same point the item was placed
// at hits it.
engine::MenuItemSprite* plainItem(const Point& at) {
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(face(), face());
    item->setPosition(at);
    return item;
}

// Receives the spin button's taps and long presses.
class SpinOwner : public engine::Ref {
public:
    static SpinOwner* create() { return engine::autoreleased(new SpinOwner()); }
    // Reads the menu's flag while the callback runs, so the entry records what the menu reports at
    // the moment of firing. Without a menu the call counts as a tap.
    void spin(engine::Ref*) { fired.push_back(menu && menu->isLongTouchDone() ? "long" : "tap"); }
    // Not owned. It is filled in after construction, because the toggle needs the owner as its
    // target before the menu can be built around the toggle.
    CCLongTouchMenu* menu = nullptr;
    std::vector<std::string> fired;
};

// Builds a fresh scene per test and, through spinButton, a toggle in a long-touch menu. The owner
// is kept by a counted reference, while toggle and menu are plain pointers to nodes in the scene:
// once the menu is removed they must not be used until spinButton sets them again.
class MenuTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        scene = runScene();
    }
    // The spin button at (300, 300): faces 0 (spin, long press allowed) and 1 (stop).
    CCLongTouchItemToggle* spinButton(const std::vector<int>& longPressFaces) {
        owner = SpinOwner::create();
        toggle = CCLongTouchItemToggle::createWithTarget(owner, menu_selector(SpinOwner::spin), plainItem({}),
                                                         plainItem({}));
        // The first argument says how many indexes follow, so the list is passed on one index per
        // call. This works because calls append; an empty list leaves no face open to long
        // presses.
        for (int index : longPressFaces) toggle->setTouchBeginIndex(1, index);
        toggle->setPosition(300, 300);
        menu = CCLongTouchMenu::create({toggle});
        menu->setPosition(0, 0);
        owner->menu = menu;
        scene->addChild(menu);
        return toggle;
    }
    engine::Scene* scene = nullptr;
    engine::RefPtr<SpinOwner> owner;
    CCLongTouchItemToggle* toggle = nullptr;
    CCLongTouchMenu* menu = nullptr;
};

// --- press and hold ----------------------------------------------------------------------------

struct HoldCase {
    int frames;
    // Indexes of the faces that allow a long press. The button starts on face 0, so a list without
    // 0 leads to a tap however long the hold.
    std::vector<int> longPressFaces;
    std::vector<std::string> fired;
};

// Covers both sides of the one-second limit: 60 frames give a long press and 59 give a tap.
TEST_F(MenuTest, HoldingTheSpinButtonFiresALongPressOnceAfterSixtyFrames) {
    const HoldCase cases[] = {
        {60, {0}, {"long"}},
        {59, {0}, {"tap"}},
        {120, {0}, {"long"}},  // lifting long after fires nothing more
        {60, {1}, {"tap"}},    // the face shown does not allow a long press
        {60, {}, {"tap"}},
    };
    for (const HoldCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames << " frames");
        spinButton(c.longPressFaces);
        down({300, 300});
        frames(c.frames);
        // Checked while the finger is still down, so the long press has to be recognised by the
        // passing frames and not by the lift.
        EXPECT_EQ(menu->isLongTouchDone(), c.fired == std::vector<std::string>{"long"});
        up({300, 300});
        EXPECT_EQ(owner->fired, c.fired);
        // A tap and a long press both turn the button by one face, from 0 to 1.
        EXPECT_EQ(toggle->getSelectedIndex(), 1u);  // the button turned to its stop face
        EXPECT_FALSE(toggle->isSelected());
        menu->removeFromParentAndCleanup(true);
    }
}

// The touch begins on another item and then slides over. The toggle is highlighted, but 90 frames
// on it, well over the 60 needed, start no long press, so the lift counts as a tap.
TEST_F(MenuTest, SlidingOntoTheSpinButtonNeverLongPresses) {
    spinButton({0});
    engine::MenuItemSprite* other = plainItem({600, 300});
    menu->addChild(other);
    down({600, 300});
    frames(1);
    move({300, 300});
    EXPECT_TRUE(toggle->isSelected());
    frames(90);
    EXPECT_FALSE(menu->isLongTouchDone());
    up({300, 300});
    EXPECT_EQ(owner->fired, std::vector<std::string>{"tap"});
}

// With no faces there is no next index to turn to. Both forms of activate must leave the index at
// 0 and skip the callback.
TEST_F(MenuTest, AToggleWithoutFacesIgnoresActivation) {
    int calls = 0;
    CCLongTouchItemToggle* empty = CCLongTouchItemToggle::create();
    empty->setCallback([&](engine::Ref*) { ++calls; });
    empty->activate(true);
    empty->activate();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(empty->getSelectedIndex(), 0u);
}

TEST_F(MenuTest, TouchBeginIndexesAppend) {
    CCLongTouchItemToggle* item = CCLongTouchItemToggle::create(plainItem({}));
    // The leading 2 is the count of the indexes after it, so this adds 0 and 2. The next call adds
    // 5 behind them instead of replacing the list, giving 0, 2, 5.
    item->setTouchBeginIndex(2, 0, 2);
    item->setTouchBeginIndex(1, 5);
    EXPECT_EQ(item->getTouchBeginIndexes(), (std::vector<int>{0, 2, 5}));
    EXPECT_TRUE(item->isItemTouchBegin(2));
    EXPECT_FALSE(item->isItemTouchBegin(1));
}

// --- move-tolerant menu ------------------------------------------------------------------------

TEST_F(MenuTest, AButtonInScrollingContentLetsGoWhenTheFingerWandersPastFivePoints) {
    struct MoveCase {
        float distance;
        int presses;
    };
    // The limit itself still presses: 5 points count as a press and 6 do not.
    const MoveCase cases[] = {{5, 1}, {6, 0}, {0, 1}};
    for (const MoveCase& c : cases) {
        int presses = 0;
        engine::MenuItemSprite* item = plainItem({300, 300});
        item->setCallback([&](engine::Ref*) { ++presses; });
        CCIgnoreMoveMenu* menu = CCIgnoreMoveMenu::create({item});
        menu->setPosition(0, 0);
        scene->addChild(menu);
        down({300, 300});
        frames(1);
        // Moving by 0.6 and 0.8 of the distance makes the straight-line distance exact. For 5 the
        // finger moves 3 across and 4 up, so neither axis alone reaches the limit.
        move({300 + c.distance * 0.6f, 300 + c.distance * 0.8f});
        up({300 + c.distance * 0.6f, 300 + c.distance * 0.8f});
        EXPECT_EQ(presses, c.presses) << c.distance;
        menu->removeFromParentAndCleanup(true);
    }
}

TEST_F(MenuTest, TheMoveTolerantMenuSharesTheDragWithTheScrollLayerBehind) {
    vantorel::VnScrollLayer* list = vantorel::VnScrollLayer::create({768, 600}, {3000, 600});
    list->setPosition(0, 0);
    scene->addChild(list);
    CCIgnoreMoveMenu* menu = CCIgnoreMoveMenu::create({plainItem({300, 300})});
    menu->setPosition(0, 0);
    list->addChild(menu);
    // The finger starts on the button and travels 5 x 20 = 100 points left. If the menu kept the
    // touch to itself, the list would stay at offset 0; asking for just over half the travel
    // leaves room for a different start of the drag.
    drag({300, 300}, {-20, 0}, 5);
    EXPECT_LT(list->getContentOffset().x, -50);
}

// --- row layout --------------------------------------------------------------------------------

TEST_F(MenuTest, ARowIsAsWideAsItsNodesAndAsHighAsTheFirst) {
    engine::Sprite* icon = face(40, 40);
    engine::Sprite* label = face(100, 20);
    // The first argument is the gap between nodes and the nullptr ends the list. Width is 40 +
    // 100; the label starts where the icon ends, at x 40, and is centred on half the row's height,
    // y 20.
    CCGridNode* row = CCGridNode::create(0, icon, label, nullptr);
    EXPECT_EQ(row->getContentSize(), engine::Size(140, 40));
    EXPECT_EQ(label->getPosition(), Point(40, 20));
    EXPECT_EQ(label->getAnchorPoint(), Point(0, 0.5f));

    engine::Array* mixed = engine::Array::create();
    mixed->addObject(face(30, 10));
    // An object that is not a node is skipped and adds neither width nor a gap.
    mixed->addObject(engine::String::create("not a node"));
    engine::Sprite* scaled = face(50, 50);
    // Widths count after scaling, so this node takes 50 x 2 = 100. The height stays 10, that of
    // the first node, although this one is 100 high.
    scaled->setScale(2);
    mixed->addObject(scaled);
    CCGridNode* spaced = CCGridNode::createWithArray(5, mixed);
    EXPECT_EQ(spaced->getContentSize(), engine::Size(30 + 5 + 100, 10));
    EXPECT_EQ(spaced->getChildrenCount(), 2u);
}

// --- tab menu ----------------------------------------------------------------------------------

TEST_F(MenuTest, TappingTheCurrentTabDoesNothingAndAnotherTabTakesOver) {
    std::vector<int> fired;
    engine::MenuItemSprite* first = plainItem({200, 300});
    engine::MenuItemSprite* second = plainItem({400, 300});
    first->setCallback([&](engine::Ref*) { fired.push_back(1); });
    second->setCallback([&](engine::Ref*) { fired.push_back(2); });
    CCRadioMenu* tabs = CCRadioMenu::create({first, second});
    tabs->setPosition(0, 0);
    scene->addChild(tabs);
    // Choosing a tab from code selects it without running its callback, as the empty list after
    // the next tap confirms.
    tabs->setCurrentMenuItem(first);  // the first choice has no old tab
    EXPECT_TRUE(first->isSelected());

    tap({200, 300});
    EXPECT_TRUE(fired.empty());
    tap({400, 300});
    EXPECT_EQ(fired, std::vector<int>{2});
    EXPECT_EQ(tabs->getCurrentMenuItem(), second);
    EXPECT_TRUE(second->isSelected());
    EXPECT_FALSE(first->isSelected());

    // The press starts on the tab that is not current. Sliding off before the lift must leave the
    // earlier choice in place and call nothing.
    down({200, 300});
    move({700, 900});  // slid off every tab
    up({700, 900});
    EXPECT_EQ(fired, std::vector<int>{2});
    EXPECT_EQ(tabs->getCurrentMenuItem(), second);
}

// --- zooming button ----------------------------------------------------------------------------

TEST_F(MenuTest, APressedButtonZoomsAndWobblesOnlyOnceBackAtRest) {
    int presses = 0;
    CCMenuItemSpriteExt* button = CCMenuItemSpriteExt::create(face(), face());
    button->setCallback([&](engine::Ref*) { ++presses; });
    button->setRepeatBonuceAction(true);
    // With no delay the wobble can start on the very frame the button is back at full size, which
    // the frame counts below depend on.
    button->setBonuceActionDelay(0);
    button->setPosition(300, 300);
    engine::Menu* menu = engine::Menu::create({button});
    menu->setPosition(0, 0);
    scene->addChild(menu);

    down({300, 300});
    // Six frames are 0.1 s, the time the press takes to shrink the button to 0.9.
    frames(6);
    EXPECT_FLOAT_EQ(button->getScale(), 0.9f);
    up({300, 300});
    EXPECT_EQ(presses, 1);
    // One frame short of the 0.1 s way back. A wobble started here would work on the same scale as
    // the zoom still running.
    frames(5);
    EXPECT_EQ(button->getActionByTag(CCMenuItemSpriteExt::kBounceActionTag), nullptr);
    frames(1);  // back at 1.0 after 0.1 s, then the wobble starts
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    EXPECT_NE(button->getActionByTag(CCMenuItemSpriteExt::kBounceActionTag), nullptr);
    frames(24);  // 0.4 s into the wobble: widest
    EXPECT_NEAR(button->getScaleX(), 1.025f, 1e-4);
    EXPECT_NEAR(button->getScaleY(), 0.975f, 1e-4);
}

// The button sits directly in the scene and is pressed by calling selected(), so no menu or touch
// takes part.
TEST_F(MenuTest, TheReminderShakesEveryTwoSecondsAndStopsWhilePressed) {
    CCMenuItemSpriteExt* button = CCMenuItemSpriteExt::create(face(), face());
    button->setRepeatRemindAction(true);
    scene->addChild(button);
    button->runRemindAction();
    // 120 frames are the two seconds of waiting, at the end of which the scale is still untouched.
    frames(120);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    frames(12);  // 0.2 s into the shake
    EXPECT_NEAR(button->getScaleX(), 0.85f, 1e-4);
    button->selected();
    EXPECT_EQ(button->getActionByTag(CCMenuItemSpriteExt::kRemindActionTag), nullptr);
}

// --- drop-down list ----------------------------------------------------------------------------

class ListOwner : public engine::Ref {
public:
    static ListOwner* create() { return engine::autoreleased(new ListOwner()); }
    // The sender is the list itself, not the chosen label, so the cast holds only for a
    // DropDownList target. The list already shows the new text when this runs.
    void chosen(engine::Ref* sender) { choices.push_back(static_cast<CustomDropDownListBox::DropDownList*>(sender)->getString()); }
    std::vector<std::string> choices;
};

TEST_F(MenuTest, ChoosingAnEntryShowsItCallsTheOwnerAndClosesTheList) {
    using CustomDropDownListBox::DropDownList;
    engine::RefPtr<ListOwner> owner = ListOwner::create();
    engine::LabelTTF* caption = engine::LabelTTF::create("Machine 0", "", 20);
    DropDownList* list = DropDownList::create(caption, {200, 40});
    for (const char* name : {"Machine 0", "Machine 1", "Machine 2"}) list->addLabel(engine::LabelTTF::create(name, "", 20));
    list->setTarget(owner, menu_selector(ListOwner::chosen));
    list->setPosition(284, 800);  // the caption spans (284, 800) to (484, 840)
    scene->addChild(list);

    tap({100, 100});  // outside the caption: stays closed
    EXPECT_FALSE(list->isOpen());
    tap({384, 820});
    ASSERT_TRUE(list->isOpen());
    frames(1);
    // Entries hang below the caption, one list height apart: entry 2 is centred at y 820 - 120.
    tap({384, 700});
    // Entry i is centred at 820 - 40 x (i + 1): 780, 740 and 700 for the three entries. The tap at
    // 700 therefore picks index 2.
    EXPECT_EQ(owner->choices, std::vector<std::string>{"Machine 2"});
    EXPECT_EQ(list->getSelectedIndex(), 2);
    EXPECT_EQ(list->getString(), "Machine 2");
    EXPECT_FALSE(list->isOpen());

    tap({384, 820});
    ASSERT_TRUE(list->isOpen());
    // This point is outside the caption and the entries. The count of choices stays at 1, so
    // closing this way does not call the owner again.
    tap({100, 100});  // anywhere else closes it without a choice
    EXPECT_FALSE(list->isOpen());
    EXPECT_EQ(owner->choices.size(), 1u);
}

}  // namespace
