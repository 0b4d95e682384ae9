// The world reset: stage order, repeated and nested resets, members that leave, shared-instance
// holders, and a reset from an exit handler after the static caches are gone.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/NotificationCenter.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldReset.h"

using engine::ResetStage;

namespace {

// Collects the calls in the order they happen. It is global so that reset callbacks without
// captures can reach it.
std::vector<std::string> gCalls;

// A member for one test: it records its resets and leaves when the test ends.
struct Member {
    std::string name;
    Member(std::string n, ResetStage stage) : name(std::move(n)) {
        // The address is both the key for leaving and the argument handed to the callback, so a
        // Member must stay where it was built while it is joined.
        engine::joinWorldReset(stage, this, [](void* self) { gCalls.push_back(static_cast<Member*>(self)->name); });
    }
    ~Member() { engine::leaveWorldReset(this); }
};

class Counted : public engine::Ref {
public:
    Counted() { ++alive; }
    ~Counted() override { --alive; }
    static inline int alive = 0;
};

engine::SharedInstance<Counted> gCounted(ResetStage::Model);

int gPurges = 0;
// Declared ahead because gCustom needs its address and the body needs gCustom.
void purgeCustom();
engine::SharedInstance<Counted> gCustom(ResetStage::Store, &purgeCustom);
void purgeCustom() {
    ++gPurges;
    // The reset calls this function for the holder, and the instance is let go here.
    gCustom.release();
}

class WorldReset : public ::testing::Test {
protected:
    void SetUp() override { gCalls.clear(); }
};

TEST_F(WorldReset, RunsStageByStageAndTheLastJoinedFirstWithinAStage) {
    Member caches("caches", ResetStage::Caches), model1("model1", ResetStage::Model);
    Member scenes("scenes", ResetStage::Scenes), model2("model2", ResetStage::Model);
    Member clock("clock", ResetStage::Clock), screens("screens", ResetStage::Screens);
    engine::resetWorld();
    // Stages decide first, whatever the order of joining: caches joined first and runs last.
    // Within Model, model2 joined after model1 and so runs before it.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"scenes", "screens", "model2", "model1", "clock", "caches"}));
}

TEST_F(WorldReset, JoiningTwiceCountsOnceAndMembersStayForTheNextReset) {
    const std::size_t before = engine::worldResetMembers();
    Member a("a", ResetStage::Config);
    // The second join is dropped whole, both its stage and its callback, so "again" is not
    // recorded.
    engine::joinWorldReset(ResetStage::Scenes, &a, [](void*) { gCalls.push_back("again"); });
    EXPECT_EQ(engine::worldResetMembers(), before + 1);
    engine::resetWorld();
    engine::resetWorld();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a", "a"}));
}

TEST_F(WorldReset, AMemberThatLeftIsNotCalled) {
    Member stays("stays", ResetStage::Model);
    {
        Member goes("goes", ResetStage::Model);
    }
    engine::leaveWorldReset(&gCalls);  // never joined: ignored
    engine::resetWorld();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"stays"}));
}

TEST_F(WorldReset, AResetWithinAResetDoesNothing) {
    Member outer("outer", ResetStage::Screens);
    // The address of gCalls merely serves as a key here; the callback ignores its argument.
    engine::joinWorldReset(ResetStage::Model, &gCalls, [](void*) {
        gCalls.push_back("nested");
        engine::resetWorld();
    });
    engine::resetWorld();
    // No destructor does this for a bare key, and the callback would otherwise run in the resets
    // of later tests.
    engine::leaveWorldReset(&gCalls);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"outer", "nested"}));
}

TEST_F(WorldReset, SharedInstancesAreMadeOnceAndLetGoByTheReset) {
    Counted* first = gCounted.getOrMake([] { return new Counted(); });
    // The same pointer and a count of 1 show that the second factory was not run.
    EXPECT_EQ(gCounted.getOrMake([] { return new Counted(); }), first);
    EXPECT_EQ(Counted::alive, 1);
    engine::resetWorld();
    EXPECT_EQ(gCounted.get(), nullptr);
    EXPECT_EQ(Counted::alive, 0);
    gCounted.getOrMake([] { return new Counted(); });
    EXPECT_EQ(Counted::alive, 1);  // made again, and reset again by the next reset
    engine::resetWorld();
    EXPECT_EQ(Counted::alive, 0);
}

TEST_F(WorldReset, AHolderWithItsOwnPurgeIsResetThroughIt) {
    gCustom.adopt(new Counted());
    gPurges = 0;
    engine::resetWorld();
    EXPECT_EQ(gPurges, 1);
    EXPECT_EQ(gCustom.get(), nullptr);
    EXPECT_EQ(Counted::alive, 0);
}

// An object that stops observing as it goes, as the clock's helpers do.
class Observer : public engine::Ref {
public:
    Observer() { engine::NotificationCenter::getInstance()->addObserver(this, [](engine::Ref*) {}, "tick"); }
    // Reaches for the NotificationCenter while being destroyed, so a reset that runs during exit
    // depends on the center still being usable then.
    ~Observer() override { engine::NotificationCenter::getInstance()->removeAllObservers(this); }
};

engine::SharedInstance<Observer> gObserver(ResetStage::Clock);

// A static cache, destroyed at exit before an exit handler registered earlier runs.
struct StaticCache {
    std::vector<std::string> entries{"texture"};
    StaticCache() {
        engine::joinWorldReset(ResetStage::Caches, this, [](void* self) { static_cast<StaticCache*>(self)->entries.clear(); });
    }
    // Leaving takes the address out before the object is gone, so a later reset does not clear
    // entries that no longer exist.
    ~StaticCache() { engine::leaveWorldReset(this); }
};

TEST(WorldResetDeathTest, IsSafeFromAnExitHandlerAndTwice) {
    // The body runs in a child process, so its exit does not end the test run. Exit undoes things
    // in reverse order: the cache, built after the two handlers were registered, goes first, then
    // both resets run. The first lets the Observer go and the second finds no instance left. Code
    // 3 shows that the exit ran to its end, since a crash would end the child with a signal.
    EXPECT_EXIT(
        {
            std::atexit([] { engine::resetWorld(); });
            std::atexit([] { engine::resetWorld(); });
            static StaticCache cache;
            gObserver.getOrMake([] { return new Observer(); });
            std::exit(3);
        },
        ::testing::ExitedWithCode(3), "");
}

}  // namespace
