#pragma once
// Runs work on the main thread after a delay: a timer thread waits (in the browser, which has no
// threads, the page's own timers do) and then hands each task to the main-thread queue, which the
// director drains once per frame. The simulated host answers purchases this way, as a phone's
// billing service answers a moment later.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace slots::host {

class DelayedTasks {
public:
    DelayedTasks() = default;
    // Tasks not yet handed over are dropped.
    ~DelayedTasks();
    DelayedTasks(const DelayedTasks&) = delete;
    DelayedTasks& operator=(const DelayedTasks&) = delete;

    // Seconds; 0 hands the task over at once.
    void post(double delaySeconds, std::function<void()> task);
    // Tasks still waiting for their time.
    [[nodiscard]] std::size_t waiting() const;

private:
    struct Entry {
        std::chrono::steady_clock::time_point due;
        std::function<void()> task;
        long browserTimer = 0;  // browser builds: the page's timer, cleared if the tasks go first
    };
    void run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Entry> entries_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace slots::host
