#pragma once
// What a platform drives: the game's launch and its trips to the background and back. The
// desktop program (minimising and restoring its window), the phone's shell and the browser build
// each hold one Application and call it; they keep only their window, input and host.
//
// The frame hooks serve scripted, repeatable sessions (the developer harness); the game itself
// leaves them alone.

#include <string>

namespace slots::app {

class Application {
public:
    virtual ~Application() = default;

    // The director, view, files, renderer and audio are ready (launchEngine has run): run the
    // first scene. False ends the program.
    virtual bool applicationDidFinishLaunching() = 0;
    // Stops the director's animation and pauses the music.
    virtual void applicationDidEnterBackground();
    // Starts the director's animation and resumes the music.
    virtual void applicationWillEnterForeground();

    // Called before each frame with the number of frames run so far; scripts act here.
    virtual void beforeFrame(unsigned frame) {}
    // A screenshot moment was marked (and its picture written, when asked for).
    virtual void momentMarked(const std::string& moment) {}
    // A scripted session has played out (or the run asks to end).
    [[nodiscard]] virtual bool scriptFinished() const { return false; }
    // The program's exit status once the run has ended: 0, or not 0 when the run failed (the
    // game scene that could not be built and had no lobby to fall back to).
    [[nodiscard]] virtual int exitStatus() const { return 0; }
};

}  // namespace slots::app
