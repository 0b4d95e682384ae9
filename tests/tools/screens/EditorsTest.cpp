// The reel, pay-table and bonus editors on the shipped machines: what they show, what they
// refuse (and then leave alone), and that what they export is what the game reads back in
// editor mode.

#include <gtest/gtest.h>

#include <fstream>

#include "config/AppSetting.h"
#include "config/GameConfig.h"
#include "engine/core/Array.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Plist.h"
#include "engine/core/StringFormat.h"
#include "engine/core/Value.h"
#include "engine/run/Director.h"
#include "model/rules/BonusA.h"
#include "model/rules/BonusHandler.h"
#include "model/rules/Reel.h"
#include "tests/scenes/ScreenTest.h"
#include "tests/tools/screens/BoxInput.h"
#include "tools/screens/BonusEditorAlert.h"
#include "tools/screens/PayTableEditorAlert.h"
#include "tools/screens/ResultAlert.h"
#include "tools/screens/SymbolItem.h"
#include "tools/screens/VisualEditorLayer.h"
#include "ui/menu/CustomDropDownListBox.h"

namespace slots::test {
namespace {

std::string text(const engine::Dictionary* d, const std::string& path) {
    const engine::Dictionary* at = d;
    std::size_t from = 0;
    while (at) {
        // For "SymbolCount/8" the first pass finds the slash at 11 and takes "SymbolCount"; the
        // second starts at 12, finds no slash and reads "8" as the final string.
        const std::size_t slash = path.find('/', from);
        const std::string key = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        if (slash == std::string::npos) {
            const engine::String* s = at->stringForKey(key);
            return s ? s->getCString() : "<none>";
        }
        // A missing key or a value that is not a dictionary makes the cast null, which ends the
        // loop.
        at = dynamic_cast<const engine::Dictionary*>(at->objectForKey(key));
        from = slash + 1;
    }
    return "<none>";
}

class EditorsTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        user();
        AppSetting::currentAppSetting()->setIsEditerModeOn(true);
    }

    // The reel editor of a machine, pushed over a plain scene as the game scene's button does.
    VisualEditorLayer* openEditor(int machine) {
        // Both members are replaced on each call, so a test that opens a second machine compares
        // against that one.
        slots = chooseMachine(machine);
        base = runScene();
        engine::Scene* scene = VisualEditorLayer::sceneWithSlotsIndex(machine);
        director->pushScene(scene);
        seconds(0.1f);
        // The layer is one of the scene's children, so it is picked by type. Without one the
        // result is null, which is why callers assert before going on.
        for (engine::Node* child : scene->getChildren())
            if (auto* editor = dynamic_cast<VisualEditorLayer*>(child)) return editor;
        return nullptr;
    }

    void TearDown() override {
        // The held alerts are let go while the base fixture still stands, before its own teardown
        // runs.
        held.clear();
        ScreenTest::TearDown();
    }

    // Kept past its dismissal, so the test can still ask it.
    template <class Alert>
    Alert* shown(Alert* alert) {
        // EXPECT only records the failure, and a null still reaches the caller, hence the
        // ASSERT_NE after most calls.
        EXPECT_NE(alert, nullptr);
        held.emplace_back(alert);
        seconds(0.6f);
        return alert;
    }

    // Counted references, one for each alert passed to shown; they last until TearDown.
    std::vector<engine::RefPtr<engine::Ref>> held;
    Slots* slots = nullptr;
    // The scene beneath the editor, kept to recognise it once the editor has been popped.
    engine::Scene* base = nullptr;
};

// The strip counts cells while the editor counts symbols, so a wild covering several cells must be
// divided by its size. Were the size 3, six wild cells on a reel would show as 2.
TEST_F(EditorsTest, ReelEditorCountsTallWildsOnceAndStopsAtZero) {
    VisualEditorLayer* editor = openEditor(1);
    ASSERT_NE(editor, nullptr);
    // With a size of 1 the division below would change nothing and the comparison would prove
    // nothing.
    ASSERT_GT(slots->getSymbolWildSize(), 1);
    for (int r = 0; r < VisualEditorLayer::kReels; ++r)
        EXPECT_EQ(editor->itemAt(r, kSymbolWild)->getSymbolCount(),
                  slots->getReel(r)->getSymbolCount(kSymbolWild) / slots->getSymbolWildSize());
    SymbolItem* item = editor->itemAt(0, 13);
    item->setSymbolCount(0);
    // Reducing at 0 must stay at 0 and not go negative.
    item->onReduceCallback();
    EXPECT_EQ(item->getSymbolCount(), 0);
    item->onAddCallback();
    // Reads the label and not the count, to show that the screen follows the button.
    EXPECT_EQ(item->getCountLabel()->getString(), "1");
}

