#pragma once
// What the desktop program runs inside its window: the application's launch and its trips to
// the background and back (minimising and restoring the window), plus the hooks a scripted,
// repeatable session needs. The launch sequence of the game comes in through an adapter of this;
// until it exists the program runs the demo application.

#include <string>

namespace slots::desktop {

// Search paths for the generated resources at the current resolution: its own folder, "Sound",
// "Particle", "UI", then the drawn folders it falls back to. The launch sequence lays the game's
// own list; the stand-in applications use this one.
void layDesktopSearchPaths();

class DesktopApplication {
public:
    virtual ~DesktopApplication() = default;

    // The director, view, files, renderer and audio are ready: run the first scene. False ends
    // the program.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Called before each frame with the number of frames run so far; scripts act here.
    virtual void beforeFrame(unsigned frame) {}
    // A screenshot moment was marked (and its picture written, when asked for).
    virtual void momentMarked(const std::string& moment) {}
    // A scripted session has played out.
    [[nodiscard]] virtual bool scriptFinished() const { return false; }
};

}  // namespace slots::desktop
