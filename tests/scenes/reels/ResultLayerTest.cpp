// The win presentation over real reels: what each kind of entry shows and asks for, the win
// sounds, pay lines cycling in manual and auto play, free spins hiding the lines, diamonds.

#include <gtest/gtest.h>

#include "engine/core/Value.h"
#include "model/data/GameUser.h"
#include "scenes/reels/LineColors.h"
#include "scenes/reels/ResultLayer.h"
#include "tests/scenes/reels/ReelsFixture.h"

namespace slots::test {
namespace {

// What the game layer is asked, in order.
class RecordingResultDelegate : public ResultLayerDelegate {
public:
    void resultLayerDidFinsished(ResultLayer*) override { calls.push_back("finished"); }
    void showBonusLayer(ResultLayer*) override { calls.push_back("bonus"); }
    void showFreeSpinsLayer(ResultLayer*) override { calls.push_back("freeSpins"); }
    void showLevelUpLayer(ResultLayer*) override { calls.push_back("levelUp"); }
    // The enum's number is appended, so a type with value 2 is recorded as "effect2".
    void showEffectLayer(ResultLayer*, EffectType type) override { calls.push_back("effect" + std::to_string(type)); }
    void activeBtnSpin(ResultLayer*) override { calls.push_back("activeBtnSpin"); }
    int count(const std::string& call) const { return int(std::count(calls.begin(), calls.end(), call)); }
    std::vector<std::string> calls;
};

// Builds one result entry by hand, so a test can present a win that no spin produced. Each cell
// becomes a two-number array, reel first and row second: {2, 1} is reel 2, row 1. `need` is stored
// as the reward type, and entries that are not pay lines keep the line index -1.
BaseResult* entry(int type, std::initializer_list<std::pair<int, int>> cells, int lineIndex = -1, int need = 0, int symbol = 0,
                  int reward = 0) {
    BaseResult* e = BaseResult::create();
    e->setBaseResultType(type);
    e->setLineIndex(lineIndex);
    e->setRewardType(need);
    e->setSymbolType(symbol);
    e->setBaseRewardCount(reward);
    auto* positions = engine::Array::create();
    for (auto [reel, row] : cells) {
        auto* pair = engine::Array::create();
        pair->addObject(engine::Integer::create(reel));
        pair->addObject(engine::Integer::create(row));
        positions->addObject(pair);
    }
    e->setSymbolPositionArray(positions);
    return e;
}

// A pay line through the given rows, paying for its first `need` cells.
BaseResult* line(int lineIndex, int row, int need, int reward = 300) {
    // All five cells are listed whatever `need` is; line(0, 1, 3) runs through row 1 of every reel
    // but pays on reels 0 to 2.
    return entry(kBaseResultPayLine, {{0, row}, {1, row}, {2, row}, {3, row}, {4, row}}, lineIndex, need, 9, reward);
}

// Starts each test with resting reels, known symbols and a presenter wired to a recording
// delegate. Tests place special symbols with show(), hand entries to present(), then step frames
// and read what was drawn or asked for.
class ResultLayerTest : public ReelsTest {
protected:
    void SetUp() override {
        ReelsTest::SetUp();
        showMachine(0);
        // Any result will do, so the first trial ends the search; the symbols it leaves are
        // overwritten below.
        spinOnto(findStops([](SpinResult*) { return true; }));
        runUntilIdle();
        // Ordinary symbols everywhere (fruit, which breathe for 2 s); tests put specials where
        // they need them.
        for (int k = 0; k < kReelCount; ++k) show(k, {9, 10, 11});
        payLines = PayLineDrawNode::create();
        gameLayer->addChild(payLines, 1999);
        tip = TipSprite::create();
        gameLayer->addChild(tip, 2001);
        result = ResultLayer::create();
        result->setDelegate(&told);
        result->setTipSprite(tip);
        gameLayer->addChild(result, 2000);
        // Drops the sounds of the setup spin, so that effects() reports only what the presentation
        // plays.
        audio.reset();
    }
    void show(int k, std::initializer_list<int> types) {
        // Changes the sprites and not the model's result, so entries must be built to match. Types
        // go in from row 0, the bottom, and there must be no more of them than the reel has cells.
        auto cells = engine::typedItems<SymbolSprite>(reel(k)->getSymbolsSpriteArray());
        int row = 0;
        for (int type : types) cells[std::size_t(row++)]->updateSymbolType(type);
    }
    SymbolSprite* cell(int k, int row) const {
        return static_cast<SymbolSprite*>(reel(k)->getSymbolsSpriteArray()->objectAtIndex(std::size_t(row)));
    }
    // Entries are keyed 0, 1, 2 in argument order. The reels, line node and dictionary are set
    // before begin(). The win count is not derived from the entries, so a test that depends on it
    // sets it on the user first.
    void present(std::initializer_list<BaseResult*> entries, bool autoSpin) {
        auto* dictionary = engine::Dictionary::create();
        int key = 0;
        for (BaseResult* e : entries) dictionary->setObject(e, key++);
        result->setReelsArray(reels);
        result->setPayLineNode(payLines);
        result->setBaseResultDic(dictionary);
        result->begin(autoSpin);
    }
    // The index of the line drawn now, by its colour; -1 without one.
    int drawnLine() const {
        engine::Array* lines = payLines->getLines();
        if (lines->count() == 0) return -1;
        const auto& shapes = static_cast<engine::DrawNode*>(lines->lastObject())->getShapes();
        for (int i = 0; i < 3; ++i) {
            const engine::Color3B c = reels::lineColor(i);
            const engine::Color4F& f = shapes.empty() ? engine::Color4F{} : shapes.front().fill;
            // Fill channels run from 0 to 1 and the palette from 0 to 255, so they are scaled and
            // compared within 1 to absorb rounding.
            if (std::abs(f.r * 255 - c.r) < 1 && std::abs(f.g * 255 - c.g) < 1 && std::abs(f.b * 255 - c.b) < 1) return i;
        }
        // A line is drawn, but in none of the first three line colours; this keeps it apart from
        // -1, no line at all.
        return -2;
    }
    // The lines shown over `seconds`, each counted once per showing.
    std::vector<int> linesOver(float s) {
        std::vector<int> shown;
        for (int frame = 0; frame < int(s * 60); ++frame) {
            // Sampled before the step, so a line already on show when the call begins is counted.
            const int now = drawnLine();
            if (now != -1 && (shown.empty() || shown.back() != now)) shown.push_back(now);
            frames(1);
        }
        return shown;
    }

