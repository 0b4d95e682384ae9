/*
 * Checks that MainThreadQueue holds posted tasks until drain() runs them on the calling thread and
 * returns their number. The queue is shared by the process, so each test drains it first to keep
 * leftovers out of its counts.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/MainThreadQueue.h"

using engine::MainThreadQueue;

namespace {

TEST(MainThreadQueue, TasksFromWorkersRunOnDrainInPostOrderPerThread) {
    auto* q = MainThreadQueue::getInstance();
    q->drain();
    // Needs no lock: the tasks that write to it run inside drain() on this thread.
    std::vector<int> seen;
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([q, t, &seen] {
            // The value carries thread and position: 2037 is task 37 of thread 2.
            for (int i = 0; i < 100; ++i) q->post([t, i, &seen] { seen.push_back(t * 1000 + i); });
        });
    for (auto& w : workers) w.join();
    EXPECT_EQ(seen.size(), 0u);  // nothing runs before the drain
    EXPECT_EQ(q->drain(), 400u);
    ASSERT_EQ(seen.size(), 400u);
    std::vector<int> last(4, -1);
    for (int v : seen) {
        EXPECT_GT(v % 1000, last[v / 1000]);
        last[v / 1000] = v % 1000;
    }
}

TEST(MainThreadQueue, TaskPostedDuringDrainWaitsForTheNextDrain) {
    auto* q = MainThreadQueue::getInstance();
    q->drain();
    int runs = 0;
    q->post([&] {
        ++runs;
        q->post([&] { ++runs; });
    });
    EXPECT_EQ(q->drain(), 1u);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(q->pending(), 1u);
    q->drain();
    EXPECT_EQ(runs, 2);
}

}  // namespace
