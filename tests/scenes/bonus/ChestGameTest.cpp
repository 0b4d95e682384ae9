// The chest game headless, taps through the real dispatcher: a single skull gives a second pick,
// a turn-ending chest reveals the rest and the next five drop in, the menu waits for them, and a
// whole game pays the rules' total once into the save.

#include <gtest/gtest.h>

#include "config/VnLanguageHelper.h"
#include "engine/run/KeypadDispatcher.h"
#include "kit/ProcessRandom.h"
#include "model/rules/BonusHandler.h"
#include "scenes/bonus/BonusGameBAlert.h"
#include "scenes/common/WinningSettlementAlert.h"
#include "tests/scenes/RecordingGameLayer.h"
#include "tests/scenes/ScreenTest.h"
#include "tests/support/LeakCheck.h"

namespace slots::test {
namespace {

class ChestGameTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        prepareMachine();
    }

    void prepareMachine() {
        allowLeaksInThisTest();  // the chests' animation file joins the process-wide skeleton cache
        CCLayerBoard::loadTextureForKey("SlotScene_0/slots_1/hero");
        user()->setLevel(20);  // machine 1 is unlocked
        user()->setCurrentSlotsIndex(1);
    }

    void TearDown() override {
        held = nullptr;
        ScreenTest::TearDown();
    }

    BonusGameBAlert* open() {
        engine::Scene* scene = runScene();
        game = RecordingGameLayer::create();
        game->setTag(GameLayerServices::kGameLayerTag);
        scene->addChild(game);
        auto* alert = dynamic_cast<BonusGameBAlert*>(BonusGameALert::createWithIndex(1));
        if (!alert || !alert->createView()) return nullptr;
        held = alert;
        alert->setAlertDelegate(game);
        alert->showInNode(game, true);
        frames(150);
        return alert;
    }

    void tapNode(engine::Node* node) {
        const engine::Size size = node->getContentSize();
        tap(node->convertToWorldSpace({size.width / 2, size.height / 2}));
    }

    // The first chest of this turn holding `type`, or -1.
    static int find(BonusGameBAlert* alert, int type) {
        for (int i = 0; i < BonusGameBAlert::kChestCount; ++i)
            if (alert->getChest(i)->getType() == type && alert->getChest(i)->isEnabled()) return i;
        return -1;
    }

    RecordingGameLayer* game = nullptr;
    engine::RefPtr<BonusGameBAlert> held;
};

TEST_F(ChestGameTest, ASkullGivesASecondPickAndCoinsEndTheTurn) {
    vantorel::seedProcessRandom(4);
    BonusGameBAlert* alert = open();
    ASSERT_NE(alert, nullptr);
    // Play turns until one offers a skull with something else beside it.
    for (int turn = 0; turn < 8 && find(alert, kChestTypeSkull) < 0; ++turn) {
        tapNode(alert->getChest(0));
        seconds(2.1f + 2.5f + 1.5f);
    }
    const int skull = find(alert, kChestTypeSkull);
    ASSERT_GE(skull, 0) << "no turn offered a skull";
    tapNode(alert->getChest(skull));
    EXPECT_TRUE(alert->getChestMenu()->isEnabled()) << "one skull: pick again";
    director->getKeypadDispatcher()->dispatchBackClicked();  // the back key does nothing
    seconds(1.2f + 0.9f + 0.1f);
    EXPECT_TRUE(alert->isSkullShown(0));
    EXPECT_FALSE(alert->isSkullShown(1));

    int other = find(alert, kChestTypeCoins);
    if (other < 0) other = find(alert, kChestTypeDoubler);
    ASSERT_GE(other, 0);
    const int totalBefore = alert->getBonusModel()->getTotalReward();
    tapNode(alert->getChest(other));
    EXPECT_FALSE(alert->getChestMenu()->isEnabled());
    seconds(2.2f);
    EXPECT_EQ(alert->getTotalLabel()->getToNumber(), alert->getBonusModel()->getTotalReward());
    EXPECT_GE(alert->getBonusModel()->getTotalReward(), totalBefore);
    for (int i = 0; i < BonusGameBAlert::kChestCount; ++i) EXPECT_FALSE(alert->getChest(i)->isEnabled()) << i;

    // 2.5 s later the next five drop in; the menu waits until they have landed.
    seconds(2.5f + 0.5f);
    EXPECT_FALSE(alert->getChestMenu()->isEnabled());
    EXPECT_FALSE(alert->isSkullShown(0)) << "the slots are empty again";
    seconds(1.0f);
    EXPECT_TRUE(alert->getChestMenu()->isEnabled());
    for (int i = 0; i < BonusGameBAlert::kChestCount; ++i) EXPECT_TRUE(alert->getChest(i)->isEnabled()) << i;
    EXPECT_FALSE(alert->isDidDismiss());
}

