/*
 * Steps the real director frame by frame and compares the lifecycle calls of its scenes with exact
 * lists, for replacing, pushing and popping, with and without a fade. It also covers the upkeep
 * done in each frame, stopping and pausing, and the conversion of window points. The logging
 * scenes of one test share the fixture's log, which several tests clear after the opening scene
 * has entered so that the expected list holds just the change under test. A requested scene change
 * is looked at only after at least one further step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Ref.h"
#include "engine/run/Director.h"
#include "engine/run/Transition.h"
#include "engine/scene/Layer.h"
#include "tests/engine/run/DirectorFixture.h"
#include "tests/engine/run/LifecycleLog.h"

using namespace engine;

namespace {

using LoggingScene = slots::test::LifecycleLog<Scene>;

class Scenes : public slots::test::DirectorFixture {
protected:
    LoggingScene* scene(const char* name) { return LoggingScene::create(&log, name); }
    // Steps until the running scene is `s` (at most `limit` frames); returns the frames taken.
    int stepUntilRunning(Scene* s, int limit = 120) {
        // Counting from 1 makes the result the number of steps made. The cast keeps a transition
        // from passing as the final scene, even if it is the one asked for.
        for (int i = 1; i <= limit; ++i) {
            director->step(kFrame);
            if (director->getRunningScene() == s && !dynamic_cast<TransitionScene*>(director->getRunningScene()))
                return i;
        }
        // No frame count can equal -1, so a change that never lands fails the caller's comparison
        // instead of looping forever.
        return -1;
    }
    // A fixture member, so it still exists when TearDown purges the director and scenes may write
    // their last entries.
    std::vector<std::string> log;
};

// Reports its own destruction through a flag that belongs to the test and must outlive the object.
class Probe : public Ref {
public:
    explicit Probe(bool* freed) : freed_(freed) {}
    ~Probe() override { *freed_ = true; }

private:
    bool* freed_;
};

}  // namespace

TEST_F(Scenes, ReplaceThroughAFadeRunsTheLifecycleInOrder) {
    LoggingScene* a = scene("A");
    director->runWithScene(a);
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"A.onEnter", "A.didFinish"}));
    log.clear();

    LoggingScene* b = scene("B");
    director->replaceScene(TransitionFade::create(0.5f, b));
    // One frame puts the fade on stage, then 0.5 s of fading at 60 frames per second.
    EXPECT_EQ(stepUntilRunning(b), 31);
    // During a fade both scenes are on stage: B enters before A exits. A's cleanup comes last
    // because a replaced scene is not coming back.
    EXPECT_EQ(log, (std::vector<std::string>{"A.didStart", "B.onEnter", "A.onExit", "B.didFinish", "A.cleanup"}));
    EXPECT_EQ(director->getSceneCount(), 1u);
}

TEST_F(Scenes, TouchesWaitUntilTheFadeIsOver) {
    director->runWithScene(scene("A"));
    frames(1);
    LoggingScene* b = scene("B");
    director->replaceScene(TransitionFade::create(0.5f, b));
    frames(2);
    EXPECT_FALSE(touches()->isDispatchEvents());
    stepUntilRunning(b);
    EXPECT_TRUE(touches()->isDispatchEvents());
}

TEST_F(Scenes, PushKeepsTheSceneBelowAndPopCleansUpTheTopOne) {
    LoggingScene* a = scene("A");
    director->runWithScene(a);
    frames(1);
    log.clear();
    LoggingScene* b = scene("B");
    director->pushScene(b);
    frames(1);
    // Without a fade the old scene leaves before the new one enters. There is no A.cleanup, since
    // A stays on the stack.
    EXPECT_EQ(log, (std::vector<std::string>{"A.didStart", "A.onExit", "B.onEnter", "B.didFinish"}));
    EXPECT_EQ(director->getSceneCount(), 2u);
    log.clear();
    director->popScene();
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"B.didStart", "B.onExit", "B.cleanup", "A.onEnter", "A.didFinish"}));
    EXPECT_EQ(director->getRunningScene(), a);
}

TEST_F(Scenes, PopWithAFadeReturnsToTheSceneBelow) {
    LoggingScene* a = scene("A");
    director->runWithScene(a);
    frames(1);
    director->pushScene(scene("B"));
    frames(1);
    log.clear();
    director->popSceneWithFade(0.5f);
    EXPECT_EQ(stepUntilRunning(a), 31);
    // Unlike a plain pop, the scene below enters before the popped one exits, and the cleanup
    // waits for the end of the fade.
    EXPECT_EQ(log, (std::vector<std::string>{"B.didStart", "A.onEnter", "B.onExit", "A.didFinish", "B.cleanup"}));
    EXPECT_EQ(director->getSceneCount(), 1u);
}

TEST_F(Scenes, AReplaceDuringAFadeTakesBothOfItsScenesOffStage) {
    RefPtr<LoggingScene> a(scene("A"));  // looked at after the director let go
    director->runWithScene(a);
    frames(1);
    RefPtr<LoggingScene> b(scene("B"));
    director->replaceScene(TransitionFade::create(0.5f, b));
    // Five frames are far short of the 31 the fade takes, so A and B are both still involved when
    // C is requested.
    frames(5);
    LoggingScene* c = scene("C");
    director->replaceScene(c);
    frames(1);
    EXPECT_EQ(director->getRunningScene(), c);
    EXPECT_FALSE(a->isRunning());
    EXPECT_FALSE(b->isRunning());
    EXPECT_TRUE(c->isRunning());
    int cleanups = 0;
    // Just the total is fixed; the order in which the two scenes are cleaned up is left open.
    for (const auto& e : log) cleanups += e == "A.cleanup" || e == "B.cleanup";
    EXPECT_EQ(cleanups, 2);
}

TEST_F(Scenes, PoppingTheLastSceneEndsTheDirector) {
    LoggingScene* a = scene("A");
    director->runWithScene(a);
    frames(1);
    log.clear();
    director->popScene();
    frames(1);
    EXPECT_TRUE(director->hasEnded());
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"A.didStart", "A.onExit", "A.cleanup"}));
}

TEST_F(Scenes, EachFrameFreesWhatNobodyRetainedAndRunsQueuedWork) {
    runScene();
    bool freed = false;
    // Nobody retains the probe, so the pool holds its only reference and the end of the frame
    // destroys it.
    autoreleased(new Probe(&freed));
    bool ran = false;
    MainThreadQueue::getInstance()->post([&] { ran = true; });
    EXPECT_FALSE(freed);
    frames(1);
    EXPECT_TRUE(freed);
    EXPECT_TRUE(ran);
}

TEST_F(Scenes, AStoppedAnimationAdvancesNothing) {
    Scene* s = runScene();
    Node* n = Node::create();
    s->addChild(n);
    int calls = 0;
    n->schedule([&](float) { ++calls; }, "tick");
    director->stopAnimation();
    frames(10);
    EXPECT_EQ(calls, 0);
    director->startAnimation();
    frames(2);
    // Exactly two: the ten frames stepped while stopped are not made up for later.
    EXPECT_EQ(calls, 2);
    director->pause();
    frames(2);
    EXPECT_EQ(calls, 2);
    director->resume();
    director->setAnimationInterval(1.0 / 30);
    // Without an argument the step takes the animation interval as its delta, here 1/30 s.
    director->step();
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 1.0f / 30);
    EXPECT_EQ(calls, 3);
}

TEST_F(Scenes, WindowSizeFollowsTheDesignResolutionUnderShowAll) {
    director->setFrameSize({1536, 2048});
    director->setDesignResolutionSize({768, 1280});
    EXPECT_EQ(director->getWinSize(), Size(768, 1280));
    // 1536 x 2048 fits 768 x 1280 at scale 1.6 with borders left and right.
    Point p = director->convertToGL({768, 1024});
    // The scale is the smaller of 1536 / 768 = 2 and 2048 / 1280 = 1.6. The picture is then 1228.8
    // wide with a border of 153.6 on each side, so x = (768 - 153.6) / 1.6 = 384 and y = 1024 /
    // 1.6 = 640. The point is the centre of the window, so y comes out the same from the top or
    // the bottom.
    EXPECT_NEAR(p.x, 384, 1e-3);
    EXPECT_NEAR(p.y, 640, 1e-3);
}
