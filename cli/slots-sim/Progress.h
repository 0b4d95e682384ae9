#pragma once
// A progress bar on standard error for long work, drawn only when standard error is a terminal
// (so logs and piped output stay clean). Log lines written while it shows go above it: the bar
// is wiped, the line written, and the bar drawn again below it.

#include <cstdio>
#include <string>

#include "engine/core/Log.h"

namespace slots::sim {

class ProgressBar {
public:
    explicit ProgressBar(std::string label);
    // On another stream, drawn or not as asked (tests).
    ProgressBar(std::string label, std::FILE* stream, bool enabled);
    ~ProgressBar();
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    // Share done, 0 to 1; redrawn at most ten times a second.
    void update(double fraction);
    void finish();

private:
    void draw();
    void wipe();

    std::string label_;
    std::FILE* stream_;
    bool enabled_;
    bool drawn_ = false;
    double fraction_ = 0.0;
    double lastDraw_ = -1.0;
    engine::LogSink previousSink_;
};

}  // namespace slots::sim
