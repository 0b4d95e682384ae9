/*
 * Keeps marked moments in order until the host takes them, dropping the oldest once 64 are
 * waiting.
 */
#include "engine/render/ScreenshotRequests.h"

#include <utility>

namespace engine {

namespace {
std::vector<std::string>& pending() {
    static std::vector<std::string> moments;
    return moments;
}
constexpr std::size_t kMaxPending = 64;  // nobody collecting: keep only the latest few
}  // namespace

void requestScreenshot(const std::string& moment) {
    auto& p = pending();
    if (p.size() >= kMaxPending) p.erase(p.begin());
    p.push_back(moment);
}

// Hands over the list and leaves an empty one behind.
std::vector<std::string> takeScreenshotRequests() { return std::exchange(pending(), {}); }

}  // namespace engine
