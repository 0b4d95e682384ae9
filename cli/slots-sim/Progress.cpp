/*
 * Redraws one line on standard error in place and ends it once, from finish or the destructor;
 * without a terminal nothing is drawn, so finish stays silent too.
 */
#include "cli/slots-sim/Progress.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace slots::sim {

namespace {
double nowSeconds() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }
}  // namespace

ProgressBar::ProgressBar(std::string label) : label_(std::move(label)), enabled_(isatty(STDERR_FILENO) != 0) {}

ProgressBar::~ProgressBar() { finish(); }

void ProgressBar::update(double fraction) {
    if (!enabled_) return;
    double now = nowSeconds();
    // A fraction of 1 skips the wait, so the full bar still appears right after another redraw.
    if (fraction < 1.0 && now - lastDraw_ < 0.1) return;
    lastDraw_ = now;
    fraction = std::clamp(fraction, 0.0, 1.0);
    constexpr int kWidth = 40;
    int filled = static_cast<int>(fraction * kWidth);
    // At 0.5, precision prints 20 hashes and field width 20 spaces.
    std::fprintf(stderr, "\r%s [%.*s%*s] %5.1f %%", label_.c_str(), filled, "########################################",
                 kWidth - filled, "", fraction * 100.0);
    std::fflush(stderr);
    drawn_ = true;
}

void ProgressBar::finish() {
    if (!drawn_) return;
    std::fputs("\n", stderr);
    drawn_ = false;
}

}  // namespace slots::sim
