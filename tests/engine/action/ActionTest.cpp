/*
 * Runs actions on real nodes and checks what the nodes look like after a counted number of frames.
 * The fixture puts one node into a running scene; a test starts actions on it, calls frames() to
 * advance time by sixtieths of a second, and reads position, scale, colour or the number of
 * running actions. Durations are chosen to fall on whole frames, so 0.5 s is 30 frames and 0.1 s
 * is 6. Objects from create() are not owned by the test, so whatever is read after its action or
 * parent has let go is held by a RefPtr or a retain.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/ActionEase.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/ActionManager.h"
#include "engine/action/ActionSprite.h"
#include "engine/core/Value.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Animation.h"
#include "engine/scene/NodeRGBA.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "tests/engine/run/DirectorFixture.h"

using namespace engine;

namespace {

// The base SetUp must come first, since runScene() relies on what it prepares. Both members are
// plain pointers: the node lives as a child of the scene.
class Actions : public slots::test::DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        scene = runScene();
        node = NodeRGBA::create();
        scene->addChild(node);
    }
    Scene* scene = nullptr;
    NodeRGBA* node = nullptr;
};

// The game's own curved move, as a subclass would write it: a Bézier whose lift depends on x.
class LiftedMove : public BezierTo {
public:
    // The first point is the end, the other two are the control points: for a target of (400, 0)
    // and height 85 they are (100, 85) and (200, 85). absolute_ is copied only after
    // initWithDuration, because it is taken from config_. The result is autoreleased, so a caller
    // that needs it later has to hold it.
    static LiftedMove* create(float seconds, const Point& to, float height) {
        auto* a = new LiftedMove();
        a->initWithDuration(seconds, {to, {to.x / 4, height}, {to.x / 2, height}});
        a->absolute_ = a->config_;
        return autoreleased(a);
    }
    int updates = 0;
    // Counts the steps that reach the wrapped action, then leaves the movement to the base class.
    void update(float t) override {
        ++updates;
        BezierTo::update(t);
    }
};

}  // namespace

// The parts add up to 0.25 + 0.1 + 0.15 = 0.5 s. After 29 frames the last move is still under way,
// and on frame 30 the move and the callback behind it must both finish. The sequence counts as one
// running action, whatever its number of parts.
TEST_F(Actions, ThirtyFramesOfASixtiethFinishAHalfSecondSequenceOnTheThirtieth) {
    bool done = false;
    node->runAction(Sequence::create(MoveBy::create(0.25f, {100, 0}), DelayTime::create(0.1f),
                                     MoveBy::create(0.15f, {0, 50}), CallFunc::create([&] { done = true; }),
                                     nullptr));
    frames(29);
    EXPECT_FALSE(done);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    frames(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_EQ(node->getPosition(), Point(100, 50));
}

// One call comes from the sequence and three from the repeat, all within a single frame.
TEST_F(Actions, AZeroDurationActionFinishesInOneStep) {
    int calls = 0;
    node->runAction(Sequence::create(MoveTo::create(0, {5, 5}), CallFunc::create([&] { ++calls; }), nullptr));
    node->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 3));
    frames(1);
    EXPECT_EQ(node->getPosition(), Point(5, 5));
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(Actions, IntervalActionsReachTheirExactTargets) {
    node->setScale(2);
    // The turn from 350 to 10 is 20 degrees forwards or 340 back. Halfway along the short way the
    // angle is 360, which reads as 0.
    node->setRotation(350);
    node->runAction(Spawn::create(ScaleTo::create(0.3f, 1.1f, 1.05f), RotateTo::create(0.3f, 10),
                                  FadeTo::create(0.3f, 153), TintTo::create(0.3f, 255, 0, 0),
                                  SkewTo::create(0.3f, 30, 0), nullptr));
    frames(9);
    EXPECT_GT(node->getScaleX(), 1.1f);
    EXPECT_NEAR(node->getRotation(), 0, 1e-3);  // turns the short way, through 360
    frames(9);
    // Compared exactly: the end must be the given float itself, not an interpolated value that
    // lands beside it.
    EXPECT_EQ(node->getScaleX(), 1.1f);
    EXPECT_EQ(node->getScaleY(), 1.05f);
    EXPECT_FLOAT_EQ(node->getRotation(), 10);
    EXPECT_EQ(node->getOpacity(), 153);
    EXPECT_EQ(node->getColor(), Color3B(255, 0, 0));
    EXPECT_FLOAT_EQ(node->getSkewX(), 30);
}

TEST_F(Actions, JumpsPeakHalfwayAndLandOnTheTarget) {
    // A parabola 4 * 300 * t * (1 - t) gives the full 300 at t = 0.5 and 0 at t = 1, the heights
    // expected at frames 30 and 60.
    node->runAction(JumpTo::create(1, {100, 0}, 300, 1));
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 300, 1e-3);
    frames(30);
    EXPECT_EQ(node->getPosition(), Point(100, 0));
}

TEST_F(Actions, SubclassedActionsRunLikeTheEnginesOwn) {
    node->setPosition(0, 0);
    RefPtr<LiftedMove> move(LiftedMove::create(0.5f, {400, 0}, 85));  // read after it finished
    // The easing passes its altered progress on to the wrapped move. Halfway that progress is 0.5,
    // where the curve is lifted to 0.75 * 85 = 63.75.
    node->runAction(EaseInOut::create(move, 1.55f));
    frames(15);
    EXPECT_GT(node->getPositionY(), 0);
    frames(15);
    EXPECT_NEAR(node->getPositionX(), 400, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 0, 1e-3);
    // One update per frame: neither starting nor finishing may add an extra one.
    EXPECT_EQ(move->updates, 30);
}

TEST_F(Actions, FoundStoppedAndCountedByTag) {
    Action* pulse = RepeatForever::create(Sequence::create(ScaleTo::create(0.2f, 1.1f), ScaleTo::create(0.2f, 1), nullptr));
    pulse->setTag(6789);
    node->runAction(pulse);
    node->runAction(MoveBy::create(1, {10, 0}));
    EXPECT_EQ(node->getActionByTag(6789), pulse);
    EXPECT_EQ(node->numberOfRunningActions(), 2u);
    // Only the tagged action goes; the untagged move keeps running. From here on pulse may be
    // gone, so it must not be dereferenced.
    node->stopActionByTag(6789);
    EXPECT_EQ(node->getActionByTag(6789), nullptr);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    node->stopAllActions();
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

// A round lasts 6 frames. If rounding made each round wait for a seventh frame, 60 frames would
// hold only 8 rounds, not 10.
TEST_F(Actions, RepeatForeverCarriesLeftoverTimeIntoTheNextRound) {
    int rounds = 0;
    node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++rounds; }), nullptr)));
    frames(60);  // one second: ten rounds
    EXPECT_EQ(rounds, 10);
}

// Each round is 6 frames and starts where the last one ended, so 12 frames give 20 and 18 give 30.
TEST_F(Actions, RepeatRunsItsActionTheGivenNumberOfTimes) {
    node->runAction(Repeat::create(MoveBy::create(0.1f, {10, 0}), 3));
    frames(12);
    EXPECT_NEAR(node->getPositionX(), 20, 1e-3);
    frames(6);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

// At double speed the one-second move has run 0.5 s after 15 frames, which is x = 30, and it ends
// on frame 30.
TEST_F(Actions, SpeedScalesTime) {
    node->runAction(Speed::create(MoveBy::create(1, {60, 0}), 2));
    frames(15);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    frames(15);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(Actions, ACallbackMayStopItsOwnSequenceOrRemoveItsTarget) {
    bool after = false;
    // The sequence is stopped from inside its own step, so the next callback must not run even
    // though it is due at the same moment.
    node->runAction(Sequence::create(CallFunc::create([this] { node->stopAllActions(); }),
                                     CallFunc::create([&] { after = true; }), nullptr));
    frames(2);
    EXPECT_FALSE(after);

    NodeRGBA* doomed = NodeRGBA::create();
    doomed->retain();  // to look at it after it removed itself
    scene->addChild(doomed);
    // The delay ends on the third frame; the fourth lets the manager step once more after the node
    // has left. The trailing move must be dropped with the node.
    doomed->runAction(Sequence::create(DelayTime::create(0.05f), RemoveSelf::create(), MoveBy::create(1, {1, 1}),
                                       nullptr));
    frames(4);
    EXPECT_EQ(doomed->getParent(), nullptr);
    EXPECT_EQ(director->getActionManager()->numberOfRunningActionsInTarget(doomed), 0u);
    doomed->release();
}

TEST_F(Actions, ActionsPauseOffStageAndAreDroppedOnCleanup) {
    // The action starts before the node is in a scene. Those 10 frames must not count: 15 frames
    // after joining, the half-second move stands at exactly half, 50.
    NodeRGBA* offStage = NodeRGBA::create();
    offStage->runAction(MoveBy::create(0.5f, {100, 0}));
    frames(10);
    EXPECT_EQ(offStage->getPositionX(), 0);
    scene->addChild(offStage);
    frames(15);
    EXPECT_NEAR(offStage->getPositionX(), 50, 1e-3);
    // Retained before removal, because the parent may hold the last reference. Removing without
    // cleanup pauses the action but keeps it, and cleanup() then drops it.
    offStage->retain();
    offStage->removeFromParentAndCleanup(false);
    frames(5);
    EXPECT_NEAR(offStage->getPositionX(), 50, 1e-3);
    EXPECT_EQ(offStage->numberOfRunningActions(), 1u);
    offStage->cleanup();
    EXPECT_EQ(offStage->numberOfRunningActions(), 0u);
    offStage->release();
}

TEST_F(Actions, ShowHidePlaceAndCallbacksWithTheirNodeAndObject) {
    // Stores what each callback is handed as plain pointers without owning it; payload and the
    // scene keep the objects alive for the comparison.
    struct Receiver : Ref {
        Ref* got = nullptr;
        Node* gotNode = nullptr;
        void withObject(Ref* o) { got = o; }
        void withNode(Node* n) { gotNode = n; }
    };
    // Both are released with the finished actions; the test keeps them to look at.
    RefPtr<Receiver> receiver(autoreleased(new Receiver()));
    RefPtr<Integer> payload(Integer::create(21));
    node->runAction(Sequence::create(Hide::create(), Place::create({7, 8}),
                                     CallFuncO::create(receiver, callfuncO_selector(Receiver::withObject), payload),
                                     CallFuncN::create(receiver, callfuncN_selector(Receiver::withNode)), nullptr));
    frames(1);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Point(7, 8));
    EXPECT_EQ(receiver->got, payload.get());
    EXPECT_EQ(receiver->gotNode, node);
}

// The offset stays within 10 on each axis while shaking. The end, on frame 30, is compared
// exactly, so no remainder of the shake may stay behind.
TEST_F(Actions, ShakeReturnsTheNodeToWhereItWas) {
    node->setPosition(40, 40);
    node->runAction(Shake::create(0.5f, 10));
    frames(10);
    Point during = node->getPosition();
    EXPECT_LE(std::abs(during.x - 40), 10);
    EXPECT_LE(std::abs(during.y - 40), 10);
    frames(20);
    EXPECT_EQ(node->getPosition(), Point(40, 40));
}

TEST_F(Actions, OrbitTurnsTheViewAndRestoringTheCameraUndoesIt) {
    node->setContentSize({100, 100});
    // The arguments after the duration are radius, its change, start angle and its change. At
    // frame 12 of 15 the first orbit has reached -90 * 12 / 15 = -72.
    node->runAction(Sequence::create(OrbitCamera::create(0.25f, 1, 0, 0, -90, 0, 0),
                                     OrbitCamera::create(0.25f, 1, 0, 90, 90, 0, 0), nullptr));
    frames(12);
    EXPECT_NEAR(node->getCameraAngleZ(), -72, 1e-3);
    frames(3);  // the first half-turn ends and the second starts from the other side
    EXPECT_FLOAT_EQ(node->getCameraAngleZ(), 90);
    // The second orbit runs from 90 to 180. There the left edge of the 100-wide content shows at x
    // = 100, mirrored about its middle.
    frames(15);
    EXPECT_FLOAT_EQ(node->getCameraAngleZ(), 180);
    // At 180 degrees the content reads mirrored.
    EXPECT_NEAR(node->convertToWorldSpace({0, 0}).x, 100, 1e-3);
    node->restoreCamera();
    EXPECT_EQ(node->convertToWorldSpace({0, 0}), Point(0, 0));
}

// The first point is the end, the others the controls. At t = 0.5 the weights are 0.375 for each
// control and 0.125 for the end: x = 37.5 + 12.5 = 50 and y = 37.5 + 37.5 = 75.
TEST_F(Actions, BezierFollowsItsControlPoints) {
    node->runAction(BezierBy::create(1, {{100, 0}, {0, 100}, {100, 100}}));
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 75, 1e-3);
    frames(30);
    EXPECT_EQ(node->getPosition(), Point(100, 0));
}

TEST_F(Actions, AnimateShowsEachFrameForItsShare) {
    Texture2D* t = TextureCache::getInstance()->registerTexture("walk", {40, 10});
    std::vector<SpriteFrame*> list;
    for (int i = 0; i < 4; ++i) {
        SpriteFrame* f = SpriteFrame::createWithTexture(t, {float(i * 10), 0, 10, 10});
        f->setName("walk_" + std::to_string(i));
        list.push_back(f);
    }
    // Kept by the test: its frames are compared with the sprite's after the action is gone.
    RefPtr<Animation> animation(Animation::createWithSpriteFrames(list, 0.1f));
    animation->setRestoreOriginalFrame(true);
    // The sprite starts on the last frame of the walk, so restoring it adds no further name to the
    // list of shown frames.
    Sprite* s = Sprite::createWithSpriteFrame(list[3]);
    scene->addChild(s);
    s->runAction(Animate::create(animation));
    std::vector<std::string> shown;
    for (int i = 0; i < 24; ++i) {
        frames(1);
        // Four frames of 0.1 s fill the 24 steps, six each; only a change of name is recorded.
        if (shown.empty() || shown.back() != s->getFrameName()) shown.push_back(s->getFrameName());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"walk_0", "walk_1", "walk_2", "walk_3"}));
    EXPECT_TRUE(s->isFrameDisplayed(list[3]));  // restored
    // The texture cache is shared by the process, so the sprite is taken away and the cache
    // emptied for the next test.
    s->removeFromParent();
    TextureCache::getInstance()->removeAllTextures();
}

TEST_F(Actions, ProgressActionsMoveThePercentage) {
    Texture2D* t = TextureCache::getInstance()->registerTexture("bar", {10, 10});
    ProgressTimer* bar = ProgressTimer::create(Sprite::createWithTexture(t));
    scene->addChild(bar);
    bar->setPercentage(20);
    // Halfway from 20 to 70 is 45, reached on frame 15 of 30.
    bar->runAction(ProgressTo::create(0.5f, 70));
    frames(15);
    EXPECT_NEAR(bar->getPercentage(), 45, 1e-3);
    frames(15);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 70);
    bar->removeFromParent();
    TextureCache::getInstance()->removeAllTextures();
}
