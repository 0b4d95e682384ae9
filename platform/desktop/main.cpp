// vantorel-slots: the game on the desktop. The window plays the phone's part: a landscape drawing
// surface at the emulated device's shape, the mouse as the finger, Escape and Backspace as the
// back key, minimising as going to the background. Headless runs (--offscreen, --frames,
// --screenshot) draw the same frames into an offscreen surface and write PNGs.
//
// Reads top to bottom: set-up, the frame loop, tear-down.

#include <unistd.h>

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "app/Application.h"
#include "app/GameApplication.h"
#include "app/Launch.h"
#include "app/harness/HarnessBilling.h"
#include "app/harness/HarnessDataFolder.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SdlMixerAudioEngine.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/ScreenshotRequests.h"
#include "engine/render/TextureCache.h"
#include "engine/run/Director.h"
#include "engine/run/KeypadDispatcher.h"
#include "engine/run/TouchDispatcher.h"
#include "engine/scene/BMFont.h"
#include "engine/scene/EditBox.h"
#include "engine/codec/ImageCodec.h"
#include "engine/render/TextureDecoders.h"
#include "engine/scene/MessageBox.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SystemFont.h"
#include "kit/VnHostBridge.h"
#include "platform/host/SimulatedHost.h"
#include "platform/desktop/DesktopInput.h"
#include "platform/desktop/DesktopOptions.h"
#include "platform/desktop/DesktopWindow.h"

using namespace slots::desktop;
using slots::host::PurchaseOutcome;

