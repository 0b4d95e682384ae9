#pragma once
// The desktop program's stand-in for the game until the launch sequence exists: one scene with
// sprites from an atlas (a 5 x 3 reel window of the machine's symbols that spins when the spin
// button is tapped), bitmap-font and system-font labels, a particle system, a skeletal animation
// and music. It uses the generated art when the resource folder has it and plain shapes where it
// does not. The back key ends the program (with a message box).
//
// The "demo" script taps the spin button and marks the moments "demo-start", "demo-spin" and
// "demo-result" for screenshots.

#include <string>

#include "platform/desktop/DesktopApplication.h"

namespace engine {
class Node;
}

namespace slots::desktop {

class DemoApplication : public DesktopApplication {
public:
    explicit DemoApplication(std::string script = {});
    ~DemoApplication() override;
    DemoApplication(const DemoApplication&) = delete;
    DemoApplication& operator=(const DemoApplication&) = delete;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void beforeFrame(unsigned frame) override;
    [[nodiscard]] bool scriptFinished() const override { return finished_; }

private:
    std::string script_;
    bool finished_ = false;
    engine::Node* layer_ = nullptr;  // the demo's layer, retained for the script
};

}  // namespace slots::desktop
