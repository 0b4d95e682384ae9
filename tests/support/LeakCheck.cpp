#include "tests/support/LeakCheck.h"

#include <gtest/gtest.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldReset.h"

namespace slots::test {

namespace {
bool gAllowed = false;

class LeakCheckListener : public ::testing::EmptyTestEventListener {
    std::size_t before_ = 0;

    // Every test starts and ends with a world reset: no shared instance or cache carries over
    // from one test into the next, and what a test left in them is not counted as leaked.
    void OnTestStart(const ::testing::TestInfo&) override {
        gAllowed = false;
        engine::resetWorld();
        before_ = engine::Ref::liveCount();
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        engine::resetWorld();
        std::size_t after = engine::Ref::liveCount();
        if (!gAllowed && after > before_)
            ADD_FAILURE() << (after - before_) << " Ref object(s) leaked by this test";
    }
};
}  // namespace

void allowLeaksInThisTest() { gAllowed = true; }

void installLeakCheck() { ::testing::UnitTest::GetInstance()->listeners().Append(new LeakCheckListener); }

}  // namespace slots::test
