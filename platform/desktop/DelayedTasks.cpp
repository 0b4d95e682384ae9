/*
 * Holds tasks until their delay has passed, then hands them to the engine's main thread queue. The
 * first post() starts the worker thread; one mutex guards the entries and the stop flag, and one
 * condition variable wakes the worker for either.
 */
#include "platform/desktop/DelayedTasks.h"

#include <algorithm>

#include "engine/core/MainThreadQueue.h"

namespace slots::desktop {

DelayedTasks::~DelayedTasks() {
    {
        // Set under the lock, so the worker cannot miss it between its check and its wait. Entries
        // still waiting are then dropped.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void DelayedTasks::post(double delaySeconds, std::function<void()> task) {
    auto due = std::chrono::steady_clock::now() +
               std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                   std::chrono::duration<double>(std::max(0.0, delaySeconds)));
    std::lock_guard<std::mutex> lock(mutex_);
    entries_.push_back(Entry{due, std::move(task)});
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    wake_.notify_all();
}

std::size_t DelayedTasks::waiting() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return entries_.size();
}

void DelayedTasks::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopping_) {
        auto now = std::chrono::steady_clock::now();
        // The hour only caps the sleep: post() notifies, and the list is scanned again.
        auto next = now + std::chrono::hours(1);
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (it->due <= now) {
                engine::MainThreadQueue::getInstance()->post(std::move(it->task));
                it = entries_.erase(it);
            } else {
                next = std::min(next, it->due);
                ++it;
            }
        }
        wake_.wait_until(lock, next);
    }
}

}  // namespace slots::desktop
