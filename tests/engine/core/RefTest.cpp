/*
 * Checks the lifetime rules of reference-counted objects: autorelease pools, retain and release,
 * RefPtr and the global live count. Probe adds to a counter when it is destroyed, so a test can
 * drain a pool or drop a reference and see at once whether the object went.
 */
#include <gtest/gtest.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Ref.h"

namespace {

// Counts its own destruction so tests can see exactly when the last reference went.
class Probe : public engine::Ref {
public:
    // The private constructor makes this the only way to get a Probe, so each starts with one
    // reference that the pool will drop.
    static Probe* create(int* deaths) { return engine::autoreleased(new Probe(deaths)); }
    ~Probe() override { ++*deaths_; }

private:
    explicit Probe(int* deaths) : deaths_(deaths) {}
    // Not owned; the counter must outlive the probe, whose destructor writes to it.
    int* deaths_;
};

TEST(Ref, AutoreleasedObjectDiesWhenFramePoolDrains) {
    int deaths = 0;
    Probe* p = Probe::create(&deaths);
    EXPECT_EQ(p->getReferenceCount(), 1u);
    engine::AutoreleasePool::drainMain();
    EXPECT_EQ(deaths, 1);
}

TEST(Ref, RetainedObjectOutlivesThePoolUntilReleased) {
    int deaths = 0;
    Probe* p = Probe::create(&deaths);
    p->retain();
    engine::AutoreleasePool::drainMain();
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(p->getReferenceCount(), 1u);
    p->release();
    EXPECT_EQ(deaths, 1);
}

TEST(Ref, ScopePoolDrainsAtScopeEndAndLeavesOuterObjectsAlone) {
    int outer = 0, inner = 0;
    Probe::create(&outer);
    {
        engine::AutoreleaseScope scope;
        for (int i = 0; i < 100; ++i) Probe::create(&inner);
        EXPECT_EQ(inner, 0);
    }
    EXPECT_EQ(inner, 100);
    EXPECT_EQ(outer, 0);
    engine::AutoreleasePool::drainMain();
    EXPECT_EQ(outer, 1);
}

TEST(Ref, RefPtrHoldsAReferenceAndDropsItOnReassign) {
    int deaths = 0;
    {
        engine::RefPtr<Probe> held = Probe::create(&deaths);
        engine::AutoreleasePool::drainMain();
        EXPECT_EQ(deaths, 0);
        engine::RefPtr<Probe> copy = held;
        // Two holders, and the pool's reference is already gone. Clearing held leaves one, and the
        // end of the scope drops that.
        EXPECT_EQ(held->getReferenceCount(), 2u);
        held = nullptr;
        EXPECT_EQ(deaths, 0);
    }
    EXPECT_EQ(deaths, 1);
}

TEST(Ref, LiveCountFollowsCreationAndDestruction) {
    // Measured against a starting value because other objects may be alive.
    std::size_t before = engine::Ref::liveCount();
    int deaths = 0;
    Probe::create(&deaths);
    EXPECT_EQ(engine::Ref::liveCount(), before + 1);
    engine::AutoreleasePool::drainMain();
    EXPECT_EQ(engine::Ref::liveCount(), before);
}

}  // namespace
