// The event editor on the shipped machines: loading a situation's files, the identifiers of
// results and steps, the checks that refuse (and then change nothing), the searches, the
// deletes and the save that the game reads back in editor mode.

#include <gtest/gtest.h>

#include <fstream>

#include "config/AppSetting.h"
#include "config/GameConfig.h"
#include "engine/core/Array.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Plist.h"
#include "engine/core/Value.h"
#include "kit/ProcessRandom.h"
#include "tests/scenes/ScreenTest.h"
#include "tests/tools/screens/BoxInput.h"
#include "tools/SlotsTester.h"
#include "tools/screens/EventItem.h"
#include "tools/screens/EventLayer.h"
#include "tools/screens/ResultItem.h"
#include "ui/menu/CustomDropDownListBox.h"

namespace slots::test {
namespace {

// Runs the event editor over a plain scene of machine 0 and checks its two lists: results, each
// with an identifier, and steps, which refer to results by that identifier. writeDetails must come
// before open, since open loads the situation's files; without it the shipped situation appears.
// Both lists end in an unsaved blank row. The tests fill that row, run its check, which searches
// for matching results, and on success find a new blank row behind it. The layer's save then
// writes the files that GameConfig reads back.
class EventEditorTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        user();
        AppSetting::currentAppSetting()->setIsEditerModeOn(true);
        chooseMachine(0);
        // A fixed seed makes the random searches of the checks repeat from run to run.
        vantorel::seedProcessRandom(77);
        // Clears designed results cached by an earlier test, which would otherwise carry over into
        // this one's searches.
        tools::purgeDesignedResultCache();
        scene = runScene();
    }
    void TearDown() override {
        // Releases the layer before the base fixture takes down what it was shown in.
        held = nullptr;
        ScreenTest::TearDown();
    }

    // Designed results under these identifiers in the normal-play file the editor loads.
    void writeDetails(std::initializer_list<int> ids) {
        const std::string folder = files()->getWritablePath() + "WinControl/Normal";
        // ASSERT leaves this helper only. The failure is recorded, but the calling test still runs
        // on.
        ASSERT_TRUE(engine::FileUtils::createDirectory(folder));
        auto* details = engine::Dictionary::create();
        for (int id : ids) {
            auto* info = engine::Dictionary::create();
            info->setObject(engine::String::create("1.0"), "Min");
            info->setObject(engine::String::create("2.0"), "Max");
            info->setObject(engine::String::create("0"), "ScattersCount");
            info->setObject(engine::String::create("0"), "BonusArrayCount");
            info->setObject(engine::String::create("1"), "ResultCount");
            // Machine 0 gets an empty list: the entry loads as a saved result although no search
            // was made for it.
            info->setObject(engine::Array::create(), "Slot_0");
            details->setObject(info, std::to_string(id));
        }
        ASSERT_TRUE(engine::plist::writeToFile(details, folder + "/Result.plist"));
        // An empty step table, so that after loading the step list holds just its blank row.
        auto* table = engine::Dictionary::create();
        table->setObject(engine::Array::create(), "Table");
        ASSERT_TRUE(engine::plist::writeToFile(table, folder + "/Event.plist"));
    }

    EventLayer* open() {
        EventLayer* layer = EventLayer::create();
        EXPECT_NE(layer, nullptr);
        held = layer;
        layer->showInNode(scene, true);
        seconds(0.6f);
        // The situation is loaded by its button's handler once the layer is up, so files must be
        // in place by then.
        layer->onNormal();
        return layer;
    }

    // Gives the first row with this identifier. The blank row can carry the same number as a
    // loaded one but stands last, so the loaded row wins. Null means no row has it.
    static ResultItem* resultRow(EventLayer* layer, int id) {
        for (ResultItem* row : layer->getResults())
            if (row->getResultID() == id) return row;
        return nullptr;
    }
    // Relies on the blank row being last and on the list never being empty; back() on an empty
    // list is undefined.
    static ResultItem* blankResult(EventLayer* layer) { return layer->getResults().back(); }
    static EventItem* blankStep(EventLayer* layer) { return layer->getEvents().back(); }

    // Asks for `count` results of a line win between min and max bets on machine 0.
    static void design(ResultItem* row, const char* min, const char* max, const char* count = "1") {
        // Index 1 switches the stage on and 0 switches it off. The identifier box is left alone,
        // so the row keeps the number it was offered.
        row->stageToggle(0)->setSelectedIndex(1);
        force(row->box(ResultItem::kMinTag), min);
        force(row->box(ResultItem::kMaxTag), max);
        force(row->box(ResultItem::kCountTag), count);
    }

