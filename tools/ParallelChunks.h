#pragma once
// Runs numbered chunks of work on a few threads. Chunks are handed out in order from a shared
// counter, so which thread runs a chunk varies, but each chunk's work depends on its number
// alone: results kept per chunk come out the same at any thread count.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

namespace slots::tools {

// Calls work(chunk, worker) for chunk = 0 .. chunks - 1 on `threads` threads (at least one; the
// caller's thread is worker 0) and progress(done) on the caller's thread now and then.
inline void runChunks(std::uint64_t chunks, int threads, const std::function<void(std::uint64_t, int)>& work,
                      const std::function<void(std::uint64_t)>& progress = {}) {
    std::atomic<std::uint64_t> next{0};
    std::atomic<std::uint64_t> done{0};
    auto worker = [&](int id) {
        const bool reporter = id == 0;
        auto lastReport = std::chrono::steady_clock::now();
        for (std::uint64_t c = next++; c < chunks; c = next++) {
            work(c, id);
            ++done;
            if (reporter && progress && std::chrono::steady_clock::now() - lastReport > std::chrono::milliseconds(100)) {
                lastReport = std::chrono::steady_clock::now();
                progress(done.load());
            }
        }
    };
    const int helpers = std::max(1, threads) - 1;
    std::vector<std::thread> pool;
    pool.reserve(static_cast<std::size_t>(helpers));
    for (int i = 0; i < helpers; ++i) pool.emplace_back(worker, i + 1);
    worker(0);
    for (auto& t : pool) t.join();
    if (progress) progress(chunks);
}

// Threads to use by default: the machine's cores.
inline int defaultThreads() { return std::max(1u, std::thread::hardware_concurrency()); }

}  // namespace slots::tools
