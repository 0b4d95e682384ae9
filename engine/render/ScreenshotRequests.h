#pragma once
// Named moments at which the desktop program, when asked for screenshots, writes a picture of
// what is on screen ("lobby", "spin-result"). Game code marks a moment; the host collects the
// marks after drawing the frame. Without a host that takes screenshots the marks are dropped.

#include <string>
#include <vector>

namespace engine {

void requestScreenshot(const std::string& moment);
// The moments marked since the last call, in order.
std::vector<std::string> takeScreenshotRequests();

}  // namespace engine