    engine::Scene* scene = nullptr;
    engine::RefPtr<EventLayer> held;
};

TEST_F(EventEditorTest, LoadedIdentifiersLeaveABlankRowThatCannotBeReferredTo) {
    writeDetails({2, 3});
    EventLayer* layer = open();
    // Two loaded results and the blank row.
    ASSERT_EQ(layer->getResults().size(), 3u);
    ResultItem* blank = blankResult(layer);
    EXPECT_FALSE(blank->isDidSave());
    // The blank row is offered 3 although a loaded result already has it, so its check below is
    // refused as a duplicate.
    EXPECT_EQ(blank->getResultID(), 3);
    EXPECT_EQ(layer->getBlankResultID(), 3);
    design(blank, "0.5", "5.0");
    EXPECT_FALSE(blank->onCheckCallback());
    EXPECT_EQ(blank->getLastMessage(), "有重复ID");
    // A step cannot take 3 while it is the blank row's number. 2 belongs to a saved row alone and
    // is accepted, but only once.
    EXPECT_FALSE(blankStep(layer)->addResult(3));
    EXPECT_EQ(blankStep(layer)->getLastMessage(), "无此ID");
    EXPECT_TRUE(blankStep(layer)->addResult(2));
    EXPECT_FALSE(blankStep(layer)->addResult(2));
    EXPECT_EQ(blankStep(layer)->getLastMessage(), "ID已选");
    EXPECT_EQ(blankStep(layer)->getResultIds(), std::vector<int>{2});
}

// A loaded identifier above the counter is still a duplicate.
TEST_F(EventEditorTest, AnIdentifierAboveTheCounterIsStillADuplicate) {
    writeDetails({9});
    EventLayer* layer = open();
    ResultItem* blank = blankResult(layer);
    // Makes sure the blank row's own number is the lower one, so that the 9 typed below is what
    // clashes.
    ASSERT_LT(blank->getResultID(), 9);
    design(blank, "0.5", "5.0");
    force(blank->box(ResultItem::kIDTag), "9");
    EXPECT_FALSE(blank->onCheckCallback());
    EXPECT_EQ(blank->getLastMessage(), "有重复ID");
}

TEST_F(EventEditorTest, RefusedChecksKeepTheRowsIdentifierAndData) {
    writeDetails({2});
    EventLayer* layer = open();
    ResultItem* saved = resultRow(layer, 2);
    ASSERT_NE(saved, nullptr);
    // The row's saved data as text, compared after each refusal.
    const std::string before = engine::plist::writeToString(saved->getAllInfo());
    // Each of the first six cases has one input at fault, so the message tells which check
    // refused. The last passes the input checks and fails only in the search.
    struct Case {
        bool stage;
        const char *id, *min, *max, *count, *message;
    } cases[] = {
        {false, "7", "1.0", "2.0", "1", "至少选择一个关卡"},
        {true, "0", "1.0", "2.0", "1", "ID应为正整数！"},
        {true, "99999999999", "1.0", "2.0", "1", "ID应为正整数！"},
        {true, "7", "0", "0", "1", "全是0啊！"},
        {true, "7", "3.0", "2.0", "1", "max要比min大"},
        {true, "7", "1.0", "2.0", "0", "数量不能小于1"},
        // Nothing pays a thousand bets: the search finds none.
        {true, "7", "1000.0", "1000.0", "1", "第1关找不到啊= =！"},
    };
    for (const Case& c : cases) {
        // The toggle and all four boxes are set anew in each pass, so nothing from the case before
        // can cause the refusal.
        saved->stageToggle(0)->setSelectedIndex(c.stage ? 1 : 0);
        force(saved->box(ResultItem::kIDTag), c.id);
        force(saved->box(ResultItem::kMinTag), c.min);
        force(saved->box(ResultItem::kMaxTag), c.max);
        force(saved->box(ResultItem::kCountTag), c.count);
        EXPECT_FALSE(saved->onCheckCallback()) << c.message;
        EXPECT_EQ(saved->getLastMessage(), c.message);
        // The box now holds another text, but the row must go on answering to its saved
        // identifier.
        EXPECT_EQ(saved->getResultID(), 2) << c.message;
        EXPECT_EQ(engine::plist::writeToString(saved->getAllInfo()), before) << c.message;
        EXPECT_TRUE(saved->isDidSave());
    }
}

