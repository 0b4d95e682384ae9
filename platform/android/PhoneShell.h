#pragma once
// The game inside the phone's shell, without JNI: what the shell's drawing surface, its touches,
// the back key and the activity's pause and resume do to the game. The Java natives
// (JniSurfaceNatives.cpp) forward here one to one.
//
// Threads: every call comes on the drawing thread, the thread that owns the surface's GL context
// (a GLSurfaceView's renderer thread). The shell hands touches, the back key and pause/resume
// from its UI thread over to that thread (queueEvent) before calling. The thread that created
// the surface is the drawing thread from then on; a call from any other thread, and any call
// before the surface exists, is refused with a log line and changes nothing.
//
// Order: setGameFolders (optional, before the surface), surfaceCreated, surfaceChanged, then
// frames, input and pause/resume in any order. The game launches once per process: a second
// surfaceCreated (the shell lost its GL context and made a new one) only makes a new renderer.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/Application.h"

namespace engine {
class Renderer;
}

namespace slots::android {

// What draws into the surface: the GLES2 renderer on a phone, a recording one in tests.
class ShellSurface {
public:
    virtual ~ShellSurface() = default;
    // The surface's GL context is current on this thread; `width` x `height` pixels. False (with
    // `error`) when nothing can be drawn in it.
    virtual bool open(int width, int height, std::string& error) = 0;
    // The surface has a new size, in pixels.
    virtual void resize(int width, int height) = 0;
    // Valid after a successful open, for the surface's life.
    [[nodiscard]] virtual engine::Renderer* renderer() = 0;
};

// The GLES2 surface of a phone: GLRenderer, whole-picture decoding, system-font labels.
std::unique_ptr<ShellSurface> makeGlSurface();

// One finger, in the surface's pixels (origin top-left, as the shell's motion events give them).
struct ShellTouch {
    int id = 0;
    float x = 0, y = 0;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class PhoneShell {
public:
    using SurfaceFactory = std::function<std::unique_ptr<ShellSurface>()>;
    using ApplicationFactory = std::function<std::unique_ptr<app::Application>()>;

    // The process's shell (made on first use; the world reset drops its game and surface).
    static PhoneShell& shared();

    PhoneShell();
    ~PhoneShell();
    PhoneShell(const PhoneShell&) = delete;
    PhoneShell& operator=(const PhoneShell&) = delete;

    // What makes the surface (default makeGlSurface) and the game (default the game itself,
    // app::GameApplication); read at surfaceCreated.
    void setSurfaceFactory(SurfaceFactory factory);
    void setApplicationFactory(ApplicationFactory factory);

    // Where the shipped files were unpacked (searched in order) and where the saves go; only
    // before the launch. False, changing nothing, when a folder is missing or not writable.
    bool setGameFolders(const std::vector<std::string>& resourceFolders, const std::string& writableFolder);

    // The GL context is ready and the surface is `width` x `height` pixels: the engine's launch
    // settings, the renderer, then the game's own launch (its first scene runs at the next
    // frame). False when the surface cannot draw or the game did not start.
    bool surfaceCreated(int width, int height);
    // The frame is now `width` x `height` pixels: the show-all fit and the search paths again.
    void surfaceChanged(int width, int height);
    // One frame of the director's loop. `frameTimeNanos` is a monotonic clock (System.nanoTime,
    // Choreographer's frame time); the step is the time since the previous frame, at most
    // kLongestStep, and one animation interval for the first frame after the launch or a resume.
    void drawFrame(std::int64_t frameTimeNanos);
    void touches(TouchPhase phase, const std::vector<ShellTouch>& touches);
    void backKeyPressed();
    // The activity's onPause and onResume: the game's trips to the background and back. A pause
    // while paused and a resume while running are ignored (they come in pairs).
    void pause();
    void resume();

    // Drops the game and the surface and purges the director: the next surfaceCreated launches
    // again (tests; a phone's process simply ends).
    void shutDown();

    [[nodiscard]] bool isLaunched() const { return app_ != nullptr; }
    [[nodiscard]] bool isPaused() const { return paused_; }

    // Seconds: a frame after a long stall (a debugger, a slow first load) advances the game by
    // this at most, so no animation jumps to its end.
    static constexpr double kLongestStep = 0.25;

private:
    // False, with a log line naming `call`, before the surface exists or off the drawing thread.
    bool accepts(const char* call) const;

    SurfaceFactory surfaceFactory_;
    ApplicationFactory applicationFactory_;
    std::unique_ptr<ShellSurface> surface_;
    std::unique_ptr<app::Application> app_;  // the game, once launched
    std::optional<std::thread::id> drawingThread_;
    std::optional<std::int64_t> lastFrameNanos_;  // none: the next frame steps one interval
    bool paused_ = false;
};

}  // namespace slots::android
