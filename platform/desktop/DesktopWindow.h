#pragma once
// The game's drawing surface on the desktop: an SDL2 window with a GLES2 context, portrait, at
// the emulated device frame's shape; or, offscreen, SDL's offscreen video driver (falling back to
// an EGL surfaceless context when SDL cannot make one there). It turns SDL's events into the
// few the program cares about.

#include <functional>
#include <memory>
#include <string>

#include "platform/desktop/DesktopInput.h"
#include "platform/desktop/DesktopOptions.h"

struct SDL_Window;

namespace engine {
class EglOffscreen;
}

namespace slots::desktop {

struct WindowEvents {
    std::function<void(float x, float y)> pointerDown;  // window points, origin top-left
    std::function<void(float x, float y)> pointerMoved;
    std::function<void(float x, float y)> pointerUp;
    std::function<void(DesktopKey key)> key;
    std::function<void(const std::string& utf8)> text;
    std::function<void()> minimised;
    std::function<void()> restored;
    std::function<void()> resized;
    std::function<void()> quit;
};

class DesktopWindow {
public:
    DesktopWindow();
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Makes the window (or offscreen surface) and its current GLES2 context.
    bool open(const DesktopOptions& options, std::string& error);
    void pollEvents(const WindowEvents& events);
    void swapBuffers();

    [[nodiscard]] int drawableWidth() const;
    [[nodiscard]] int drawableHeight() const;
    [[nodiscard]] WindowGeometry geometry() const;
    [[nodiscard]] bool isOffscreen() const { return offscreen_; }
    // "x11 window", "offscreen (SDL)", "offscreen (EGL surfaceless)".
    [[nodiscard]] const std::string& surfaceName() const { return surfaceName_; }

    void startTextInput();
    void stopTextInput();
    // A native dialog over the window (logged when offscreen).
    void showMessage(const std::string& title, const std::string& message, const std::string& button);

private:
    bool openSdl(const DesktopOptions& options, std::string& error);
    bool openEgl(const DesktopOptions& options, std::string& error);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    std::unique_ptr<engine::EglOffscreen> egl_;
    bool sdlVideo_ = false;
    bool offscreen_ = false;
    bool minimised_ = false;
    bool buttonDown_ = false;
    float frameWidth_ = 0, frameHeight_ = 0;
    std::string surfaceName_;
};

}  // namespace slots::desktop