TEST_F(EventEditorTest, ScattersWithoutAWinAreAccepted) {
    EventLayer* layer = open();
    ResultItem* blank = blankResult(layer);
    design(blank, "0", "0");
    // Index 1 of the list stands for 3 scatters, as the count below shows.
    blank->scatterList()->setSelectedIndex(1);
    blank->onScatterCallback(blank->scatterList());
    EXPECT_EQ(blank->getScatters(), 3);
    // Whether the search finds such a result is left open. What is fixed is that 0 to 0 is not
    // refused as all zero once scatters are asked for.
    const bool found = blank->onCheckCallback();
    EXPECT_NE(blank->getLastMessage(), "全是0啊！");
    if (found) {
        EXPECT_EQ(blank->getLastTitle(), "成功");
    }
}

TEST_F(EventEditorTest, AFoundResultIsSavedAndBringsTheNextBlankRow) {
    EventLayer* layer = open();
    ResultItem* blank = blankResult(layer);
    const int id = blank->getResultID();
    // Asks for two results, so the kept list must hold exactly 2.
    design(blank, "0.5", "10.0", "2");
    ASSERT_TRUE(blank->onCheckCallback()) << blank->getLastMessage();
    EXPECT_EQ(blank->getLastTitle(), "成功");
    EXPECT_TRUE(blank->isDidSave());
    EXPECT_EQ(blank->getResultID(), id);
    auto* kept = dynamic_cast<engine::Array*>(blank->getAllInfo()->objectForKey("Slot_0"));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->count(), 2u);
    // Only stage 0 was switched on, so no list may appear for another machine.
    EXPECT_EQ(blank->getAllInfo()->objectForKey("Slot_1"), nullptr);
    EXPECT_STREQ(blank->getAllInfo()->stringForKey("Min")->getCString(), "0.5");
    // The same row object is now a saved one, and a new unsaved row has been added behind it.
    EXPECT_NE(blankResult(layer), blank);
    EXPECT_FALSE(blankResult(layer)->isDidSave());
    // Checking it again succeeds under its own identifier.
    EXPECT_TRUE(blank->onCheckCallback()) << blank->getLastMessage();
}

TEST_F(EventEditorTest, StepChecksAndDeletes) {
    writeDetails({1});
    EventLayer* layer = open();
    EventItem* step = blankStep(layer);
    struct Case {
        const char *lower, *upper;
        bool ids;
        const char* message;
    } cases[] = {
        {"1", "5", false, "至少填入一个结果"},
        {"0", "5", true, "数据不全"},
        {"1", "0", true, "数据不全"},
        {"6", "5", true, "最大次数要大于等于最小次数！"},
    };
    for (const Case& c : cases) {
        // The first case needs a step without results, so result 1 is added just before the
        // second. It is added once, since a step refuses an identifier it already has.
        if (c.ids && step->getResultIds().empty()) {
            ASSERT_TRUE(step->addResult(1));
        }
        force(step->box(EventItem::kLowerTag), c.lower);
        force(step->box(EventItem::kUpperTag), c.upper);
        EXPECT_FALSE(step->onCheckCallback()) << c.message;
        EXPECT_EQ(step->getLastMessage(), c.message);
        EXPECT_FALSE(step->getDidSave());
    }
    // Equal bounds are allowed: 5 to 5 is a range of one count, while 6 to 5 was refused above.
    force(step->box(EventItem::kLowerTag), "5");
    force(step->box(EventItem::kUpperTag), "5");
    ASSERT_TRUE(step->onCheckCallback()) << step->getLastMessage();
    EXPECT_TRUE(step->getDidSave());
    ASSERT_EQ(layer->getEvents().size(), 2u);
    EventItem* next = blankStep(layer);
    // The blank step refers to the result as well, to show that it loses the reference but is not
    // removed with the saved step.
    ASSERT_TRUE(next->addResult(1));

    // Deleting the only result the saved step refers to removes the step; the blank one stays.
    ResultItem* result = resultRow(layer, 1);
    // The step and the result may be gone after this call and no reference is held on them, so
    // neither pointer is used again.
    result->onDeleteCallback();
    EXPECT_EQ(resultRow(layer, 1), nullptr);
    ASSERT_EQ(layer->getEvents().size(), 1u);
    EXPECT_EQ(layer->getEvents().front(), next);
    EXPECT_TRUE(next->getResultIds().empty());
}

