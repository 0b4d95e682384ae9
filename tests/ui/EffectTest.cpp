/*
 * Runs the level bar, the flying stars, the coin rain and the fireworks on a stage, and checks
 * where things are after a given number of frames, at 60 to the second. EffectTest supplies the
 * scene and a fixed random seed; LevelBarTest adds a bar that reads its level from the fixture.
 * The effects that remove themselves are held in a RefPtr where their parent is checked
 * afterwards. The last tests deal with state that outlives a node: the particle file cache and the
 * reset that empties the shared caches.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/WorldReset.h"
#include "engine/scene/Sprite.h"
#include "tests/support/LeakCheck.h"
#include "tests/support/TempDir.h"
#include "tests/ui/UiTestFixture.h"
#include "ui/effect/CCParticleUtil.h"
#include "ui/effect/CoinsRainNode.h"
#include "ui/effect/FireWorkNode.h"
#include "ui/effect/FlyingStarsNode.h"
#include "ui/effect/LevelPromptNode.h"
#include "ui/effect/VnParabolaTo.h"
#include "kit/ProcessRandom.h"

namespace {

using engine::Point;
using slots::test::UiTest;

// Seeds the process-wide random source after the scene is running, so that the spreads the effects
// draw are the same in each run.
class EffectTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        scene = runScene();
        vantorel::seedProcessRandom(1234);
    }
    void TearDown() override {
        // The reader set by LevelBarTest captures the fixture and is stored outside it, so it has
        // to go before the fixture does.
        LevelPromptNode::setLevelProgressReader({});
        UiTest::TearDown();
    }
    engine::Scene* scene = nullptr;
};

// --- level bar ---------------------------------------------------------------------------------

class LevelBarTest : public EffectTest {
protected:
    // The order matters: the atlas and the level reader are in place before the bar is created. If
    // the assertion fails, the test body is skipped and bar is not used as a null pointer.
    void SetUp() override {
        EffectTest::SetUp();
        loadAtlas("Common/LevelPrompt.plist");
        setLevel({5, 30, 120});
        bar = LevelPromptNode::create();
        ASSERT_NE(bar, nullptr);
        scene->addChild(bar);
    }
    void setLevel(LevelProgress p) {
        progress = p;
        // The lambda reads progress when it is called, so the bar gets the values last set here.
        // {5, 30, 120} means level 5 with 30 of 120 points, a quarter of the bar.
        LevelPromptNode::setLevelProgressReader([this] { return progress; });
    }
    LevelProgress progress;
    LevelPromptNode* bar = nullptr;
};

TEST_F(LevelBarTest, TheBarShowsTheLevelAndTheExperienceInIt) {
    EXPECT_EQ(bar->getLevelLabel()->getString(), "5");
    EXPECT_FLOAT_EQ(bar->getProgressBar()->getPercentage(), 25);
    EXPECT_EQ(bar->getPercentLabel()->getString(), "25%");
    EXPECT_FLOAT_EQ(bar->getTargetRatio(), 0.25f);
    const engine::Size size = bar->getContentSize();
    EXPECT_EQ(bar->getLevelLabel()->getPosition(), Point(size.width / 2, size.height / 2));
}

// Level 5 has 0.75 of the bar left, level 6 takes one whole fill and level 7 ends at 60 / 200 =
// 0.3. That makes 2.05 s or 123 frames, checked to within 2.
TEST_F(LevelBarTest, TwoLevelsGainedAtOnceFillTheBarTwiceThenStopAtTheNewShare) {
    setLevel({7, 60, 200});
    bar->updateLevel(true);
    std::vector<std::string> levels{bar->getLevelLabel()->getString()};
    int steps = 0;
    // The limit of 400 steps keeps a bar that does not finish from hanging the test. A label is
    // noted when it changes, so levels holds each level passed in order.
    while (bar->isFilling() && steps < 400) {
        frames(1);
        ++steps;
        if (levels.back() != bar->getLevelLabel()->getString()) levels.push_back(bar->getLevelLabel()->getString());
    }
    EXPECT_EQ(levels, (std::vector<std::string>{"5", "6", "7"}));
    // 0.75 of a fill, two whole fills, 0.3 of one, at one fill per second.
    EXPECT_NEAR(steps, 60 * 2.05, 2);
    EXPECT_FLOAT_EQ(bar->getProgressBar()->getPercentage(), 30);
    EXPECT_EQ(bar->getPercentLabel()->getString(), "30%");
}

// 90 of 120 points is 75 %. The way from 25 % is half a fill, 30 frames; the test steps 31 and so
// leaves one to spare.
TEST_F(LevelBarTest, WithinALevelTheBarRunsUpAtOneFillPerSecond) {
    setLevel({5, 90, 120});
    bar->updateLevel(true);
    frames(15);  // 0.25 s: half-way from 25 % to 75 %
    EXPECT_NEAR(bar->getProgressBar()->getPercentage(), 50, 0.5);
    frames(16);
    EXPECT_FALSE(bar->isFilling());
    EXPECT_FLOAT_EQ(bar->getProgressBar()->getPercentage(), 75);
    EXPECT_EQ(bar->getLevelLabel()->getString(), "5");
}

// --- flying stars ------------------------------------------------------------------------------

class StarCatcher : public engine::Ref {
public:
    static StarCatcher* create() { return engine::autoreleased(new StarCatcher()); }
    void arrived(engine::Node* star) { ends.push_back(star->getPosition()); }
    std::vector<Point> ends;
};

// The flight covers 1800 points at 1800 per second, 1 s, after a burst of 0.3 s, which gives the
// duration of 1.3 s. The nine stars start 0.02 s apart, so the last one appears at 0.16 s, between
// frames 9 and 10. The first arrives at frame 78 and the last at 1.46 s, by frame 88; soon after
// that the node removes itself.
TEST_F(EffectTest, NineStarsBurstOutThenEachFliesToTheEndAndReportsOnce) {
    resolution()->fitResolution(vantorel::kVnResolution1536x2048);  // 1800 points per second
    engine::RefPtr<StarCatcher> catcher = StarCatcher::create();
    FlyingStarsNode* stars = FlyingStarsNode::createNode({100, 200}, {1900, 200}, 0, false);
    engine::RefPtr<FlyingStarsNode> keep(stars);
    stars->setTarget(catcher, callfuncN_selector(StarCatcher::arrived));
    scene->addChild(stars);
    EXPECT_FLOAT_EQ(stars->getDuration(), 1.3f);
    std::vector<engine::Node*> all(stars->getChildren().begin(), stars->getChildren().end());
    ASSERT_EQ(all.size(), 9u);

    frames(9);
    EXPECT_FALSE(all[8]->isVisible());  // the last star starts 0.16 s after the first
    frames(1);
    EXPECT_TRUE(all[8]->isVisible());
    frames(18 - 10);  // 0.3 s: the first star's burst is over
    // Measured from the starting point (100, 200). The length of the burst is random, from 100 up
    // to but not including 150, so a range is checked.
    const Point burst = all[0]->getPosition() - Point(100, 200);
    const float reach = std::hypot(burst.x, burst.y);
    EXPECT_GE(reach, 100);
    EXPECT_LT(reach, 150);

    frames(77 - 18);
    EXPECT_TRUE(catcher->ends.empty());
    frames(1);  // 1.3 s
    EXPECT_EQ(catcher->ends.size(), 1u);
    frames(10);  // 1.46 s
    ASSERT_EQ(catcher->ends.size(), 9u);
    for (const Point& end : catcher->ends) {
        EXPECT_NEAR(end.x, 1900, 1e-3);
        EXPECT_NEAR(end.y, 200, 1e-3);
    }
    frames(2);
    EXPECT_EQ(stars->getParent(), nullptr);
}

// Start and end both lie at y = 0, so a height above 50 at half time can only come from the lifted
// control points. The end point must still be met exactly.
TEST_F(EffectTest, TheCurvedFlightLiftsItsControlPointsByTheirX) {
    engine::Node* probe = engine::Node::create();
    scene->addChild(probe);
    probe->setPosition(0, 0);
    // With angle 0 the lift is 1 x the control points' x: the curve bulges upwards.
    probe->runAction(vantorel::VnParabolaTo::create(1.0f, {0, 0}, {400, 0}, 0, 0, 1.0f));
    frames(30);
    EXPECT_GT(probe->getPositionY(), 50);
    frames(30);
    EXPECT_EQ(probe->getPosition(), Point(400, 0));
}

// --- coins and fireworks -----------------------------------------------------------------------

TEST_F(EffectTest, CoinRainFallsFromAboveTheTopAndGoesFourSecondsAfterStopping) {
    slots::test::allowLeaksInThisTest();  // particle settings stay cached for the process
    CoinsRainNode* rain = CoinsRainNode::create();
    engine::RefPtr<CoinsRainNode> keep(rain);
    scene->addChild(rain);
    ASSERT_NE(rain->getParticleSystem(), nullptr);
    EXPECT_FLOAT_EQ(rain->getParticleSystem()->getPositionX(), 384);
    EXPECT_GT(rain->getParticleSystem()->getPositionY(), 1280);
    rain->addShadow();
    frames(60);
    EXPECT_EQ(rain->getShadow()->getOpacity(), 153);
    EXPECT_EQ(rain->getShadow()->getZOrder(), -1);
    rain->stopParticle();
    EXPECT_FALSE(rain->getParticleSystem()->isActive());
    frames(12);
    EXPECT_EQ(rain->getShadow()->getOpacity(), 0);
    frames(227);
    EXPECT_EQ(rain->getParent(), scene);
    frames(1);  // 4 s
    EXPECT_EQ(rain->getParent(), nullptr);
}

TEST_F(EffectTest, CoinRainWithoutItsParticleFileStillWorks) {
    // Without a resource root the particle file cannot be found. The node is still made, with a
    // null particle system, and addShadow, stopParticle and the removal after 4 s have to cope
    // with that.
    files()->setResourceRoots({});
    CoinsRainNode* rain = CoinsRainNode::create();
    ASSERT_NE(rain, nullptr);
    engine::RefPtr<CoinsRainNode> keep(rain);
    scene->addChild(rain);
    EXPECT_EQ(rain->getParticleSystem(), nullptr);
    rain->addShadow();
    rain->stopParticle();
    frames(241);
    EXPECT_EQ(rain->getParent(), nullptr);
}

// Twenty fireworks are spread over 3 s, or 180 frames; one more frame is stepped so that the last
// is counted. Another 300 frames must not add to the number.
TEST_F(EffectTest, AGivenNumberOfFireworksStartsWithinTheSpreadAndNoMore) {
    slots::test::allowLeaksInThisTest();  // particle settings stay cached for the process
    FireWorkNode* show = FireWorkNode::createFireWork(20, 3);
    scene->addChild(show);
    frames(181);
    EXPECT_EQ(show->getFireworksStarted(), 20);
    frames(300);
    EXPECT_EQ(show->getFireworksStarted(), 20);
    std::set<std::string> textures;
    // Looks at the particle systems that are still children. Their x lies between 76.8 and 691.2,
    // a tenth of the width in from either side.
    for (engine::Node* child : show->getChildren())
        if (auto* p = dynamic_cast<engine::ParticleSystem*>(child)) {
            EXPECT_TRUE(p->isAutoRemoveOnFinish());
            EXPECT_GE(p->getPositionX(), 0.1f * 768);
            EXPECT_LT(p->getPositionX(), 0.9f * 768);
        }
}

// A count of -1 sets no end to the show. stopParticle ends the launches at once, while the node
// stays for 120 more frames before it goes.
TEST_F(EffectTest, AnEndlessShowGoesOnUntilStopped) {
    slots::test::allowLeaksInThisTest();  // particle settings stay cached for the process
    FireWorkNode* show = FireWorkNode::createFireWork(-1, 0);
    engine::RefPtr<FireWorkNode> keep(show);
    scene->addChild(show);
    frames(360);
    EXPECT_GT(show->getFireworksStarted(), 20);
    show->stopParticle();
    const int started = show->getFireworksStarted();
    frames(119);
    EXPECT_EQ(show->getFireworksStarted(), started);
    EXPECT_EQ(show->getParent(), scene);
    frames(1);  // 2 s
    EXPECT_EQ(show->getParent(), nullptr);
}

// --- particle catalogue ------------------------------------------------------------------------

TEST_F(EffectTest, ParticleTypesNameTheirFiles) {
    EXPECT_EQ(CCParticleUtil::getPlistFile(ParticleTypeCoinUpsideDown)->getString(), "coin_upsidedown.plist");
    EXPECT_EQ(CCParticleUtil::getPlistFile(ParticleTypeFirework)->getString(), "firework.plist");
    EXPECT_EQ(CCParticleUtil::getPlistFile(ParticleTypeStarComet)->getString(), "Particle/starComet.plist");
    EXPECT_EQ(CCParticleUtil::getPlistFile(ParticleTypeClaimVideoBonus)->getString(), "ClaimVideoBonus.plist");
    EXPECT_EQ(CCParticleUtil::getPlistFile(ParticleType(0)), nullptr);
    EXPECT_EQ(CCParticleUtil::getPlistFile(ParticleType(12)), nullptr);
    EXPECT_EQ(CCParticleUtil::createWithParticleType(ParticleType(12)), nullptr);
}

// A failed load must leave nothing in the cache, or the file that turns up later would not be
// read. The temporary folder is a resource root from the start and still lacks the file on the
// first try.
TEST_F(EffectTest, AParticleFileThatFailsToLoadIsTriedAgainLater) {
    slots::test::allowLeaksInThisTest();  // particle settings stay cached for the process
    slots::test::TempDir folder;
    files()->addResourceRoot(folder.path());
    EXPECT_EQ(CCParticleUtil::createWithParticleType(ParticleTypeExplode), nullptr);
    EXPECT_EQ(CCParticleUtil::sharedParticleUtil()->getCache()->objectForKey("explode.plist"), nullptr);

    auto fixture = files()->getStringFromFile(std::string(SLOTS_FIXTURES_DIR) + "/ui/firework.plist");
    ASSERT_TRUE(fixture);
    // The firework fixture is saved under the name that the explode type looks for; the duration
    // of 10 checked below comes from it.
    ASSERT_TRUE(files()->writeStringToFile(*fixture, folder.file("explode.plist")));
    engine::ParticleSystem* burst = CCParticleUtil::createWithParticleType(ParticleTypeExplode);
    ASSERT_NE(burst, nullptr);
    EXPECT_FLOAT_EQ(burst->getDuration(), 10);
    EXPECT_NE(CCParticleUtil::sharedParticleUtil()->getCache()->objectForKey("explode.plist"), nullptr);
}

// --- the world reset ------------------------------------------------------------------------------

// The kit's shared helpers and every cache its effects and labels fill go in one reset.
TEST_F(EffectTest, OneWorldResetEmptiesTheKitsHelpersAndCaches) {
    // Resetting first empties what earlier tests left behind, so that before is a count the second
    // reset can return to exactly.
    engine::resetWorld();
    const std::size_t before = engine::Ref::liveCount();
    loadAtlas("Common/LevelPrompt.plist");
    ASSERT_NE(CCParticleUtil::createWithParticleType(ParticleTypeFirework), nullptr);
    ASSERT_NE(engine::FNTConfigLoadFile("Font/Test.fnt"), nullptr);
    (void)GameSound::sharedGameSound()->playEffect(SoundEffectButton);
    resolution();
    // Objects that just wait for the pool to drain would blur the count. What is alive above the
    // starting number after this is held by the caches and the shared helpers.
    engine::AutoreleasePool::drainMain();
    EXPECT_GT(engine::Ref::liveCount(), before);
    engine::resetWorld();
    EXPECT_EQ(engine::Ref::liveCount(), before);
    EXPECT_EQ(engine::SpriteFrameCache::getInstance()->count(), 0u);
    EXPECT_EQ(engine::TextureCache::getInstance()->count(), 0u);
}

}  // namespace
