#include "cli/slots-sim/Progress.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace slots::sim {

namespace {
double nowSeconds() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }
}  // namespace

ProgressBar::ProgressBar(std::string label) : ProgressBar(std::move(label), stderr, isatty(STDERR_FILENO) != 0) {}

ProgressBar::ProgressBar(std::string label, std::FILE* stream, bool enabled)
    : label_(std::move(label)), stream_(stream), enabled_(enabled) {
    if (!enabled_) return;
    previousSink_ = engine::setLogSink([this](engine::LogLevel level, const std::string& message) {
        const bool shown = drawn_;
        if (shown) wipe();
        std::fflush(stream_);
        previousSink_(level, message);
        if (shown) draw();
    });
}

ProgressBar::~ProgressBar() {
    finish();
    if (enabled_) engine::setLogSink(previousSink_);
}

void ProgressBar::update(double fraction) {
    if (!enabled_) return;
    fraction_ = std::clamp(fraction, 0.0, 1.0);
    double now = nowSeconds();
    if (fraction_ < 1.0 && now - lastDraw_ < 0.1) return;
    lastDraw_ = now;
    draw();
}

void ProgressBar::draw() {
    constexpr int kWidth = 40;
    int filled = static_cast<int>(fraction_ * kWidth);
    std::fprintf(stream_, "\r%s [%.*s%*s] %5.1f %%", label_.c_str(), filled, "########################################",
                 kWidth - filled, "", fraction_ * 100.0);
    std::fflush(stream_);
    drawn_ = true;
}

// Back to the start of the bar's line, cleared.
void ProgressBar::wipe() {
    std::fputs("\r\033[K", stream_);
    drawn_ = false;
}

void ProgressBar::finish() {
    if (!drawn_) return;
    std::fputs("\n", stream_);
    std::fflush(stream_);
    drawn_ = false;
}

}  // namespace slots::sim
