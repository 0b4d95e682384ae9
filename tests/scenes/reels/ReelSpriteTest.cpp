// The reels on the real director: where each stops, when, how the strip keeps whole, the quick
// stop, the stop sound, the tall wild's fix and the window clip.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "model/data/GameUser.h"
#include "model/rules/Reel.h"
#include "scenes/reels/ReelSprite.h"
#include "tests/scenes/reels/ReelsFixture.h"

namespace slots::test {
namespace {

class ReelSpriteTest : public ReelsTest {
protected:
    // Cells on the strip, in order, sit one cell height apart and cover the window with the
    // hidden cells under and above it.
    void expectStripWhole(int k) {
        ReelSprite* r = reel(k);
        engine::Array* cells = r->getAllSymbolsSprite();
        ASSERT_GE(int(cells->count()), r->getRows() + 2);
        const float h = r->getCellHeight();
        const float stripY = r->getStrip()->getPositionY();
        float previous = 0;
        for (std::size_t i = 0; i < cells->count(); ++i) {
            const float y = static_cast<engine::Node*>(cells->objectAtIndex(i))->getPositionY() + stripY;
            if (i > 0) {
                EXPECT_NEAR(y - previous, h, 0.01f) << "reel " << k << " cell " << i;
            }
            previous = y;
        }
        const float bottom = static_cast<engine::Node*>(cells->objectAtIndex(0))->getPositionY() + stripY;
        EXPECT_LE(bottom, 0.01f) << "reel " << k;
        EXPECT_GE(bottom + float(cells->count()) * h, float(r->getRows()) * h - 0.01f) << "reel " << k;
    }
    // Seconds from the start until a reel of this machine rests before the fix: accelerating
    // through `rows` cells, then at full speed to the stop, then the 0.2 s bounce.
    double expectedStopSeconds(const ReelSprite* r) const {
        const ReelMotion& m = r->getMotion();
        const double h = r->getCellHeight();
        const double accelerating = h * r->getRows();
        const double t1 = (-m.startSpeed + std::sqrt(double(m.startSpeed) * m.startSpeed + 2.0 * m.acceleration * accelerating)) /
                          m.acceleration;
        const double top = m.startSpeed + m.acceleration * t1;
        const double total = (r->getStopTarget() + 1) * h + m.bounce;
        return t1 + (total - accelerating) / top + ReelSprite::kBounceSeconds;
    }
};

TEST_F(ReelSpriteTest, StopTargetsGrowByRowsTimesSevenThirdsPerReel) {
    struct Case {
        int rows;
        int targets[kReelCount];
    };
    const Case cases[] = {{3, {11, 18, 25, 32, 39}}, {4, {11, 20, 29, 38, 47}}};
    chooseMachine(0);
    for (const Case& c : cases)
        for (int k = 0; k < kReelCount; ++k) {
            engine::RefPtr<ReelSprite> r = ReelSprite::create(k, c.rows);
            EXPECT_EQ(r->getStopTarget(), c.targets[k]) << c.rows << " rows, reel " << k;
        }
}

TEST_F(ReelSpriteTest, SpinsStopLeftToRightOnTheModelsStopsAtTheirTimes) {
    for (int m : {0, 1}) {
        SCOPED_TRACE("machine " + std::to_string(m));
        showMachine(m);
        const auto stops = findStops([](SpinResult*) { return true; });
        spinOnto(stops);
        EXPECT_EQ(delegate.started, kReelCount);
        double rested[kReelCount] = {};
        for (int frame = 1; frame <= 6 * 60; ++frame) {
            frames(1);
            for (int k = 0; k < kReelCount; ++k)
                if (rested[k] == 0 && reel(k)->getReelStatus() >= ReelStatusFixWild) rested[k] = frame / 60.0;
        }
        for (int k = 0; k < kReelCount; ++k) {
            EXPECT_NEAR(rested[k], expectedStopSeconds(reel(k)), 2.5 / 60) << "reel " << k;
            if (k > 0) {
                EXPECT_GT(rested[k], rested[k - 1]);
            }
            EXPECT_EQ(reel(k)->getReelStatus(), ReelStatusIdle);
            EXPECT_EQ(visibleTypes(k), modelWindow(k)) << "reel " << k;
        }
        EXPECT_EQ(effects(), std::vector<std::string>(kReelCount, "reel_0.wav"));  // one stop sound per reel
        audio.reset();
        delegate = ReelsDelegate{};
        delegate.reels = reels;
    }
}

TEST_F(ReelSpriteTest, TwoSpinsInARowEachStopOnTheModelsStops) {
    showMachine(0);
    for (int spin = 0; spin < 2; ++spin) {
        spinOnto(findStops([](SpinResult*) { return true; }));
        runUntilIdle();
        for (int k = 0; k < kReelCount; ++k) {
            EXPECT_EQ(visibleTypes(k), modelWindow(k)) << "spin " << spin << " reel " << k;
            expectStripWhole(k);
            // The next cell goes on top of the strip, numbered on from its last cell.
            EXPECT_EQ(reel(k)->getNextCellNumber(), int(reel(k)->getAllSymbolsSprite()->count()));
        }
    }
}

TEST_F(ReelSpriteTest, ALongFrameKeepsTheStripWholeAndTheStop) {
    showMachine(0);
    spinOnto(findStops([](SpinResult*) { return true; }));
    frames(10);
    frames(1, 0.5f);  // a debugger stop, a slow device
    for (int k = 0; k < kReelCount; ++k) expectStripWhole(k);
    frames(1, 0.5f);
    for (int k = 0; k < kReelCount; ++k) expectStripWhole(k);
    runUntilIdle();
    for (int k = 0; k < kReelCount; ++k) {
        EXPECT_EQ(visibleTypes(k), modelWindow(k)) << "reel " << k;
        expectStripWhole(k);
    }
    // Cells are reused: the strip holds the window and its hidden cells, the pools the rest.
    for (int k = 0; k < kReelCount; ++k) EXPECT_EQ(int(reel(k)->getAllSymbolsSprite()->count()), reel(k)->getRows() + 2);
}

TEST_F(ReelSpriteTest, QuickStopKeepsAStoppingReelsTargetAndOnlyTheFirstSounds) {
    showMachine(0);
    spinOnto(findStops([](SpinResult*) { return true; }));
    // Step until reel 2 runs to its stop while reels 3 and 4 still spin.
    while (reel(2)->getReelStatus() != ReelStatusStopping) frames(1);
    ASSERT_LT(reel(3)->getReelStatus(), ReelStatusStopping);
    const int target2 = reel(2)->getStopTarget();
    int next[kReelCount];
    for (int k = 0; k < kReelCount; ++k) {
        next[k] = reel(k)->getNextCellNumber();
        reel(k)->stopSpinAction();
    }
    EXPECT_EQ(reel(2)->getStopTarget(), target2);
    for (int k : {3, 4}) EXPECT_EQ(reel(k)->getStopTarget(), next[k] + k);
    audio.reset();
    runUntilIdle();
    for (int k = 0; k < kReelCount; ++k) EXPECT_EQ(visibleTypes(k), modelWindow(k)) << "reel " << k;
    // Reels 0 and 1 had stopped before; reel 2 was not quick-stopped; 3 and 4 are silent.
    EXPECT_EQ(effects(), std::vector<std::string>{"reel_0.wav"});
}

TEST_F(ReelSpriteTest, MachinesWithoutTheirOwnMotionMoveAsMachineZero) {
    const ReelMotion zero = ReelMotion::forMachine(0);
    for (int m : {2, 3, 7}) {
        const ReelMotion other = ReelMotion::forMachine(m);
        EXPECT_GT(other.acceleration, 0) << m;
        EXPECT_EQ(other.startSpeed, zero.startSpeed) << m;
        EXPECT_EQ(other.acceleration, zero.acceleration) << m;
        EXPECT_EQ(other.bounce, zero.bounce) << m;
    }
    // On this 768 x 1280 layout: the base design's numbers scaled by 0.618.
    EXPECT_FLOAT_EQ(zero.startSpeed, 900 * 0.618f);
    EXPECT_FLOAT_EQ(ReelMotion::forMachine(1).acceleration, 15000 * 0.618f);
    EXPECT_EQ(zero.deceleration, 0);
}

TEST_F(ReelSpriteTest, ARandomTallWildHeadIsFollowedByTwoLowerCells) {
    showMachine(1);
    ASSERT_EQ(machine->getSymbolWildSize(), 3);
    spinOnto(findStops([](SpinResult*) { return true; }));
    int heads = 0;
    for (int frame = 0; frame < 90; ++frame) {
        frames(1);
        for (int k = 0; k < kReelCount; ++k) {
            ReelSprite* r = reel(k);
            const int firstRandom = r->getRows() + 2 * r->getCellsUnder();  // after the strip's first cells
            const int firstSpin = r->getStopTarget() + 1;  // cells from here on carry the spin's symbols
            std::vector<SymbolSprite*> cells = engine::typedItems<SymbolSprite>(r->getAllSymbolsSprite());
            for (std::size_t i = 0; i + 2 < cells.size(); ++i) {
                if (cells[i]->getShowSymbolType() != kSymbolWild || cells[i]->getTag() < firstRandom ||
                    cells[i + 2]->getTag() >= firstSpin)
                    continue;
                ++heads;
                EXPECT_EQ(cells[i + 1]->getShowSymbolType(), 19);
                EXPECT_EQ(cells[i + 2]->getShowSymbolType(), 19);
            }
        }
    }
    EXPECT_GT(heads, 0) << "no random wild head passed by";
}

TEST_F(ReelSpriteTest, AWildFixOfMinusTwoSlidesTheColumnDownWithSixFlippedArrows) {
    showMachine(1);
    // A window whose top row holds a wild head: the fix shows the whole wild two cells lower.
    const auto stops = findStops([this](SpinResult*) { return Reel::getWildFixCount(static_cast<engine::Array*>(
                                                                   machine->getReel(0)->getSelectedSymbols(false, false))) == -2; });
    spinOnto(stops);
    while (reel(4)->getReelStatus() < ReelStatusFixWild) frames(1);
    // Every reel now waits, so the fix has begun on all of them.
    ReelSprite* r = reel(0);
    std::vector<engine::RefPtr<engine::Sprite>> arrows;  // kept to see them go
    for (engine::Node* child : r->getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child); sprite && child != r->getStrip()) arrows.push_back(sprite);
    ASSERT_EQ(arrows.size(), 6u);
    for (const auto& arrow : arrows) EXPECT_TRUE(arrow->isFlipY());
    const float h = r->getCellHeight();
    const float start = r->getStrip()->getPositionY();
    seconds(0.35f);
    EXPECT_NEAR(r->getStrip()->getPositionY(), start, 0.01f);  // the pause
    EXPECT_EQ(r->getReelStatus(), ReelStatusFixWild);
    seconds(0.55f);
    EXPECT_LT(r->getStrip()->getPositionY(), start - h);  // more than half way down the 0.8 s slide
    seconds(0.4f);
    EXPECT_EQ(r->getReelStatus(), ReelStatusIdle);
    EXPECT_EQ(visibleTypes(0), modelWindow(0));
    EXPECT_EQ(visibleTypes(0).back(), kSymbolWildTail);  // the whole wild is in the window
    seconds(0.5f);
    for (const auto& arrow : arrows) EXPECT_EQ(arrow->getParent(), nullptr);
}

TEST_F(ReelSpriteTest, EachReelDrawsInsideItsWindow) {
    showMachine(0);
    frames(1);
    std::vector<engine::Rect> clips = renderer.clipChanges();
    for (int k = 0; k < kReelCount; ++k) {
        const engine::Rect window = reel(k)->windowInWorld();
        EXPECT_NEAR(window.size.width, machine->getSlotsReelWidth(), 0.01f);
        EXPECT_NEAR(window.size.height, 3 * machine->getSlotsSymbolBaseHeight(), 0.01f);
        EXPECT_NEAR(window.getMinX(), machine->getSlotsPositionx() + float(k - 0.5) * machine->getSlotsReelWidth(), 0.01f);
        EXPECT_TRUE(std::any_of(clips.begin(), clips.end(), [&](const engine::Rect& c) {
            return std::fabs(c.getMinX() - window.getMinX()) < 0.01f && std::fabs(c.getMinY() - window.getMinY()) < 0.01f;
        })) << "reel " << k;
    }
    expectNoMissingResources();
}

TEST_F(ReelSpriteTest, AMarkedScatterTurnsItsCaptionButNeverEnds) {
    showMachine(0);
    engine::RefPtr<SymbolSprite> scatter = SymbolSprite::createWithSymbolType(kSymbolScatter);
    struct : SymbolAnimationDelegate {
        int ended = 0;
        void symbolAnimationDidEnd() override { ++ended; }
    } told;
    scatter->setSymbolDelegate(&told);
    gameLayer->addChild(scatter);
    scatter->showPayAnimation(false, 0.3f);  // not marked: nothing
    EXPECT_FALSE(scatter->getIsShowPay());
    scatter->setMarked(true);
    scatter->showPayAnimation(false, 0.3f);
    engine::Sprite* caption = scatter->getCaption(SymbolSprite::kScatterCaptionTag);
    ASSERT_NE(caption, nullptr);
    seconds(1.0f);
    EXPECT_TRUE(caption->isVisible());
    EXPECT_LT(caption->getScaleX(), 0.5f);  // turning over
    seconds(2.0f);
    EXPECT_EQ(told.ended, 0);
}

}  // namespace
}  // namespace slots::test
