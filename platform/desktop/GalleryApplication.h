#pragma once
// The desktop program on the UI kit's widget gallery (the default while the launch sequence does
// not exist). A script plays the gallery's own tour, which marks a screenshot moment per panel,
// and ends a little after the last one.

#include "platform/desktop/DesktopApplication.h"

namespace slots::desktop {

class GalleryApplication : public DesktopApplication {
public:
    explicit GalleryApplication(bool tour) : tour_(tour) {}

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void beforeFrame(unsigned frame) override;
    void momentMarked(const std::string& moment) override;
    [[nodiscard]] bool scriptFinished() const override { return finished_; }

private:
    bool tour_;
    bool finished_ = false;
    int framesLeft_ = -1;  // after the tour's last moment; -1 while it runs
};

}  // namespace slots::desktop