TEST_F(ChestGameTest, AWholeGamePaysTheRulesTotalOnceIntoTheSave) {
    vantorel::seedProcessRandom(9);
    BonusGameBAlert* alert = open();
    ASSERT_NE(alert, nullptr);
    const int coins = user()->getCoinsCount();
    BonusB* rules = alert->getBonusModel();
    int total = 0;
    for (int picks = 0; picks < 30 && !alert->isEnded(); ++picks) {
        // Coins first, then a doubler, a skull last: the game runs its nine turns where it can.
        int pick = find(alert, kChestTypeCoins);
        if (pick < 0) pick = find(alert, kChestTypeDoubler);
        if (pick < 0) pick = find(alert, kChestTypeSkull);
        ASSERT_GE(pick, 0);
        tapNode(alert->getChest(pick));
        total = rules->getTotalReward();
        seconds(2.2f);
        if (!alert->isEnded()) seconds(2.5f + 1.5f);
    }
    ASSERT_TRUE(alert->isEnded());
    seconds(1.0f + 0.1f);
    EXPECT_EQ(game->count("addCoinsRain"), 1);
    seconds(0.7f);
    WinningSettlementAlert* settlement = nullptr;
    for (engine::Node* child : game->getChildren())
        if (auto* found = dynamic_cast<WinningSettlementAlert*>(child)) settlement = found;
    ASSERT_NE(settlement, nullptr);
    EXPECT_EQ(settlement->getWinningCount(), total);
    seconds(1.3f);
    EXPECT_TRUE(alert->isPaid());
    EXPECT_EQ(user()->getCoinsCount(), coins + total);
    alert->alertDidDismiss(nullptr);
    BonusHandler::getInstance()->getBonusB()->collectReward();
    seconds(1.0f);
    EXPECT_EQ(user()->getCoinsCount(), coins + total);
    EXPECT_EQ(reloadProfile()->getCoinsCount(), coins + total);
    expectNoMissingResources();
}

// The turn display and the rule line at every device resolution the game ships art for, in its
// own frame and with its own folder's pictures, in English and in Chinese: each row's pieces sit
// side by side on one line, left to right, none touching another.
class ChestTurnRowTest : public ChestGameTest, public testing::WithParamInterface<vantorel::VnResolutionType> {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        const engine::Size portrait = vantorel::portraitSizeOfResolutionType(GetParam());
        engine::ViewInfo::getInstance()->setFrameSize({portrait.height, portrait.width});
        resolution()->fitResolution(engine::Size(portrait.height, portrait.width));
        engine::ViewInfo::getInstance()->setDesignResolutionSize(resolution()->getDesignResolution());
        laySearchPaths();
        prepareMachine();
    }

    void TearDown() override {
        vantorel::VnLanguageHelper::resetDecision();
        ChestGameTest::TearDown();
    }

    static void expectSideBySide(const std::vector<engine::Node*>& row, const char* name) {
        SCOPED_TRACE(name);
        std::vector<engine::Rect> boxes;
        for (engine::Node* piece : row) boxes.push_back(piece->getBoundingBox());
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_GT(boxes[i].size.width, 0);
            EXPECT_NEAR(boxes[i].getMidY(), boxes[0].getMidY(), 1.0f) << "one line";
            if (i > 0) {
                EXPECT_LT(boxes[i - 1].getMaxX(), boxes[i].getMinX()) << "left to right";
            }
            for (std::size_t j = i + 1; j < boxes.size(); ++j) EXPECT_FALSE(boxes[i].intersectsRect(boxes[j])) << j;
        }
    }
};

TEST_P(ChestTurnRowTest, TheCaptionsAndTheNumbersNeverOverlap) {
    ASSERT_EQ(resolution()->getResolutionType(), GetParam());
    EXPECT_EQ(resolution()->getSupportResolutions()->count(), 4u) << "check the rows at the new resolution too";
    vantorel::VnLanguageHelper::setCurrentLanguage(vantorel::VnLanguageTypeEnglish);
    BonusGameBAlert* alert = open();
    ASSERT_NE(alert, nullptr);
    const std::vector<engine::Node*> row = alert->getTurnRow();
    ASSERT_EQ(row.size(), 4u) << "caption, current turn, slash, number of turns";
    EXPECT_EQ(row[1], alert->getCurrentTurnLabel());
    EXPECT_EQ(alert->getCurrentTurnLabel()->getString(), "1");
    expectSideBySide(row, "turn");
    ASSERT_EQ(alert->getRuleRow().size(), 2u);
    expectSideBySide(alert->getRuleRow(), "rule");
    const engine::Size win = director->getWinSize();
    for (engine::Node* piece : row) {
        EXPECT_GE(piece->worldBoundingBox().getMinX(), 0) << "on screen";
        EXPECT_LE(piece->worldBoundingBox().getMaxX(), win.width) << "on screen";
    }

    vantorel::VnLanguageHelper::setCurrentLanguage(vantorel::VnLanguageTypeChinese);
    engine::RefPtr<BonusGameBAlert> chinese = dynamic_cast<BonusGameBAlert*>(BonusGameALert::createWithIndex(1));
    ASSERT_TRUE(chinese && chinese->createView());
    ASSERT_EQ(chinese->getTurnRow().size(), 2u) << "caption, turns left";
    EXPECT_EQ(chinese->getTurnRow()[1], chinese->getTurnsLeftLabel());
    expectSideBySide(chinese->getRuleRow(), "Chinese rule");
    expectNoMissingResources();
}

INSTANTIATE_TEST_SUITE_P(ShippedResolutions, ChestTurnRowTest,
                         testing::Values(vantorel::kVnResolution480x800, vantorel::kVnResolution480x854,
                                         vantorel::kVnResolution768x1280, vantorel::kVnResolution768x1366));

}  // namespace
}  // namespace slots::test