// "-" can take every count of a reel to 0: such a strip could not fill a spin's cells.
TEST_F(EditorsTest, ReelEditorRefusesAStripShorterThanASpinAndKeepsEveryStrip) {
    // Two machines are used because the limit differs between them. shortestStrip takes no
    // argument, so its answer follows the machine openEditor has just chosen.
    for (int machine : {0, 1}) {
        VisualEditorLayer* editor = openEditor(machine);
        ASSERT_NE(editor, nullptr);
        const int shortest = VisualEditorLayer::shortestStrip();
        EXPECT_EQ(shortest, machine == 0 ? 5 : 8);
        std::vector<int> before;
        for (int r = 0; r < 5; ++r) before.push_back(slots->getReel(r)->getSymbolCount());
        editor->itemAt(0, 5)->onAddCallback();  // a change on a good reel must not go through either
        // Empties symbols 1 to 13 of reel 2, then gives one of them a count just under the limit:
        // 4 on machine 0 and 7 on machine 1.
        for (int k = 1; k <= 13; ++k) editor->itemAt(2, k)->setSymbolCount(0);
        editor->itemAt(2, 7)->setSymbolCount(shortest - 1);
        // Both ways out of the editor, the result screen and the export, have to refuse the same
        // strip.
        EXPECT_EQ(editor->onResultCallback(), nullptr);
        EXPECT_FALSE(editor->onExport());
        for (int r = 0; r < 5; ++r) EXPECT_EQ(slots->getReel(r)->getSymbolCount(), before[std::size_t(r)]) << r;
        // Red marks the reel at fault only. The symbol raised on reel 0 was changed too, but its
        // reel is long enough, so it stays black.
        EXPECT_EQ(editor->itemAt(2, 7)->getCountLabel()->getColor(), toolscreens::kRed);
        EXPECT_EQ(editor->itemAt(0, 5)->getCountLabel()->getColor(), toolscreens::kBlack);
        // Reels are lettered from A in the message, so index 2 is C.
        EXPECT_NE(editor->getMessage().find("Reel C"), std::string::npos);
        EXPECT_TRUE(editor->getExported().empty());

        // Exactly the limit is accepted. The strips then reach the live machine, and the red mark
        // is taken off again.
        editor->itemAt(2, 7)->setSymbolCount(shortest);
        ResultAlert* alert = shown(editor->onResultCallback());
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(slots->getReel(2)->getSymbolCount(), shortest);
        EXPECT_EQ(editor->itemAt(2, 7)->getCountLabel()->getColor(), toolscreens::kBlack);
        // Closes the result screen before the next pass opens another machine's editor.
        alert->onReturn();
        seconds(0.2f);
    }
}

TEST_F(EditorsTest, PressingBuildTwiceReplacesTheStrips) {
    VisualEditorLayer* editor = openEditor(0);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->buildStrips());
    engine::Array* first = editor->getStrips();
    // The extra reference keeps the first strips readable after they are replaced. It also stops
    // the new array from taking over the same address, which would spoil the pointer comparison.
    first->retain();
    editor->itemAt(1, 9)->onAddCallback();
    ASSERT_TRUE(editor->buildStrips());
    EXPECT_NE(editor->getStrips(), first);
    // One symbol was added to reel 1, so its new strip is one longer than the old. Had the second
    // build appended to the first, the difference would be far larger.
    EXPECT_EQ(static_cast<engine::Array*>(editor->getStrips()->objectAtIndex(1))->count(),
              static_cast<engine::Array*>(first->objectAtIndex(1))->count() + 1);
    first->release();
}

