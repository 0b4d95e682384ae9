/*
 * Collects tasks under a lock and runs them later, as one batch, on the thread that calls drain.
 */
#include "engine/core/MainThreadQueue.h"

namespace engine {

MainThreadQueue* MainThreadQueue::getInstance() {
    static MainThreadQueue instance;
    return &instance;
}

void MainThreadQueue::post(std::function<void()> task) {
    std::lock_guard<std::mutex> lock(mutex_);
    tasks_.push_back(std::move(task));
}

std::size_t MainThreadQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Taking the whole list lets the tasks run with the lock released, so a task can call post
        // without deadlocking.
        batch.swap(tasks_);
    }
    for (auto& task : batch) task();
    return batch.size();
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return tasks_.size();
}

}  // namespace engine
