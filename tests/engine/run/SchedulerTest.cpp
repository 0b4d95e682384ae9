/*
 * Steps a Scheduler by hand, one update call per simulated frame, and checks which callbacks fire,
 * how often, in what order and with what elapsed time. Ticker stores the deltas it receives, so
 * results are compared as plain vectors and counts. The Scheduler tests build a local scheduler
 * each, while the NodeSchedules tests schedule through nodes and advance a running scene with the
 * fixture's frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Value.h"
#include "engine/run/Scheduler.h"
#include "tests/engine/run/DirectorFixture.h"

using namespace engine;

namespace {

// A target that is not a node, like the sound manager.
class Ticker : public Ref {
public:
    static Ticker* create() { return autoreleased(new Ticker()); }
    std::vector<float> ticks;
    // Shared by several tickers when a test needs their relative order; left null, update records
    // only the delta.
    std::vector<std::string>* order = nullptr;
    std::string name;
    void tick(float dt) { ticks.push_back(dt); }
    void update(float dt) {
        ticks.push_back(dt);
        if (order) order->push_back(name);
    }
};

constexpr float kFrame = 1.0f / 60;

void run(Scheduler& s, int frames, float dt = kFrame) {
    for (int i = 0; i < frames; ++i) s.update(dt);
}

}  // namespace

TEST(Scheduler, IntervalCallbacksFireAtMostOncePerFrameWithTheTimeSinceTheirLastCall) {
    Scheduler s;
    Ticker* t = Ticker::create();
    s.schedule(schedule_selector(Ticker::tick), t, 0.05f, false);
    // Three frames of 1/60 s add up to the 0.05 s interval, so the single call comes on the third.
    run(s, 3);
    ASSERT_EQ(t->ticks.size(), 1u);
    EXPECT_NEAR(t->ticks[0], 0.05f, 1e-6);
    // A long frame still gives one call, carrying the whole time.
    s.update(0.5f);
    // Half a second holds ten intervals; a timer that caught up would have added ten entries
    // instead of one.
    ASSERT_EQ(t->ticks.size(), 2u);
    EXPECT_NEAR(t->ticks[1], 0.5f, 1e-6);
    s.unscheduleAllForTarget(t);
}

TEST(Scheduler, RepeatAndDelayCountTheFirstCallSeparately) {
    struct Case {
        float interval;
        // Counts the calls after the first, so 2 means three calls and 0 means one.
        unsigned repeat;
        float delay;
        // With a 0.5 s delay and a 0.1 s interval, calls fall on frames 30, 36 and 42, so 35
        // frames see one and 60 see three.
        int frames;
        std::size_t calls;
    } cases[] = {
        {0, 0, 0.1f, 60, 1},          // once after 0.1 s
        {0.1f, 2, 0, 60, 3},          // the first call and two repeats
        {0.1f, 2, 0.5f, 35, 1},       // the delay comes first
        {0.1f, 2, 0.5f, 60, 3},
        {0, kRepeatForever, 0, 7, 7}, // every frame
    };
    for (const Case& c : cases) {
        Scheduler s;
        Ticker* t = Ticker::create();
        s.schedule(schedule_selector(Ticker::tick), t, c.interval, c.repeat, c.delay, false);
        run(s, c.frames);
        EXPECT_EQ(t->ticks.size(), c.calls) << c.interval << " " << c.repeat << " " << c.delay;
        s.unscheduleAllForTarget(t);
    }
}

TEST(Scheduler, ThirtyFramesOfASixtiethMeetAHalfSecondDelay) {
    Scheduler s;
    Ticker* t = Ticker::create();
    s.schedule(schedule_selector(Ticker::tick), t, 0, 0, 0.5f, false);
    // The sum of thirty rounded floats may not be exactly 0.5, yet the call must come on the
    // thirtieth frame, not the thirty-first.
    run(s, 29);
    EXPECT_TRUE(t->ticks.empty());
    run(s, 1);
    EXPECT_EQ(t->ticks.size(), 1u);
    EXPECT_FALSE(s.isScheduled(schedule_selector(Ticker::tick), t));
}

TEST(Scheduler, UpdatesRunByPriorityThenOrderAndBeforeIntervalCallbacks) {
    Scheduler s;
    std::vector<std::string> order;
    auto make = [&](const char* name) {
        Ticker* t = Ticker::create();
        t->order = &order;
        t->name = name;
        return t;
    };
    Ticker* late = make("late");
    Ticker* first = make("first");
    Ticker* second = make("second");
    Ticker* early = make("early");
    // The highest number is scheduled first, so plain scheduling order would fail: lower
    // priorities run earlier, and only the two zeros keep the order they were added in.
    s.scheduleUpdateForTarget(late, 5, false);
    s.scheduleUpdateForTarget(first, 0, false);
    s.scheduleUpdateForTarget(second, 0, false);
    s.scheduleUpdateForTarget(early, -1, false);
    s.schedule([&](float) { order.push_back("timer"); }, first, "timer", 0, kRepeatForever, 0, false);
    s.update(kFrame);
    EXPECT_EQ(order, (std::vector<std::string>{"early", "first", "second", "late", "timer"}));
    s.unscheduleAll();
}

TEST(Scheduler, CallbacksMayUnscheduleThemselvesAndOthers) {
    Scheduler s;
    Ref* target = Integer::create(0);
    int a = 0, b = 0, c = 0;
    // Removes itself while running, and removes "b" before its turn in the same frame, so b must
    // stay at 0.
    s.schedule([&](float) {
        ++a;
        s.unschedule("a", target);
        s.unschedule("b", target);
    }, target, "a", 0, kRepeatForever, 0, false);
    s.schedule([&](float) { ++b; }, target, "b", 0, kRepeatForever, 0, false);
    s.scheduleUpdate(target, 0, false, [&](float) {
        ++c;
        s.unscheduleUpdate(target);
    });
    run(s, 3);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(c, 1);
    EXPECT_EQ(s.timerCount(), 0u);
    EXPECT_EQ(s.updateCount(), 0u);
}

TEST(Scheduler, AOneShotCallbackCanScheduleItselfAgain) {
    Scheduler s;
    Ref* target = Integer::create(0);
    int calls = 0;
    std::function<void(float)> again = [&](float) {
        // Calls come near 0.5, 1.0 and 1.5 s. Scheduling under the same key from inside the last
        // call must survive the retirement of the finished timer.
        if (++calls < 3) s.schedule(again, target, "again", 0, 0, 0.5f, false);
    };
    s.schedule(again, target, "again", 0, 0, 0.5f, false);
    run(s, 60 * 2);
    EXPECT_EQ(calls, 3);
}

TEST(Scheduler, PausedTargetsStandStillAndKeepTheirTime) {
    Scheduler s;
    Ticker* t = Ticker::create();
    s.schedule(schedule_selector(Ticker::tick), t, 0.1f, false);
    // 0.05 s before the pause and 0.05 s after it make one 0.1 s interval; the thirty paused
    // frames add nothing.
    run(s, 3);
    s.pauseTarget(t);
    run(s, 30);
    EXPECT_TRUE(t->ticks.empty());
    s.resumeTarget(t);
    run(s, 3);
    EXPECT_EQ(t->ticks.size(), 1u);
    s.unscheduleAllForTarget(t);
}

TEST(Scheduler, TargetsAreKeptAliveWhileScheduled) {
    Scheduler s;
    Ticker* t = Ticker::create();
    unsigned before = t->getReferenceCount();
    s.scheduleUpdateForTarget(t, 0, false);
    s.schedule(schedule_selector(Ticker::tick), t, 1, false);
    // An update and a timer on one target together hold one reference, not two.
    EXPECT_EQ(t->getReferenceCount(), before + 1);
    s.unscheduleAllForTarget(t);
    EXPECT_EQ(t->getReferenceCount(), before);
}

using NodeSchedules = slots::test::DirectorFixture;

TEST_F(NodeSchedules, PauseOffStageAndAreDroppedOnCleanup) {
    Scene* scene = runScene();
    Node* n = Node::create();
    int calls = 0;
    n->schedule([&](float) { ++calls; }, "count");
    frames(5);
    EXPECT_EQ(calls, 0);
    scene->addChild(n);
    frames(5);
    EXPECT_EQ(calls, 5);
    // Keeps the node alive while it has no parent; the release at the end balances it.
    n->retain();
    n->removeFromParentAndCleanup(false);
    frames(5);
    EXPECT_EQ(calls, 5);
    EXPECT_TRUE(n->isScheduled("count"));
    scene->addChild(n);
    // One frame gives one call: the five frames spent off stage are not made up.
    frames(1);
    EXPECT_EQ(calls, 6);
    n->removeFromParentAndCleanup(true);
    EXPECT_FALSE(n->isScheduled("count"));
    n->release();
}

TEST_F(NodeSchedules, ASiblingRemovedDuringAnUpdateGetsNoFurtherCalls) {
    Scene* scene = runScene();
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    int bCalls = 0;
    RefPtr<Node> victim(b);
    // Runs before b's callback in the first frame, and again in later frames when the victim no
    // longer has a parent.
    a->schedule([victim](float) { victim->removeFromParentAndCleanup(true); }, "remover");
    b->schedule([&](float) { ++bCalls; }, "victim");
    frames(3);
    EXPECT_EQ(bCalls, 0);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}
