#pragma once
// A progress bar on standard error for long work, drawn only when standard error is a terminal
// (so logs and piped output stay clean).

#include <string>

namespace slots::sim {

class ProgressBar {
public:
    explicit ProgressBar(std::string label);
    ~ProgressBar();
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    // Share done, 0 to 1; redrawn at most ten times a second.
    void update(double fraction);
    void finish();

private:
    std::string label_;
    bool enabled_;
    bool drawn_ = false;
    double lastDraw_ = -1.0;
};

}  // namespace slots::sim
