#pragma once
// Work handed to the main thread from other threads (HTTP completions, texture decodes). Any
// thread may post; the director drains the queue once per frame on the main thread.

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    static MainThreadQueue* getInstance();

    void post(std::function<void()> task);
    // Runs every task posted before the call, in order; tasks they post wait for the next drain.
    // Returns how many ran.
    std::size_t drain();
    [[nodiscard]] std::size_t pending() const;

private:
    MainThreadQueue() = default;
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> tasks_;
};

}  // namespace engine
