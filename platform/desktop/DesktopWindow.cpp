/*
 * Owns the surface the program draws to and turns SDL events into the callbacks of WindowEvents.
 * open() tries an SDL window with an OpenGL ES 2 context, and for an offscreen run falls back to
 * an EGL surface when SDL fails. Afterwards either window_ or egl_ is set, and the size, swap and
 * message calls choose their path by that. sdlVideo_ is tracked apart from them, because the video
 * subsystem can be running without a window.
 */
#include "platform/desktop/DesktopWindow.h"

#include <SDL.h>

#include <tuple>

#include "engine/core/Log.h"
#include "engine/render/EglOffscreen.h"

namespace slots::desktop {

namespace {
// Both Return keys give the same result. Keys the program has no use for become Other, so the
// callback still hears of them.
DesktopKey desktopKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE: return DesktopKey::Escape;
        case SDLK_BACKSPACE: return DesktopKey::Backspace;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return DesktopKey::Return;
        case SDLK_AC_BACK: return DesktopKey::AndroidBack;
        case SDLK_f: return DesktopKey::LetterF;
        case SDLK_c: return DesktopKey::LetterC;
        default: return DesktopKey::Other;
    }
}
}  // namespace

DesktopWindow::DesktopWindow() = default;

DesktopWindow::~DesktopWindow() {
    // The order matters: the context goes before its window, and both go before the video
    // subsystem that made them.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    egl_.reset();
    if (sdlVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool DesktopWindow::open(const DesktopOptions& options, std::string& error) {
    frameWidth_ = float(options.frameWidth);
    frameHeight_ = float(options.frameHeight);
    offscreen_ = options.offscreen;
    if (openSdl(options, error)) return true;
    if (!offscreen_) return false;
    // The SDL reason is logged now because the same error string is handed on to openEgl.
    logf(engine::LogLevel::Info, "offscreen: SDL could not make a GL context (%s); trying EGL surfaceless",
         error.c_str());
    return openEgl(options, error);
}

bool DesktopWindow::openSdl(const DesktopOptions& options, std::string& error) {
    // Offscreen wins over whatever driver the environment names.
    if (offscreen_) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    // Set as soon as the subsystem is up, so the destructor shuts it down even when the window or
    // context fails below.
    sdlVideo_ = true;
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    int width = options.frameWidth, height = options.frameHeight;
    if (!offscreen_) {
        // The emulated device's shape, as large as the screen allows.
        SDL_Rect usable{0, 0, 0, 0};
        // The usable bounds leave out task bars and docks; the full display is the second choice.
        // If the rectangle stays at zero, the fit returns the frame's own size.
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
        std::tie(width, height) = fitWindowToDisplay(options.frameWidth, options.frameHeight, usable.w, usable.h);
    }
    window_ = SDL_CreateWindow("Vantorel Slots", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (offscreen_ ? 0 : SDL_WINDOW_SHOWN));
    if (!window_) {
        error = SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = SDL_GetError();
        SDL_DestroyWindow(window_);
        // Cleared so that neither openEgl nor the destructor destroys the window a second time.
        window_ = nullptr;
        return false;
    }
    // Vsync where the display has it; the main loop paces 60 frames per second either way.
    if (!offscreen_) SDL_GL_SetSwapInterval(1);
    // Text events stay off until startTextInput(), so letters pressed during play arrive only as
    // keys.
    SDL_StopTextInput();
    surfaceName_ = offscreen_ ? "offscreen (SDL)" : std::string(SDL_GetCurrentVideoDriver()) + " window";
    return true;
}

bool DesktopWindow::openEgl(const DesktopOptions& options, std::string& error) {
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    // The surface has exactly the frame's size, with no display to fit into. On failure egl_ is
    // cleared again, because the other methods take a set egl_ to mean a working surface.
    egl_ = std::make_unique<engine::EglOffscreen>();
    if (!egl_->create(options.frameWidth, options.frameHeight, error)) {
        egl_.reset();
        return false;
    }
    surfaceName_ = "offscreen (EGL surfaceless)";
    return true;
}

// Counts pixels, not window points: on a high-density display a window 640 points wide can have a
// drawable 1280 pixels wide.
int DesktopWindow::drawableWidth() const {
    if (egl_) return egl_->width();
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int DesktopWindow::drawableHeight() const {
    if (egl_) return egl_->height();
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

WindowGeometry DesktopWindow::geometry() const {
    WindowGeometry g;
    g.frameWidth = frameWidth_;
    g.frameHeight = frameHeight_;
    if (window_) {
        // Mouse events are in window points, so this asks for the window size and not the drawable
        // size. Without a window the two sizes match and positions map one to one.
        SDL_GetWindowSize(window_, &g.windowWidth, &g.windowHeight);
    } else {
        g.windowWidth = int(frameWidth_);
        g.windowHeight = int(frameHeight_);
    }
    return g;
}

void DesktopWindow::pollEvents(const WindowEvents& events) {
    // Without the subsystem there is no event queue to read. It may be up while EGL does the
    // drawing, and events are then still read.
    if (!sdlVideo_) return;
    // Callbacks left unset are skipped, so a caller fills in only those it needs.
    auto call = [](const auto& f, auto... args) {
        if (f) f(args...);
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: call(events.quit); break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    // Only the left button counts, and the flag makes each press a closed
                    // sequence: moves are passed on only while it is held, and a release without a
                    // press seen here is dropped.
                    buttonDown_ = true;
                    call(events.pointerDown, float(e.button.x), float(e.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                if (buttonDown_) call(events.pointerMoved, float(e.motion.x), float(e.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && buttonDown_) {
                    buttonDown_ = false;
                    call(events.pointerUp, float(e.button.x), float(e.button.y));
                }
                break;
            // Key repeats are not filtered out, so holding Backspace sends the key again and
            // again.
            case SDL_KEYDOWN: call(events.key, desktopKey(e.key.keysym.sym)); break;
            case SDL_TEXTINPUT: call(events.text, std::string(e.text.text)); break;
            case SDL_APP_WILLENTERBACKGROUND: call(events.minimised); break;
            case SDL_APP_DIDENTERFOREGROUND: call(events.restored); break;
            case SDL_WINDOWEVENT:
                // The flag pairs the two calls: repeated minimise events count once, and the shown
                // event of a new window does not pass for a return from the background. Maximised
                // counts as a return too, as a minimised window can go straight to it.
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !minimised_) {
                    minimised_ = true;
                    call(events.minimised);
                } else if ((e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                            e.window.event == SDL_WINDOWEVENT_MAXIMIZED) &&
                           minimised_) {
                    minimised_ = false;
                    call(events.restored);
                } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    call(events.resized);
                }
                break;
            default: break;
        }
    }
}

void DesktopWindow::swapBuffers() {
    if (egl_) egl_->swapBuffers();
    else if (window_) SDL_GL_SwapWindow(window_);
}

void DesktopWindow::startTextInput() {
    if (sdlVideo_) SDL_StartTextInput();
}

void DesktopWindow::stopTextInput() {
    if (sdlVideo_) SDL_StopTextInput();
}

void DesktopWindow::showMessage(const std::string& title, const std::string& message, const std::string& button) {
    // A message box waits for a click, which would hold up a run that nobody watches, so the text
    // goes to the log instead.
    if (offscreen_ || !window_) {
        logf(engine::LogLevel::Info, "message box \"%s\": %s [%s]", title.c_str(), message.c_str(), button.c_str());
        return;
    }
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, button.c_str()}};
    const SDL_MessageBoxData data = {SDL_MESSAGEBOX_INFORMATION, window_, title.c_str(), message.c_str(), 1, buttons,
                                     nullptr};
    // SDL wants a place for the button's id, but with a single button the answer is not used.
    // Return and Escape both press it.
    int pressed = 0;
    if (SDL_ShowMessageBox(&data, &pressed) != 0)
        logf(engine::LogLevel::Info, "message box \"%s\": %s [%s]", title.c_str(), message.c_str(), button.c_str());
}

}  // namespace slots::desktop
