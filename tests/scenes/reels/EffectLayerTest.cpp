// The full-screen effects, the pay line's drawing and the tip strip.

#include <gtest/gtest.h>

#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "model/data/GameUser.h"
#include "scenes/common/TextFormat.h"
#include "scenes/reels/EffectLayer.h"
#include "scenes/reels/LineColors.h"
#include "scenes/reels/PayLineDrawNode.h"
#include "scenes/reels/TipSprite.h"
#include "tests/scenes/reels/ReelsFixture.h"
#include "ui/effect/CCParticleUtil.h"

namespace slots::test {
namespace {

class EffectLayerTest : public ReelsTest, public EffectLayerDelegate {
protected:
    void SetUp() override {
        ReelsTest::SetUp();
        showMachine(0);
        audio.reset();
    }
    void effectLayerDidFinished(EffectLayer*) override { finishedAt.push_back(elapsed); }
    EffectLayer* open(EffectType type) {
        EffectLayer* layer = EffectLayer::createWithType(type);
        layer->setAnchorPoint({0, 0});
        layer->setPosition(0, 0);
        layer->setDelegate(this);
        gameLayer->addChild(layer, 3000);
        return layer;
    }
    // Steps until the delegate hears the end (at most `limit` s); the seconds it took.
    float runToEnd(float limit = 10) {
        while (finishedAt.empty() && elapsed < limit) {
            frames(1);
            elapsed += 1.0f / 60;
        }
        return finishedAt.empty() ? -1 : finishedAt.front();
    }
    std::vector<float> finishedAt;
    float elapsed = 0;
};

TEST_F(EffectLayerTest, EachEffectPlaysItsSoundAndEnds) {
    struct Case {
        EffectType type;
        std::vector<std::string> sounds;
        float atLeast, atMost;  // seconds to the end
    };
    // Tier: 0.5 s entrance, a count of at most 3 s (a small win reaches its number sooner),
    // 1.5 s, 0.2 s out. Banners: 0.5 s entrance, comets 0.618 s + 0.5 s, 1.5 s, 0.2 s out.
    const Case cases[] = {
        {EffectTypeBigWin, {"big_win.mp3", "coins_effect.mp3"}, 4.2f, 5.4f},
        {EffectTypeMegaWin, {"mega_win.mp3", "coins_effect.mp3"}, 4.2f, 5.4f},
        {EffectTypeSuperWin, {"super_win.mp3", "coins_effect.mp3"}, 4.2f, 5.4f},
        {EffectTypeFreeSpins, {"free_spin.wav"}, 3.2f, 3.5f},
        {EffectTypeBonusGame, {"free_spin.wav"}, 3.2f, 3.5f},
    };
    // A settled spin that won coins, so the tiers have something to count.
    spinOnto(findStops([](SpinResult* r) { return r->getWinCount() > 0; }));
    runUntilIdle();
    user()->spinDone();
    user()->updateSpinResult();
    ASSERT_GT(user()->getRewardCurrentSpin(), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE("effect " + std::to_string(c.type));
        finishedAt.clear();
        elapsed = 0;
        audio.reset();
        engine::RefPtr<EffectLayer> layer = open(c.type);
        const float end = runToEnd();
        EXPECT_GE(end, c.atLeast);
        EXPECT_LE(end, c.atMost);
        EXPECT_EQ(effects(), c.sounds);
        EXPECT_TRUE(layer->isEffectQueueEmpty());
        layer->removeFromParent();
    }
    expectNoMissingResources();
}

TEST_F(EffectLayerTest, FiveOfAKindLastsTwoSecondsThenBreathesOutAndLingers) {
    engine::RefPtr<EffectLayer> layer = open(EffectTypeFiveOfAKind);
    EXPECT_EQ(effects(), std::vector<std::string>{"5_of_a_kind.mp3"});
    seconds(0.5f);  // the entrance
    EXPECT_TRUE(layer->isBreathing());
    const float end = runToEnd();
    // 2 s after the entrance, 1.2 s more, then the breathing swing in progress ends (it turns
    // every 0.6 s from 0.8 s on), and 0.2 s out.
    EXPECT_GE(end + 0.5f, 0.5f + 2.0f + 1.2f + 0.2f);
    EXPECT_LE(end + 0.5f, 0.5f + 2.0f + 1.2f + 0.6f + 0.2f + 0.05f);
}

TEST_F(EffectLayerTest, AWinOfNothingStillEnds) {
    // Nothing to count (an effect forced without a win): the count never reports, the effect
    // must end all the same, or the layer would swallow every touch for good.
    ASSERT_EQ(user()->getRewardCurrentSpin(), 0);
    open(EffectTypeBigWin);
    EXPECT_GT(runToEnd(), 0);
}

TEST_F(EffectLayerTest, BannersEndWithoutTheirComets) {
    // The comet's particle file cannot be read: the banner ends on its clock all the same.
    open(EffectTypeBonusGame);
    const std::vector<std::string> roots = files()->getResourceRoots();
    files()->setResourceRoots({ModelTestEnv::shippedContent()});  // no art from here on
    CCParticleUtil::sharedParticleUtil()->getCache()->removeAllObjects();
    ASSERT_EQ(CCParticleUtil::createWithParticleType(ParticleTypeStarComet), nullptr);
    const float end = runToEnd();
    files()->setResourceRoots(roots);
    EXPECT_GT(end, 3.2f);
    EXPECT_LT(end, 3.5f);
    CCParticleUtil::sharedParticleUtil()->getCache()->removeAllObjects();
}

TEST_F(EffectLayerTest, QueuedEffectsPlayInTurnAndTellOnce) {
    engine::RefPtr<EffectLayer> layer = open(EffectTypeFreeSpins);
    layer->pushANewEffect(EffectTypeBonusGame);
    EXPECT_FALSE(layer->isEffectQueueEmpty());
    seconds(3.5f);
    EXPECT_EQ(layer->getEffectType(), EffectTypeBonusGame);
    EXPECT_TRUE(finishedAt.empty());
    runToEnd();
    EXPECT_EQ(finishedAt.size(), 1u);
    EXPECT_TRUE(layer->isEffectQueueEmpty());
}

TEST_F(EffectLayerTest, SwallowsTouchesWhilePlaying) {
    int tapped = 0;
    engine::MenuItem* item = engine::MenuItem::create();
    item->setContentSize({200, 200});
    item->setCallback([&](engine::Ref*) { ++tapped; });
    engine::Menu* menu = engine::Menu::create(item);
    menu->setPosition(640, 384);
    gameLayer->addChild(menu);
    frames(1);
    tap({640, 384});
    ASSERT_EQ(tapped, 1);
    open(EffectTypeBigWin);
    frames(1);
    tap({640, 384});
    EXPECT_EQ(tapped, 1);
}

class LineAndTipTest : public ReelsTest {};

TEST_F(LineAndTipTest, LineZeroIsRedOverABlackOutlineExceptOnSmallScreens) {
    showMachine(0);
    engine::RefPtr<PayLineDrawNode> node = PayLineDrawNode::create();
    gameLayer->addChild(node);
    auto* cells = engine::Array::create();
    for (int k = 0; k < kReelCount; ++k) cells->addObject(reel(k)->getSymbolSpriteOnLines(0));
    node->drawLine(cells, 0, true, true);
    ASSERT_EQ(node->getLines()->count(), 2u);
    const auto& outline = static_cast<engine::DrawNode*>(node->getLines()->objectAtIndex(0))->getShapes();
    const auto& line = static_cast<engine::DrawNode*>(node->getLines()->objectAtIndex(1))->getShapes();
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(outline.front().fill, (engine::Color4F{0, 0, 0, 1}));
    EXPECT_EQ(line.front().fill, (engine::Color4F{1, 0, 0, 1}));
    EXPECT_NEAR(outline.front().radius, 6 * 0.618f, 0.01f);
    EXPECT_NEAR(line.front().radius, 4 * 0.618f, 0.01f);
    // From the first cell's left side to the last cell's right side.
    const engine::Rect first = reel(0)->windowInWorld(), last = reel(4)->windowInWorld();
    EXPECT_NEAR(line.front().points[0].x, first.getMinX(), 0.5f);
    EXPECT_NEAR(line.back().points[1].x, last.getMaxX(), 0.5f);

    resolution()->fitResolution(vantorel::kVnResolution480x800);
    node->drawLine(cells, 0, true, true);
    EXPECT_EQ(node->getLines()->count(), 1u);  // no outline on the small Android screens
}

TEST_F(LineAndTipTest, ALevelSegmentCrossesTheFrameOnItsSideASlopedOneOnItsTopOrBottom) {
    const engine::Rect frame(0, 0, 100, 80);
    EXPECT_EQ(PayLineDrawNode::getCrossPoint({50, 40}, {250, 40}, frame, false), (engine::Point{100, 40}));
    EXPECT_EQ(PayLineDrawNode::getCrossPoint({-150, 40}, {50, 40}, frame, true), (engine::Point{0, 40}));
    // Leaving upwards to the right: the top edge, x along the segment.
    const engine::Point leaving = PayLineDrawNode::getCrossPoint({50, 40}, {250, 140}, frame, false);
    EXPECT_NEAR(leaving.x, 130, 0.01f);
    EXPECT_NEAR(leaving.y, 80, 0.01f);
    // Entering from above on the left: the top edge again.
    const engine::Point entering = PayLineDrawNode::getCrossPoint({-150, 140}, {50, 40}, frame, true);
    EXPECT_NEAR(entering.x, -30, 0.01f);
    EXPECT_NEAR(entering.y, 80, 0.01f);
}

TEST_F(LineAndTipTest, TipTextsAndTheSymbolsPicture) {
    showMachine(0);
    engine::RefPtr<TipSprite> tip = TipSprite::create();
    gameLayer->addChild(tip);
    EXPECT_EQ(tip->getLabel()->getString(), "Good luck!");
    struct Case {
        TipType type;
        int a, b, symbol;
        const char* text;
        bool icon;
    };
    const int lines = user()->getLineCount();
    const Case cases[] = {
        {TipTypeNormal, 0, 0, 0, "", false},
        {TipTypeWin, 0, 1500, 0, "YOU WON 1500 COINS!", false},
        {TipTypeFreeSpins, 7, 0, 0, "7 FREE SPINS LEFT", false},
        {TipTypePayLine, 3, 12550, 9, "3 IN A ROW PAYS 125", true},
        {TipTypePayLine, 4, 200, 0, "4 IN A ROW PAYS 2", false},
    };
    for (const Case& c : cases) {
        tip->updataTips(c.type, c.a, c.b, SymbolType(c.symbol));
        if (c.type == TipTypeNormal)
            EXPECT_EQ(tip->getLabel()->getString(), std::to_string(lines) + " LINES - GOOD LUCK!");
        else
            EXPECT_EQ(tip->getLabel()->getString(), c.text);
        EXPECT_EQ(tip->getIcon()->isVisible(), c.icon) << c.text;
    }
    tip->updataTips(TipTypePayLine, 3, 300, SymbolType(9));
    EXPECT_FLOAT_EQ(tip->getIcon()->getPositionX(), -tip->getLabel()->getContentSize().width / 2);
    EXPECT_FLOAT_EQ(tip->getIcon()->getScale(), 0.7f);
}

TEST(TextFormat, FillsOnlyWholeNumbersAndCopiesTheRest) {
    EXPECT_EQ(scenes::formatNumbers("%d IN A ROW PAYS %d", {3, 125}), "3 IN A ROW PAYS 125");
    EXPECT_EQ(scenes::formatNumbers("%ld%% of %i", {50, 2}), "50% of 2");
    EXPECT_EQ(scenes::formatNumbers("%s %n %d", {7}), "%s %n 7");  // never read as printf would
    EXPECT_EQ(scenes::formatNumbers("%d and %d", {1}), "1 and ");
    EXPECT_EQ(scenes::formatNumbers("100%", {}), "100%");
}

}  // namespace
}  // namespace slots::test
