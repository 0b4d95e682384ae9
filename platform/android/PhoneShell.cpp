/*
 * Runs the game inside the phone's drawing surface by turning the shell's calls into calls on the
 * engine's director and the application. surfaceCreated launches the game, or only swaps the
 * renderer when one is already running, and records the calling thread. Surface changes, frames,
 * input, pause and resume then pass through accepts(), which checks for a game and for that
 * thread. shutDown takes everything down and leaves the shell ready for another launch.
 */
#include "platform/android/PhoneShell.h"

#include <unistd.h>

#include <algorithm>

#include "app/FitResolution.h"
#include "app/GameApplication.h"
#include "app/Launch.h"
#include "engine/core/FileUtils.h"
#include "engine/core/WorldReset.h"
#include "engine/run/Director.h"
#include "engine/run/KeypadDispatcher.h"
#include "engine/run/TouchDispatcher.h"
#include "kit/LogUtil.h"

namespace slots::android {

namespace {

// Creating files in a folder needs both write and search permission, hence the two access flags.
bool usableFolder(const std::string& path) {
    return !path.empty() && engine::FileUtils::createDirectory(path) && access(path.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

PhoneShell& PhoneShell::shared() {
    static PhoneShell shell;
    return shell;
}

// The shell joins the world reset under its own address, so the object must stay where it is until
// the destructor leaves again.
PhoneShell::PhoneShell() {
    setSurfaceFactory(nullptr);
    setApplicationFactory(nullptr);
    // Scenes stage: the game goes with the scenes it runs, before the caches its pictures sit in.
    engine::joinWorldReset(engine::ResetStage::Scenes, this, [](void* shell) { static_cast<PhoneShell*>(shell)->shutDown(); });
}

// The reset holds a raw pointer to this shell, which must be withdrawn before the object is gone.
// The members then go in reverse order of declaration, the game before its surface.
PhoneShell::~PhoneShell() { engine::leaveWorldReset(this); }

void PhoneShell::setSurfaceFactory(SurfaceFactory factory) {
    surfaceFactory_ = factory ? std::move(factory) : SurfaceFactory(makeGlSurface);
}

void PhoneShell::setApplicationFactory(ApplicationFactory factory) {
    applicationFactory_ = factory ? std::move(factory) : [] {
        return std::unique_ptr<app::Application>(std::make_unique<app::GameApplication>());
    };
}

// Every check comes before the two setters, so a refused call leaves the resource roots and the
// writable path as they were.
bool PhoneShell::setGameFolders(const std::vector<std::string>& resourceFolders, const std::string& writableFolder) {
    if (app_) {
        LogUtil::warn("phone shell: the game's folders are set before the launch, not after; ignored");
        return false;
    }
    if (resourceFolders.empty()) {
        LogUtil::error("phone shell: no resource folder given");
        return false;
    }
    for (const std::string& folder : resourceFolders) {
        if (!engine::FileUtils::isDirectoryExist(folder)) {
            LogUtil::error("phone shell: no resource folder '%s'", folder.c_str());
            return false;
        }
    }
    if (!usableFolder(writableFolder)) {
        LogUtil::error("phone shell: cannot make or write the save folder '%s'", writableFolder.c_str());
        return false;
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoots(resourceFolders);
    files->setWritablePath(writableFolder);
    return true;
}

bool PhoneShell::surfaceCreated(int width, int height) {
    if (width <= 0 || height <= 0) {
        LogUtil::error("phone shell: a %d x %d surface cannot be drawn in", width, height);
        return false;
    }
    // The new surface stays local until it has opened, so a failure here leaves a running game
    // with its old surface, thread and frame time.
    std::unique_ptr<ShellSurface> surface = surfaceFactory_();
    std::string error;
    if (!surface || !surface->open(width, height, error)) {
        LogUtil::error("phone shell: no surface to draw in: %s", error.empty() ? "none made" : error.c_str());
        return false;
    }
    engine::Director* director = engine::Director::getInstance();
    drawingThread_ = std::this_thread::get_id();  // the context may come back on a new GL thread
    // A new surface starts the frame clock afresh: the next frame steps one animation interval,
    // not the time spent remaking the context.
    lastFrameNanos_.reset();

    if (app_) {
        // A new context for the running game. The old renderer's GL objects died with their
        // context; deleting them now would delete this context's objects of the same names, so
        // the old surface is let go without its destructor. Pictures loaded before stay blank.
        LogUtil::warn("phone shell: the GL context was made again; pictures loaded before it are not restored");
        // The renderer has to be read before the move below, which leaves the local pointer null.
        director->setRenderer(surface->renderer());
        (void)surface_.release();  // deliberately not destroyed, see above
        surface_ = std::move(surface);
        // This passes accepts() because app_ is set and drawingThread_ was set to this thread
        // above. paused_ is not touched on this path, so a paused game still waits for resume().
        surfaceChanged(width, height);
        return true;
    }

    // As the desktop program: the engine's launch settings for this frame, the renderer, the game.
    app::launchEngine({float(width), float(height)});
    // The renderer is in place before the game is made, so the launch can already use it. surface_
    // and app_ are both members by the time the launch runs, which lets shutDown() undo a failed
    // one.
    director->setRenderer(surface->renderer());
    surface_ = std::move(surface);
    app_ = applicationFactory_();
    if (!app_ || !app_->applicationDidFinishLaunching()) {
        LogUtil::error("phone shell: the game did not start");
        // Clears app_ as well, so a later surfaceCreated tries a full launch instead of taking the
        // path for a running game.
        shutDown();
        return false;
    }
    paused_ = false;
    return true;
}

void PhoneShell::surfaceChanged(int width, int height) {
    if (!accepts("surfaceChanged")) return;
    if (width <= 0 || height <= 0) {
        LogUtil::warn("phone shell: surface changed to %d x %d; kept the old size", width, height);
        return;
    }
    engine::Director::getInstance()->setFrameSize({float(width), float(height)});
    app::fitResolution();
    surface_->resize(width, height);
}

void PhoneShell::drawFrame(std::int64_t frameTimeNanos) {
    if (!accepts("drawFrame")) return;
    engine::Director* director = engine::Director::getInstance();
    double step = director->getAnimationInterval();
    // Nanoseconds become seconds: frames at 1,000,000,000 and 1,016,000,000 give a step of 0.016.
    // A gap of 3 seconds is cut to 0.25, and a time earlier than the last one gives 0 instead of a
    // negative step.
    if (lastFrameNanos_) step = std::clamp(double(frameTimeNanos - *lastFrameNanos_) * 1e-9, 0.0, kLongestStep);
    // The real time is kept, not the clamped one, so time cut from a long frame is not made up in
    // later frames.
    lastFrameNanos_ = frameTimeNanos;
    director->step(float(step));
}

// All touches of one call share the phase and are dispatched one by one in the order given. The id
// is passed on unchanged, so a finger must keep the same id from its began to its ended or
// cancelled.
void PhoneShell::touches(TouchPhase phase, const std::vector<ShellTouch>& touches) {
    if (!accepts("touches")) return;
    engine::Director* director = engine::Director::getInstance();
    engine::TouchDispatcher* dispatcher = director->getTouchDispatcher();
    for (const ShellTouch& touch : touches) {
        // The surface's pixels are the frame's: the same conversion the window's pixels take.
        const engine::Point point = director->convertToGL({touch.x, touch.y});
        switch (phase) {
            case TouchPhase::Began: dispatcher->touchBegan(touch.id, point); break;
            case TouchPhase::Moved: dispatcher->touchMoved(touch.id, point); break;
            case TouchPhase::Ended: dispatcher->touchEnded(touch.id, point); break;
            case TouchPhase::Cancelled: dispatcher->touchCancelled(touch.id, point); break;
        }
    }
}

void PhoneShell::backKeyPressed() {
    if (!accepts("backKeyPressed")) return;
    engine::Director::getInstance()->getKeypadDispatcher()->dispatchBackClicked();
}

void PhoneShell::pause() {
    // accepts() is asked first, so a call without a game or from the wrong thread is logged, while
    // a repeated pause is dropped silently.
    if (!accepts("pause") || paused_) return;
    // Set before the game is told, so isPaused() already answers true inside the callback.
    paused_ = true;
    app_->applicationDidEnterBackground();
}

void PhoneShell::resume() {
    if (!accepts("resume") || !paused_) return;
    paused_ = false;
    lastFrameNanos_.reset();  // the time away is not a frame
    app_->applicationWillEnterForeground();
}

// Does not ask accepts(), because the world reset and a failed launch also end here; with no game
// and no surface it leaves the director alone.
void PhoneShell::shutDown() {
    engine::Director* director = engine::Director::getInstance();
    if (app_ || surface_) {
        // The order matters: the director is purged while the game and renderer still exist, then
        // forgets the renderer, and only then is the surface that provides it destroyed.
        director->purge();
        director->setRenderer(nullptr);
    }
    app_.reset();
    surface_.reset();
    drawingThread_.reset();
    lastFrameNanos_.reset();
    paused_ = false;
}

bool PhoneShell::accepts(const char* call) const {
    // Tested first because drawingThread_ is empty before a launch, and the thread test would then
    // log the wrong reason. app_ is already set while the game's own launch runs, so calls made
    // from inside it on this thread are accepted.
    if (!app_) {
        LogUtil::warn("phone shell: %s before the surface was created; ignored", call);
        return false;
    }
    if (drawingThread_ != std::this_thread::get_id()) {
        LogUtil::error("phone shell: %s called off the drawing thread; ignored", call);
        return false;
    }
    return true;
}

}  // namespace slots::android