    RecordingResultDelegate told;
    engine::RefPtr<PayLineDrawNode> payLines;
    engine::RefPtr<TipSprite> tip;
    engine::RefPtr<ResultLayer> result;
};

TEST_F(ResultLayerTest, WinSoundsByWinSize) {
    struct Case {
        int bets;  // coins won, in bets
        const char* sound;
    };
    const Case cases[] = {{5, "win_coins_low.mp3"}, {2, "win_coins_high.mp3"}, {1, "win_coins_low.mp3"}, {10, "win_coins_low.mp3"}};
    for (const Case& c : cases) {
        // The sound is expected to follow this count and not the entry's reward, which is 300 in
        // every case.
        user()->setWinCount(c.bets * user()->getTotalBetCount());
        audio.reset();
        present({line(0, 1, 3)}, false);
        EXPECT_EQ(effects(), std::vector<std::string>{c.sound}) << c.bets << " bets";
        EXPECT_FLOAT_EQ(result->getTimeWaitForNextSpin(), 0.1f);
        // Ends this presentation before the same layer is given the next case.
        result->finish(false);
    }
}

TEST_F(ResultLayerTest, ManualPlayCyclesThePayLinesUntilTheNextSpin) {
    present({line(0, 1, 3), line(1, 2, 3), line(2, 0, 3)}, false);
    EXPECT_EQ(told.count("activeBtnSpin"), 1);  // the spin button works while lines cycle
    // Each line lasts its first symbol's animation: two breaths of 1 s.
    EXPECT_EQ(linesOver(9.9f), (std::vector<int>{0, 1, 2, 0, 1}));
    EXPECT_EQ(result->getBorders()->count(), 3u);  // a frame round each paying cell
    EXPECT_EQ(told.count("finished"), 0);
    result->finish(false);
    EXPECT_EQ(payLines->getLines()->count(), 0u);
    EXPECT_EQ(result->getBorders()->count(), 0u);
}

TEST_F(ResultLayerTest, AutoSpinShowsEachLineOnceThenFinishes) {
    present({line(0, 1, 3), line(1, 2, 3), line(2, 0, 3)}, true);
    // Each line for max(0.5, 1.5 / 3) s, then the presentation ends after the third.
    std::vector<int> shown = linesOver(1.45f);
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(told.count("finished"), 0);
    // Three lines of 0.5 s end at 1.5 s: the check above falls at about 1.45 s and the next at
    // about 1.6 s.
    seconds(0.15f);
    EXPECT_EQ(told.count("finished"), 1);
}

TEST_F(ResultLayerTest, FreeSpinsHideThePayLines) {
    // The special symbols go exactly where the scatter entry below points: reel 0 row 0, reel 2
    // row 1 and reel 4 row 2.
    show(0, {2, 10, 11});
    show(2, {9, 2, 11});
    show(4, {9, 10, 2});
    present({entry(kBaseResultScatter, {{0, 0}, {2, 1}, {4, 2}}), line(0, 1, 3), line(1, 2, 3)}, false);
    EXPECT_TRUE(cell(2, 1)->getIsShowPay());
    EXPECT_TRUE(cell(2, 1)->getCaption(SymbolSprite::kScatterCaptionTag)->isVisible());
    // The two waits reach 1.9 s and 2.1 s, bracketing the moment the free-spin layer is asked for.
    seconds(1.9f);
    EXPECT_EQ(told.count("freeSpins"), 0);
    seconds(0.2f);
    EXPECT_EQ(told.count("freeSpins"), 1);
    // The game layer continues after the free-spin effect: nothing is left to show.
    result->showResult();
    EXPECT_EQ(told.count("finished"), 1);
    EXPECT_EQ(payLines->getLines()->count(), 0u);
    EXPECT_EQ(told.count("activeBtnSpin"), 0);
}

TEST_F(ResultLayerTest, DiamondsOnlySendStarsAndEndAtOnce) {
    show(1, {3, 10, 11});
    show(3, {9, 10, 3});
    present({entry(kBaseResultDiamond, {{1, 0}, {3, 2}})}, true);
    EXPECT_EQ(gameLayer->count("addFlyingStars"), 2);
    // No frame has been stepped since begin(), so the finish must come within that call.
    EXPECT_EQ(told.calls, std::vector<std::string>{"finished"});
    EXPECT_TRUE(effects().empty());
    EXPECT_FLOAT_EQ(result->getTimeWaitForNextSpin(), 0.5f);
    // The stars start from the diamonds' cells.
    SymbolSprite* diamond = cell(1, 0);
    // The expected start is the cell's left edge in world space plus half its width.
    EXPECT_NEAR(gameLayer->starPoints[0].x, diamond->convertToWorldSpace({0, 0}).x + diamond->getContentSize().width / 2, 0.5f);
}

TEST_F(ResultLayerTest, ATierAsksForItsEffectAndNamesTheWin) {
    // The tip must name this total, not the line's reward of 300.
    user()->setWinCount(1234);
    present({entry(kBaseResultMegaWin, {}), line(0, 1, 5)}, false);
    // The whole list is compared, which also shows that the spin button is not freed while the
    // effect is pending.
    EXPECT_EQ(told.calls, std::vector<std::string>{"effect2"});
    EXPECT_EQ(tip->getLabel()->getString(), "YOU WON 1234 COINS!");
    // When the effect ends the game layer goes on: the line follows.
    result->showResult();
    EXPECT_EQ(drawnLine(), 0);
    EXPECT_EQ(result->getBorders()->count(), 5u);
}

TEST_F(ResultLayerTest, ABonusRaisesItsReelsAndOpensAfterTwoSeconds) {
    show(0, {1, 10, 11});
    show(2, {1, 10, 11});
    show(4, {9, 1, 11});
    present({entry(kBaseResultBonus, {{0, 0}, {2, 0}, {4, 1}})}, false);
    EXPECT_EQ(reel(0)->getZOrder(), 1998);
    // The fixture adds every reel at 1998, so a reel without a bonus cell is expected one step
    // lower, behind those that have one.
    EXPECT_EQ(reel(1)->getZOrder(), 1997);
    EXPECT_EQ(reel(4)->getZOrder(), 1998);
    seconds(2.05f);
    EXPECT_EQ(told.calls, std::vector<std::string>{"bonus"});
}

TEST_F(ResultLayerTest, DimsTheCellsOutsideTheWin) {
    present({line(0, 1, 3)}, false);
    seconds(0.6f);
    for (int k = 0; k < kReelCount; ++k) {
        for (int row = 0; row < 3; ++row) {
            // Only 3 of the 15 cells stay bright. Row 1 on reels 3 and 4 lies on the line but does
            // not pay, so it dims too.
            const bool paying = row == 1 && k < 3;
            EXPECT_EQ(cell(k, row)->getImage()->getOpacity(), paying ? 255 : SymbolSprite::kDimmedOpacity)
                << "reel " << k << " row " << row;
        }
    }
    // Finishing must also undo the dimming, checked on a cell that was outside the win.
    result->finish(false);
    EXPECT_EQ(cell(4, 0)->getImage()->getOpacity(), 255);
}

TEST_F(ResultLayerTest, AnEmptyResultOnlyFreesTheSpinButton) {
    present({}, false);
    // With nothing to present in manual play, "finished" is not reported either.
    EXPECT_EQ(told.calls, std::vector<std::string>{"activeBtnSpin"});
}

}  // namespace
}  // namespace slots::test