TEST_F(EventEditorTest, SaveWritesWhatTheGameReadsBack) {
    writeDetails({});  // a situation without results or steps
    EventLayer* layer = open();
    ASSERT_TRUE(layer->onSave());  // nothing saved yet: an empty table
    GameConfig* config = GameConfig::sharedGameConfig();
    // A null would mean that no table was read. The count of 0 after it shows that an empty one
    // was written and found.
    ASSERT_NE(config->getWinningCfg(0, kGameEventNormal), nullptr);
    EXPECT_EQ(config->getWinningCfg(0, kGameEventNormal)->count(), 0u);

    ResultItem* blank = blankResult(layer);
    const int id = blank->getResultID();
    design(blank, "0.5", "10.0");
    ASSERT_TRUE(blank->onCheckCallback()) << blank->getLastMessage();
    EventItem* step = blankStep(layer);
    // A step can take the identifier only after the result's check has saved it, so the order of
    // these blocks matters.
    ASSERT_TRUE(step->addResult(id));
    force(step->box(EventItem::kLowerTag), "3");
    force(step->box(EventItem::kUpperTag), "8");
    ASSERT_TRUE(step->onCheckCallback()) << step->getLastMessage();
    ASSERT_TRUE(layer->onSave());

    // Asked for again after the second save; the table read earlier was the empty one.
    engine::Array* table = config->getWinningCfg(0, kGameEventNormal);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->count(), 1u);
    auto* saved = static_cast<engine::Dictionary*>(table->objectAtIndex(0));
    EXPECT_STREQ(saved->stringForKey("SpinCountLower")->getCString(), "3");
    EXPECT_STREQ(saved->stringForKey("SpinCountUpper")->getCString(), "8");
    engine::Dictionary* details = config->getWinningDetails(0, kGameEventNormal);
    ASSERT_NE(details, nullptr);
    // Only the checked result is written. The blank row that followed it leaves no entry.
    EXPECT_EQ(details->count(), 1u);
    EXPECT_NE(details->objectForKey(std::to_string(id)), nullptr);
}

// The buttons stand clear of each other and of the step list's rows, inside the window, and a
// tap on "保存" reaches it.
TEST_F(EventEditorTest, SaveAndExitStandInABarOfTheirOwn) {
    EventLayer* layer = open();  // the shipped situation: more steps than the list shows
    seconds(0.1f);
    // The check on overlap needs a list with several rows; with a short one the buttons could
    // stand clear by chance.
    ASSERT_GT(layer->getEvents().size(), 3u);
    // Maps a node's own box, from 0,0 to its content size, to world coordinates, so that nodes
    // with different parents can be compared.
    auto worldBox = [](engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->nodeToWorldTransform().applyToRect({0, 0, size.width, size.height});
    };
    const engine::Rect save = worldBox(layer->getSaveButton());
    const engine::Rect back = worldBox(layer->getReturnButton());
    const engine::Rect steps = layer->getEventList()->getViewRect();
    const engine::Rect results = layer->getResultList()->getViewRect();
    const engine::Rect window(0, 0, director->getWinSize().width, director->getWinSize().height);
    EXPECT_FALSE(save.intersectsRect(back));
    for (const engine::Rect& button : {save, back}) {
        EXPECT_FALSE(button.intersectsRect(steps)) << button.getMinY() << " under the list's " << steps.getMinY();
        EXPECT_FALSE(button.intersectsRect(results));
        // Two opposite corners inside the window put the whole upright rectangle inside it.
        EXPECT_TRUE(window.containsPoint(button.origin) &&
                    window.containsPoint({button.getMaxX(), button.getMaxY()}));
    }
    const engine::Point middle(save.getMidX(), save.getMidY());
    // A real touch instead of a call to onSave: if something over the button took the touch, no
    // "Saved" message would follow.
    down(middle);
    up(middle);
    EXPECT_EQ(layer->getLastMessage().rfind("Saved ", 0), 0u) << layer->getLastMessage();
}

TEST_F(EventEditorTest, SaveThatCannotWriteSaysSo) {
    // A plain file takes the name of the folder the save needs, so the folder cannot be made.
    std::ofstream(files()->getWritablePath() + "WinControl") << "in the way";
    EventLayer* layer = open();
    EXPECT_FALSE(layer->onSave());
    EXPECT_EQ(layer->getLastMessage().rfind("Not saved:", 0), 0u);
}

TEST_F(EventEditorTest, ResetFileWritesTheHeaderOnce) {
    EventLayer* layer = EventLayer::create();
    ASSERT_NE(layer, nullptr);
    held = layer;
    ASSERT_TRUE(layer->resetFile());
    std::ifstream log(files()->getWritablePath() + "WinControlTest.csv");
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    std::string all((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    // The whole file is compared, so a second header or a leftover row would fail. The space
    // before ScatterCount belongs to the text.
    EXPECT_EQ(all, "Event,SlotsIndex,SpinCount,WinRate, ScatterCount,BonusCount\n");
}

}  // namespace
}  // namespace slots::test
