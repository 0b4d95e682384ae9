/*
 * Holds tasks until they are due, then passes them to the main-thread queue instead of running
 * them here. The browser build gives each task a page timer; the other build shares one thread,
 * started by the first post, which sleeps until the earliest due time.
 */
#include "platform/host/DelayedTasks.h"

#include <algorithm>

#include "engine/core/MainThreadQueue.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/eventloop.h>
#endif

namespace slots::host {

#ifdef __EMSCRIPTEN__

DelayedTasks::~DelayedTasks() {
    stopping_ = true;
    // Each pending timer holds a raw pointer to this object, so none may fire after it is gone.
    for (Entry& entry : entries_) emscripten_clear_timeout(entry.browserTimer);
}

void DelayedTasks::post(double delaySeconds, std::function<void()> task) {
    const double seconds = std::max(0.0, delaySeconds);
    entries_.push_back(Entry{std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                                   std::chrono::duration<double>(seconds)),
                             std::move(task), 0});
    entries_.back().browserTimer = emscripten_set_timeout(
        [](void* data) {
            auto* tasks = static_cast<DelayedTasks*>(data);
            // The page fires its timers in due order, so the one firing is the earliest entry.
            auto it = std::min_element(tasks->entries_.begin(), tasks->entries_.end(),
                                       [](const Entry& a, const Entry& b) { return a.due < b.due; });
            if (it == tasks->entries_.end()) return;
            engine::MainThreadQueue::getInstance()->post(std::move(it->task));
            tasks->entries_.erase(it);
        },
        seconds * 1000.0, this);
}

std::size_t DelayedTasks::waiting() const { return entries_.size(); }

void DelayedTasks::run() {}

#else

DelayedTasks::~DelayedTasks() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    // Setting the flag under the lock means the thread cannot miss it between testing stopping_
    // and starting to wait.
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void DelayedTasks::post(double delaySeconds, std::function<void()> task) {
    auto due = std::chrono::steady_clock::now() +
               std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                   std::chrono::duration<double>(std::max(0.0, delaySeconds)));
    std::lock_guard<std::mutex> lock(mutex_);
    entries_.push_back(Entry{due, std::move(task)});
    // The new thread blocks on mutex_ until this post returns, so it finds the entry already
    // stored.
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
        // One hour is just the longest sleep when nothing is due sooner. With entries due now and
        // in 2.5 s, the first is handed over and the wait lasts 2.5 s.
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
        // Waiting releases mutex_, so post can add an entry; its notify brings a fresh scan in
        // case the new task is due earlier.
        wake_.wait_until(lock, next);
    }
}

#endif

}  // namespace slots::host