TEST_F(EditorsTest, PayTableShowsEveryEntryAndSavesEachUnderItsSymbolType) {
    VisualEditorLayer* editor = openEditor(0);
    ASSERT_NE(editor, nullptr);
    // A deep copy stays as shipped whatever the save does to the live table. The reference taken
    // on it holds through the simulated time and is released at the end.
    engine::Dictionary* shipped = slots->getRewardCfg()->deepCopy();
    shipped->retain();
    PayTableEditorAlert* alert = shown(editor->onPayTable());
    ASSERT_NE(alert, nullptr);
    std::vector<int> types;
    for (const auto& row : alert->getRows()) types.push_back(row.symbolType);
    // Types 1 and 3 have no row, so a row's position is not its symbol type: type 13 stands
    // eleventh. A save keyed by position would put its figures under another symbol.
    EXPECT_EQ(types, (std::vector<int>{2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    // An entry of three counts has boxes under 5, 4 and 3 only; one of four under all.
    EXPECT_EQ(alert->boxOf(4, 2), nullptr);
    ASSERT_NE(alert->boxOf(5, 2), nullptr);

    // The last and the first row are edited together, so a shift at either end of the table shows
    // up.
    type(alert->boxOf(13, 5), "777");
    type(alert->boxOf(2, 3), "9");
    ASSERT_TRUE(alert->onReturnCallback());
    engine::Dictionary* applied = slots->getRewardCfg();
    EXPECT_EQ(text(applied, "13/5"), "777");
    EXPECT_EQ(text(applied, "2/3"), "9");
    // An entry nobody touched must come through the save with its shipped value.
    EXPECT_EQ(text(applied, "12/4"), text(shipped, "12/4"));
    // Key "1" would appear if rows were numbered from one instead of saved by type. The equal
    // counts below rule out other added or lost entries.
    EXPECT_EQ(applied->objectForKey("1"), nullptr);
    EXPECT_EQ(applied->count(), shipped->count());
    shipped->release();
}

TEST_F(EditorsTest, PayTableRefusesWhatIsNotANumberAndChangesNothing) {
    VisualEditorLayer* editor = openEditor(0);
    ASSERT_NE(editor, nullptr);
    engine::Dictionary* before = slots->getRewardCfg();
    // One text has a letter after its digits; the other is all digits but too large for a 32-bit
    // int.
    for (const char* bad : {"12a", "99999999999"}) {
        PayTableEditorAlert* alert = shown(editor->onPayTable());
        ASSERT_NE(alert, nullptr);
        // A good edit beside the bad one, to show that a refusal does not save the part that
        // passed.
        type(alert->boxOf(6, 4), "5");
        // Goes around the keyboard's input filter, so the check made on return is what has to
        // catch the text.
        force(alert->boxOf(7, 5), bad);
        ASSERT_FALSE(alert->onReturnCallback()) << bad;
        EXPECT_EQ(alert->boxOf(7, 5)->getFontColor(), toolscreens::kRed);
        EXPECT_EQ(alert->boxOf(6, 4)->getFontColor(), toolscreens::kBlack);
        // Compares pointers: after a refusal the machine must still hold the very same table, not
        // an equal copy.
        EXPECT_EQ(slots->getRewardCfg(), before);
        // The alert stays open, so the entry can be corrected and returned again, as the next
        // lines do.
        EXPECT_FALSE(alert->isDidDismiss());
        type(alert->boxOf(7, 5), "");  // an empty box is a 0
        EXPECT_TRUE(alert->onReturnCallback());
        EXPECT_EQ(text(slots->getRewardCfg(), "7/5"), "0");
        // The accepted save may have put another table in place, so the second pass needs a new
        // reference point.
        before = slots->getRewardCfg();
        seconds(0.2f);
    }
}

TEST_F(EditorsTest, BonusGameAChecksEachColourAgainstItsEndCountAndTheJars) {
    VisualEditorLayer* editor = openEditor(0);
    ASSERT_NE(editor, nullptr);
    // The configuration is kept as text, so one comparison covers every value in it.
    const std::string liveBefore = engine::plist::writeToString(BonusHandler::getInstance()->getBonusCfg(0));
    // Texts for the count boxes of colours 1 to 4. Two rules meet here: the sum must reach 20, and
    // each colour must reach its own end count. 5+5+5+4 is 19 and fails the first; 7+5+4+4 is 20
    // but leaves colour 4 at 4 of 5; 1+6+6+7 is 20 but leaves colour 1 at 1 of 2.
    struct Case {
        const char* counts[4];
        bool accepted;
        const char* what;
    } cases[] = {
        {{"5", "5", "5", "4"}, false, "19 jars"},
        {{"7", "5", "4", "4"}, false, "colour 4 below the 5 that end the game on it"},
        {{"1", "6", "6", "7"}, false, "colour 1 below its 2"},
        {{"5", "5", "5", "x"}, false, "not a number"},
        {{"5", "5", "5", "5"}, true, "20 jars, each colour at its end count or more"},
        {{"6", "5", "5", "5"}, true, "21, as shipped: every jar is filled"},
    };
    for (const Case& c : cases) {
        BonusEditorAlert* alert = shown(editor->onBonus());
        ASSERT_NE(alert, nullptr);
        // The alert edits a configuration of its own, so a refusal has two things to leave alone:
        // this one and the live one.
        engine::Dictionary* copy = alert->getConfiguration();
        const std::string copyBefore = engine::plist::writeToString(copy);
        for (int colour = 1; colour <= 4; ++colour) force(alert->colourBox(colour, 0), c.counts[colour - 1]);
        // A valid reward goes in with each case. It must be lost when the counts are refused and
        // reach the live configuration when they pass.
        type(alert->colourBox(2, 1), "60");
        ASSERT_EQ(alert->onReturn(), c.accepted) << c.what;
        if (!c.accepted) {
            EXPECT_EQ(alert->getMessage(), BonusEditorAlert::kGameAMessage) << c.what;
            // Nothing of a refused check is taken over, not even the values that passed.
            EXPECT_EQ(engine::plist::writeToString(alert->getConfiguration()), copyBefore) << c.what;
            EXPECT_EQ(engine::plist::writeToString(BonusHandler::getInstance()->getBonusCfg(0)), liveBefore) << c.what;
            // A refused alert is still open, so the test closes it before the next case.
            alert->dismiss(false);
        } else {
            EXPECT_EQ(alert->getMessage(), "");
            engine::Dictionary* live = BonusHandler::getInstance()->getBonusCfg(0);
            // Both accepted cases give colour 4 a count of 5, so one expected value serves them.
            EXPECT_EQ(text(live, "4/Count"), "5");
            EXPECT_EQ(text(live, "2/Reward"), "60");
        }
        seconds(0.2f);
    }
}

TEST_F(EditorsTest, BonusGameAShowsItsFiguresOnTest) {
    VisualEditorLayer* editor = openEditor(0);
    ASSERT_NE(editor, nullptr);
    BonusEditorAlert* alert = shown(editor->onBonus());
    ASSERT_NE(alert, nullptr);
    ASSERT_TRUE(alert->onTest());
    ASSERT_EQ(alert->getResultTexts().size(), 2u);
    // rfind from position 0 can match only at the start, so this tests the prefix. The figure
    // after it is not checked.
    EXPECT_EQ(alert->getResultTexts()[0].rfind("中奖收益期望: ", 0), 0u);
    EXPECT_EQ(alert->getResultTexts()[1].rfind("验证收益期望: ", 0), 0u);
    ASSERT_TRUE(alert->onTest());
    EXPECT_EQ(alert->getResultTexts().size(), 2u);  // the last test's labels replace the earlier ones
}

TEST_F(EditorsTest, BonusGameBShowsCoinsBoxesAndChecksHiddenOnes) {
    VisualEditorLayer* editor = openEditor(1);
    ASSERT_NE(editor, nullptr);
    const std::string liveBefore = engine::plist::writeToString(BonusHandler::getInstance()->getBonusCfg(1));
    BonusEditorAlert* alert = shown(editor->onBonus());
    ASSERT_NE(alert, nullptr);
    CustomDropDownListBox::DropDownList* list = alert->chestList(1, 0);
    ASSERT_NE(list, nullptr);
    // The order matters. Kind 2 is the only one that shows the box; the loop ends on kind 1, which
    // leaves the box hidden for the check below and is the Type read back at the end.
    for (int kind : {2, 0, 1}) {
        list->setSelectedIndex(kind);
        // The handler is called by hand after the selection is set, as the list's own choice would
        // do.
        alert->onDropMenu(list);
        EXPECT_EQ(alert->chestBox(1, 0)->isVisible(), kind == 2) << kind;
    }
    force(alert->chestBox(1, 0), "q");  // hidden, and still checked
    EXPECT_FALSE(alert->onReturn());
    EXPECT_EQ(alert->getMessage(), BonusEditorAlert::kGameBMessage);
    EXPECT_EQ(engine::plist::writeToString(BonusHandler::getInstance()->getBonusCfg(1)), liveBefore);

    type(alert->chestBox(1, 0), "");
    // A test run applies the boxes to the live configuration as well: the turn is read from the
    // handler below without any return. The emptied box arrives there as a Count of 0.
    ASSERT_TRUE(alert->onTest());
    EXPECT_EQ(alert->getMessage(), "");
    auto* turn = dynamic_cast<engine::Array*>(BonusHandler::getInstance()->getBonusCfg(1)->objectForKey("1"));
    ASSERT_NE(turn, nullptr);
    EXPECT_EQ(text(static_cast<engine::Dictionary*>(turn->objectAtIndex(0)), "Type"), "1");
    EXPECT_EQ(text(static_cast<engine::Dictionary*>(turn->objectAtIndex(0)), "Count"), "0");
    EXPECT_GE(alert->getResultTexts().size(), 4u);
}

TEST_F(EditorsTest, BonusEditorOfAMachineWithoutBonusOnlyCloses) {
    // The alert is created directly here, without an editor beneath it, so the fixture's slots and
    // base stay null.
    chooseMachine(2);
    runScene();
    BonusEditorAlert* alert = BonusEditorAlert::create(2);
    ASSERT_NE(alert, nullptr);
    alert->showInNode(director->getRunningScene(), true);
    seconds(0.6f);
    // With no bonus there are no boxes or lists, and the accessors answer null. Returning still
    // succeeds, since nothing is left to check.
    EXPECT_EQ(alert->colourBox(1, 0), nullptr);
    EXPECT_EQ(alert->chestList(1, 0), nullptr);
    EXPECT_TRUE(alert->onReturn());
}

// What the editors change is exported where the game reads it in editor mode.
TEST_F(EditorsTest, ExportRoundTripsThroughTheGamesEditorFiles) {
    VisualEditorLayer* editor = openEditor(0);
    ASSERT_NE(editor, nullptr);
    // The folder must not exist yet, or the values read back later could come from an earlier
    // export.
    ASSERT_FALSE(files()->isDirectoryExist(files()->getWritablePath() + "Slots_0"));
    // Raises the count from whatever the machine ships with, so the test does not depend on that
    // number.
    editor->itemAt(3, 8)->setSymbolCount(editor->itemAt(3, 8)->getSymbolCount() + 4);
    const int edited = editor->itemAt(3, 8)->getSymbolCount();
    PayTableEditorAlert* pay = shown(editor->onPayTable());
    ASSERT_NE(pay, nullptr);
    type(pay->boxOf(12, 5), "4321");
    ASSERT_TRUE(pay->onReturnCallback());
    seconds(0.2f);
    BonusEditorAlert* bonus = shown(editor->onBonus());
    ASSERT_NE(bonus, nullptr);
    // Column 2 of a colour's boxes is its Weight, read back below under "3/Weight".
    type(bonus->colourBox(3, 2), "33");
    ASSERT_TRUE(bonus->onReturn());
    seconds(0.2f);

    ASSERT_TRUE(editor->onExport());  // before any "生成": the strips are built first
    EXPECT_EQ(editor->getExported().size(), 3u);
    GameConfig* config = GameConfig::sharedGameConfig();
    engine::Dictionary* reel = config->getReelCfg(0, 3, kReelSpinEventNormal);
    EXPECT_EQ(text(reel, "SymbolCount/8"), engine::stringf("%d", edited));
    // The guard keeps a missing reel file a plain test failure instead of a null access.
    auto* strip = dynamic_cast<engine::Array*>(reel ? reel->objectForKey("SymbolArray") : nullptr);
    ASSERT_NE(strip, nullptr);
    // The exported strip must be as long as the live one, which shows that the build before the
    // export also reached the machine.
    EXPECT_EQ(int(strip->count()), slots->getReel(3)->getSymbolCount());
    EXPECT_EQ(text(config->getRewardCfg(0), "12/5"), "4321");
    EXPECT_EQ(text(config->getRewardCfg(0), "2/5"), text(slots->getRewardCfg(), "2/5"));
    EXPECT_EQ(text(config->getBonusGameCfg(0), "3/Weight"), "33");

    // Outside editor mode the shipped files are read.
    AppSetting::currentAppSetting()->setIsEditerModeOn(false);
    // The same query, with only the setting changed, must no longer give the exported figure.
    EXPECT_NE(text(config->getRewardCfg(0), "12/5"), "4321");
}

TEST_F(EditorsTest, ExportThatCannotWriteSaysSoAndClaimsNothing) {
    VisualEditorLayer* editor = openEditor(0);
    ASSERT_NE(editor, nullptr);
    // A plain file where the machine's folder should be: no folder, no file can be made there.
    std::ofstream(files()->getWritablePath() + "Slots_0") << "in the way";
    EXPECT_FALSE(editor->onExport());
    EXPECT_EQ(editor->getMessage().rfind("Export failed", 0), 0u);
    // The list of exported files must stay empty, or the screen would claim files that were never
    // written.
    EXPECT_TRUE(editor->getExported().empty());
}

TEST_F(EditorsTest, ReturnPopsBackToTheSceneUnder) {
    VisualEditorLayer* editor = openEditor(0);
    ASSERT_NE(editor, nullptr);
    editor->onReturn();
    // Leaves time for the pop to finish before the running scene is compared with the one
    // openEditor started.
    seconds(1.0f);
    EXPECT_EQ(director->getRunningScene(), base);
}

}  // namespace
}  // namespace slots::test