namespace {

constexpr unsigned kOffscreenFrames = 120;  // an offscreen run without --frames or a script: 2 s

bool haveDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

// False when a picture could not be written (the run then ends with status 1).
bool writeScreenshots(const engine::GLRenderer& renderer, const DesktopOptions& options, const std::string& moment) {
    const std::vector<std::string> paths = screenshotPaths(options, moment);
    if (paths.empty()) return true;
    const engine::Image picture = renderer.readPixels();
    bool all = true;
    for (const std::string& path : paths) {
        if (engine::image::writePng(path, picture)) {
            std::printf("vantorel-slots: wrote %s (%dx%d)\n", path.c_str(), picture.width, picture.height);
        } else {
            std::fprintf(stderr, "vantorel-slots: cannot write %s\n", path.c_str());
            all = false;
        }
    }
    return all;
}

// A folder the program must write into: made when missing, and checked for writing.
bool usableFolder(const std::string& path) {
    return engine::FileUtils::createDirectory(path) && access(path.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    // --- set-up ----------------------------------------------------------------------------------
    std::string error;
    auto parsed = parseDesktopOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!parsed) {
        std::fprintf(stderr, "vantorel-slots: %s\n%s", error.c_str(), desktopUsage().c_str());
        return 2;
    }
    DesktopOptions options = *parsed;
    if (options.help) {
        std::printf("%s", desktopUsage().c_str());
        return 0;
    }

    // What the program runs: a scene or script of the developer harness, which plays in a
    // fresh temporary writable folder unless --data-dir names one or it is the game itself
    // played by a person (no script), which keeps the person's save. Editor mode's test data
    // never reaches a person's save either.
    const slots::harness::HarnessEntry* entry = options.harness.entry;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::unique_ptr<slots::harness::HarnessDataFolder> harnessData;
    if (!options.resourceDir.empty() && !engine::FileUtils::isDirectoryExist(options.resourceDir)) {
        std::fprintf(stderr, "vantorel-slots: no resource folder '%s' (--resources)\n", options.resourceDir.c_str());
        return 1;
    }
    // The file utilities join a path that does not start with '/' to their roots, so folders named
    // relative to where the program was started are made whole here.
    for (std::string* folder : {&options.resourceDir, &options.dataDir})
        if (!folder->empty()) *folder = std::filesystem::absolute(*folder).lexically_normal().string();
    if (!options.dataDir.empty()) {
        if (!usableFolder(options.dataDir)) {
            std::fprintf(stderr, "vantorel-slots: cannot make or write the folder '%s' (--data-dir)\n", options.dataDir.c_str());
            return 1;
        }
        files->setWritablePath(options.dataDir);
    } else if (options.editor || (entry && !(entry->ownProfile && options.script.empty()))) {
        harnessData = std::make_unique<slots::harness::HarnessDataFolder>();
        if (harnessData->path().empty()) {
            std::fprintf(stderr, "vantorel-slots: cannot make a temporary writable folder; give one with --data-dir\n");
            return 1;
        }
        files->setWritablePath(harnessData->path());
    }
    if (files->getWritablePath().empty()) {
        // No home folder to keep the player's save in; a shared folder could be tampered with.
        std::fprintf(stderr, "vantorel-slots: no folder for the saves: HOME is not set and this user has no home "
                             "folder; give --data-dir DIR or set SLOTS_DATA_DIR\n");
        return 1;
    }
    if (!options.offscreen && !haveDisplay()) {
        // No screen to show a window on: draw offscreen and say where the pictures went.
        options.offscreen = true;
        if (options.screenshot.empty() && options.screenshotDir.empty()) {
            options.screenshotDir = files->getWritablePath() + "screenshots";
            if (harnessData) harnessData->keep();
        }
        std::printf("vantorel-slots: no display found; running offscreen, pictures go to %s\n",
                    options.screenshotDir.empty() ? options.screenshot.c_str() : options.screenshotDir.c_str());
    }
    if (entry && !options.resolutionGiven && entry->frameWidth > 0 && entry->frameHeight > 0) {
        options.frameWidth = entry->frameWidth;
        options.frameHeight = entry->frameHeight;
    }
    // Pictures of a scene with a tour and no frame count: the tour pictures every panel.
    if (entry && !entry->autoScript.empty() && options.frames < 0 && options.script.empty() &&
        (!options.screenshot.empty() || !options.screenshotDir.empty())) {
        options.script = entry->autoScript;
        options.harness.context.script = entry->autoScript;
    }
    if (options.offscreen && !options.isScripted()) options.frames = int(kOffscreenFrames);
    // The pictures' folders are made now: a run that cannot keep its pictures says so at once.
    for (const std::string& folder :
         {options.screenshotDir, options.screenshot.empty() ? std::string()
                                                            : std::filesystem::path(options.screenshot).parent_path().string()}) {
        if (!folder.empty() && !usableFolder(folder)) {
            std::fprintf(stderr, "vantorel-slots: cannot make or write the picture folder '%s'\n", folder.c_str());
            return 1;
        }
    }

    std::unique_ptr<slots::app::Application> app;
    slots::app::setEditorLaunch(options.editor);
    if (entry)
        app = entry->factory(options.harness.context, error);
    else
        app = std::make_unique<slots::app::GameApplication>(options.testScreen);
    if (!app) {
        std::fprintf(stderr, "vantorel-slots: %s\n", error.empty() ? "nothing to run" : error.c_str());
        return 2;
    }

    files->setResourceRoots({options.resourceDir.empty() ? buildsettings::kResourceDir : options.resourceDir,
                             buildsettings::kContentDir});
    // The device frame, the design resolution that best fits it, frame rate and texture settings.
    slots::app::launchEngine({float(options.frameWidth), float(options.frameHeight)});
    engine::Director* director = engine::Director::getInstance();

    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "vantorel-slots: SDL: %s\n", SDL_GetError());
        return 1;
    }
    auto surface = std::make_unique<DesktopWindow>();
    DesktopWindow& window = *surface;
    if (!window.open(options, error)) {
        std::fprintf(stderr, "vantorel-slots: no GLES2 surface: %s\n", error.c_str());
        SDL_Quit();
        return 1;
    }
    auto renderer = std::make_unique<engine::GLRenderer>();
    if (!renderer->init()) {
        std::fprintf(stderr, "vantorel-slots: the GL context cannot run our shaders\n");
        SDL_Quit();
        return 1;
    }
    renderer->setDrawableSize(window.drawableWidth(), window.drawableHeight());
    director->setRenderer(renderer.get());

    // Pictures decode whole now that a GPU takes them.
    engine::image::installFullDecoder();
    engine::installSystemFontRenderer();

    engine::SdlMixerAudioEngine audio;
    if (options.audio) audio.open();
    engine::AudioEngine::setInstance(&audio);

    slots::host::SimulatedHost host;
    host.setDialog([&window](const std::string& title, const std::string& message, const std::string& button) {
        window.showMessage(title, message, button);
    });
    vantorel::VnHostBridge::install(&host);
    // How purchases end is the billing simulator's to decide: --next-purchase for the first one,
    // keys F and C for the next one, and harness scripts through their billing hook.
    auto purchaseOutcome = [&host](slots::harness::HarnessPurchaseOutcome outcome) {
        using slots::harness::HarnessPurchaseOutcome;
        host.setNextPurchaseOutcome(outcome == HarnessPurchaseOutcome::Fail     ? PurchaseOutcome::Fail
                                    : outcome == HarnessPurchaseOutcome::Cancel ? PurchaseOutcome::Cancel
                                                                                : PurchaseOutcome::Complete);
        return true;
    };
    if (!options.nextPurchase.empty())
        host.setNextPurchaseOutcome(options.nextPurchase == "fail" ? PurchaseOutcome::Fail : PurchaseOutcome::Cancel);
    slots::harness::setPurchaseOutcomeHandler(purchaseOutcome);

    EditingSession editing;
    engine::EditBox::setKeyboardHandler([&](engine::EditBox* box) {
        editing.begin(box);
        window.startTextInput();
    });
    engine::setMessageBoxHandler([&](const std::string& title, const std::string& message, const std::string& button) {
        window.showMessage(title, message, button);
    });

    bool running = app->applicationDidFinishLaunching();
    std::printf("vantorel-slots: %s, frame %dx%d, design %gx%g, drawable %dx%d, writable folder %s\n",
                window.surfaceName().c_str(), options.frameWidth, options.frameHeight, director->getWinSize().width,
                director->getWinSize().height, window.drawableWidth(), window.drawableHeight(),
                files->getWritablePath().c_str());

    // --- the frame loop ----------------------------------------------------------------------------
    engine::TouchDispatcher* touches = director->getTouchDispatcher();
    WindowEvents events;
    events.pointerDown = [&](float x, float y) {
        const engine::Point p = windowToDesign(window.geometry(), x, y);
        editing.touchedAt(p);
        touches->touchBegan(1, p);
    };
    events.pointerMoved = [&](float x, float y) { touches->touchMoved(1, windowToDesign(window.geometry(), x, y)); };
    events.pointerUp = [&](float x, float y) { touches->touchEnded(1, windowToDesign(window.geometry(), x, y)); };
    events.text = [&](const std::string& text) { editing.typed(text); };
    events.key = [&](DesktopKey key) {
        switch (keyAction(key, editing.active())) {
            case KeyAction::Back: director->getKeypadDispatcher()->dispatchBackClicked(); break;
            case KeyAction::DeleteBackward: editing.deleteBackward(); break;
            case KeyAction::FinishEditing: editing.finish(true); break;
            case KeyAction::CancelEditing: editing.finish(false); break;
            case KeyAction::FailNextPurchase:
                host.setNextPurchaseOutcome(PurchaseOutcome::Fail);
                std::printf("vantorel-slots: the next purchase will fail\n");
                break;
            case KeyAction::CancelNextPurchase:
                host.setNextPurchaseOutcome(PurchaseOutcome::Cancel);
                std::printf("vantorel-slots: the next purchase will be cancelled\n");
                break;
            case KeyAction::None: break;
        }
        if (!editing.active()) window.stopTextInput();
    };
    events.minimised = [&] { app->applicationDidEnterBackground(); };
    events.restored = [&] { app->applicationWillEnterForeground(); };
    events.resized = [&] { renderer->setDrawableSize(window.drawableWidth(), window.drawableHeight()); };
    events.quit = [&] { running = false; };

    // Scripted runs step a fixed 1/60 s so they repeat frame for frame; a person's window steps
    // by the time that really passed.
    const double interval = director->getAnimationInterval();
    const bool fixedSteps = options.isScripted();
    const bool paced = !options.offscreen;
    const double ticksPerSecond = double(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    unsigned frame = 0;
    bool picturesWritten = true;
    while (running) {
        window.pollEvents(events);
        if (!running) break;
        if (!director->isAnimating()) {  // in the background: nothing to draw
            SDL_Delay(50);
            last = SDL_GetPerformanceCounter();
            continue;
        }
        app->beforeFrame(frame);
        const Uint64 now = SDL_GetPerformanceCounter();
        const double elapsed = double(now - last) / ticksPerSecond;
        director->step(float(fixedSteps ? interval : std::min(elapsed, 0.25)));
        last = now;
        ++frame;
        for (const std::string& moment : engine::takeScreenshotRequests()) {
            picturesWritten = writeScreenshots(*renderer, options, moment) && picturesWritten;
            app->momentMarked(moment);
        }

        const bool lastFrame = (options.frames >= 0 && frame >= unsigned(options.frames)) || app->scriptFinished() ||
                               director->hasEnded() || host.exitRequested();
        if (lastFrame) {
            picturesWritten = writeScreenshots(*renderer, options, "") && picturesWritten;
            running = false;
        }
        window.swapBuffers();
        if (paced) {
            const double spent = double(SDL_GetPerformanceCounter() - now) / ticksPerSecond;
            if (spent < interval) SDL_Delay(Uint32((interval - spent) * 1000));
        }
    }

    // --- tear-down ---------------------------------------------------------------------------------
    // Scenes and caches go while the GL context still exists, so their textures are freed in it.
    director->purge();
    const int status = app->exitStatus();
    app.reset();
    engine::FNTConfigRemoveCache();
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::LabelTTF::setTextRenderer(nullptr);
    engine::EditBox::setKeyboardHandler(nullptr);
    engine::setMessageBoxHandler(nullptr);
    director->setRenderer(nullptr);
    renderer.reset();
    engine::AudioEngine::setInstance(nullptr);
    audio.close();
    slots::harness::setPurchaseOutcomeHandler(nullptr);
    vantorel::VnHostBridge::install(nullptr);
    surface.reset();
    SDL_Quit();
    if (status != 0) return status;
    return picturesWritten ? 0 : 1;
}
