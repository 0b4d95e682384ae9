// vantorel-slots in the browser: the page's canvas is the phone's drawing surface (WebGL 1), the
// mouse and a finger are the touch, Escape, Backspace and the browser's back gesture are the
// back key, and the page being hidden is the app going to the background. The frame loop is
// the browser's (requestAnimationFrame through emscripten_set_main_loop); nothing here blocks
// and nothing starts a thread.
//
// Reads top to bottom: set-up (which waits for the saved folder), the frame, the page's hooks.

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "app/Application.h"
#include "app/GameApplication.h"
#include "app/Launch.h"
#include "app/harness/HarnessBilling.h"
#include "app/harness/HarnessRegistry.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/ResourceLog.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/ScreenshotRequests.h"
#include "engine/render/TextureCache.h"
#include "engine/run/Director.h"
#include "engine/run/KeypadDispatcher.h"
#include "engine/run/TouchDispatcher.h"
#include "engine/core/ViewInfo.h"
#include "engine/render/TextureDecoders.h"
#include "kit/VnHostBridge.h"
#include "model/data/DataSource.h"
#include "platform/host/SimulatedHost.h"
#include "platform/web/WebAudioEngine.h"
#include "platform/web/WebInput.h"
#include "platform/web/WebPage.h"
#include "platform/web/WebStorage.h"
#include "platform/web/WebText.h"

using namespace slots::web;

namespace {

constexpr const char* kCanvas = "#canvas";
// The page ships one resolution set (the data file holds only its art): 480 x 800. The game is
// landscape, so its frame is 800 x 480, which fits that set exactly; harness entries get the
// same set in their own orientation, so their pictures fit too.
constexpr float kPageLongSide = 800;
constexpr float kPageShortSide = 480;
// Where the packed files sit in the page's file system.
constexpr const char* kResourceRoot = "/res";
constexpr const char* kContentRoot = "/content";
// Harness sessions write here, in memory: a fresh folder each load, never the player's saves.
constexpr const char* kHarnessFolder = "/harness-data/";

struct Page {
    std::unique_ptr<slots::app::Application> app;
    std::unique_ptr<engine::GLRenderer> renderer;
    std::unique_ptr<WebAudioEngine> audio;
    std::unique_ptr<slots::host::SimulatedHost> host;
    engine::Size surface{kPageLongSide, kPageShortSide};  // the canvas's drawing buffer and the game's frame, pixels
    bool fixedSteps = false;  // scripted sessions step 1/60 s so they repeat frame for frame
    int stepsPerFrame = 1;    // of a scripted session: fixed steps per browser frame (?steps-per-frame=N)
    unsigned frame = 0;
    double lastStep = 0;          // ms, emscripten_get_now
    std::size_t missingSeen = 0;  // resource-log entries already reported
};

Page& page() {
    static Page p;
    return p;
}

// Web's console for the engine's log: errors as errors (the browser test fails on them), the
// rest as plain lines.
void logToConsole(engine::LogLevel level, const std::string& line) {
    if (level == engine::LogLevel::Error) emscripten_log(EM_LOG_ERROR, "%s", line.c_str());
    else if (level == engine::LogLevel::Warn) emscripten_log(EM_LOG_WARN, "%s", line.c_str());
    else emscripten_log(EM_LOG_CONSOLE, "%s", line.c_str());
}

bool pageLanguageIsTraditionalChinese() {
    const int yes = EM_ASM_INT({
        const language = (navigator.language || "").toLowerCase();
        return language.startsWith("zh-tw") || language.startsWith("zh-hk") || language.includes("hant") ? 1 : 0;
    });
    return yes != 0;
}

// What the page's query asks for: without a scene or script, the game itself (splash, lobby,
// machines) on the player's saves kept in the browser ("?test-screen" puts the designers' test
// screen first); otherwise a harness scene or script, as the desktop's --scene and --script.
struct PageRun {
    std::unique_ptr<slots::app::Application> app;
    bool harness = false;
    bool ownSaves = true;  // the player's folder in the browser's storage, else a fresh one in memory
    bool scripted = false;
    int stepsPerFrame = 1;
};

PageRun choosePageRun(const PageQuery& query, engine::Size& frame, std::string& error) {
    std::map<std::string, std::string> options;
    std::istringstream lines(query.options);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t eq = line.find('=');
        if (!line.empty()) options["--" + line.substr(0, eq)] = eq == std::string::npos ? "" : line.substr(eq + 1);
    }
    PageRun run;
    // The page's own option: a scripted session played faster than the browser draws (the
    // browser test's tour), 1 to 8 steps of 1/60 s per frame.
    if (auto it = options.find("--steps-per-frame"); it != options.end()) {
        const int n = std::atoi(it->second.c_str());
        if (n < 1 || n > 8 || std::to_string(n) != it->second) {
            error = "steps-per-frame takes a whole number from 1 to 8, not '" + it->second + "'";
            return run;
        }
        run.stepsPerFrame = n;
        options.erase(it);
    }
    if (query.scene.empty() && query.script.empty()) {
        const bool testScreen = options.erase("--test-screen") != 0;
        if (!options.empty()) {
            error = options.begin()->first.substr(2) + " is not an option of the game (it takes test-screen; a harness "
                                                       "scene takes its own with ?scene=NAME)";
            return run;
        }
        frame = {kPageLongSide, kPageShortSide};
        run.app = std::make_unique<slots::app::GameApplication>(testScreen);
        return run;
    }
    auto choice = slots::harness::chooseHarness(query.scene, query.script, options, error);
    if (!choice) return run;
    const slots::harness::HarnessEntry& entry = *choice->entry;
    const bool portrait = entry.frameWidth > 0 && entry.frameHeight > entry.frameWidth;
    frame = portrait ? engine::Size{kPageShortSide, kPageLongSide} : engine::Size{kPageLongSide, kPageShortSide};
    run.harness = true;
    run.scripted = !query.script.empty();
    run.ownSaves = entry.ownProfile && !run.scripted;
    run.app = entry.factory(choice->context, error);
    return run;
}

// --- the frame -------------------------------------------------------------------------------------

void reportNewMissingResources() {
    const auto entries = engine::ResourceLog::getInstance()->entries();
    for (std::size_t i = page().missingSeen; i < entries.size(); ++i)
        reportMissingResource(entries[i].kind == engine::ResourceLog::Kind::File ? "file" : "sprite frame",
                              entries[i].name);
    page().missingSeen = entries.size();
}

void runFrame() {
    Page& p = page();
    engine::Director* director = engine::Director::getInstance();
    const double now = emscripten_get_now();
    if (!director->isAnimating()) {  // in the background: nothing to draw
        p.lastStep = now;
        return;
    }
    const double interval = director->getAnimationInterval();
    const double elapsed = (now - p.lastStep) / 1000.0;
    // A scripted session may take several fixed steps per browser frame; all but the last are
    // visited without drawing (the director's stand-in renderer drops the commands), so the
    // session plays exactly as it would one step a frame, only sooner.
    const int steps = p.fixedSteps ? p.stepsPerFrame : 1;
    for (int i = 0; i < steps && !p.app->scriptFinished(); ++i) {
        const bool drawn = i == steps - 1;
        if (!drawn) director->setRenderer(nullptr);
        p.app->beforeFrame(p.frame);
        director->step(float(p.fixedSteps ? interval : std::clamp(elapsed, 0.0, 0.25)));
        if (!drawn) director->setRenderer(p.renderer.get());
        ++p.frame;
        for (const std::string& moment : engine::takeScreenshotRequests()) {
            p.app->momentMarked(moment);
            reportMoment(moment);
        }
        reportNewMissingResources();
    }
    p.lastStep = now;
    const double stepped = emscripten_get_now();
    double drawing = -1;
    if (pageTimesDrawing()) {
        // Reading a pixel back waits until the browser has carried out the frame's GL calls
        // (WebGL's finish does not wait in Chromium).
        unsigned char pixel[4];
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        drawing = emscripten_get_now() - stepped;
    }
    const engine::FrameStats& sent = p.renderer->lastFrameStats();
    reportFrame(stepped - now, drawing, sent.drawCalls, unsigned(sent.vertices / 4));
    // A scripted session that has played out ends the program as on the desktop: the loop stops,
    // the scenes go (the last frame stays on the canvas), then the session's own checks give the
    // exit status.
    if (p.app->scriptFinished()) {
        emscripten_cancel_main_loop();
        director->purge();
        reportScriptFinished(p.app->exitStatus());
    }
}

// --- set-up, once the saved folder is read in ---------------------------------------------------------

void start() {
    Page& p = page();
    emscripten_set_canvas_element_size(kCanvas, int(p.surface.width), int(p.surface.height));
    slots::app::launchEngine(p.surface);
    p.renderer->setDrawableSize(int(p.surface.width), int(p.surface.height));

    engine::Director* director = engine::Director::getInstance();
    listenToPage(kCanvas, PageEvents{
        .touch =
            [director](int phase, float x, float y) {
                const engine::Point point = engine::ViewInfo::getInstance()->frameToDesign({x, y});
                engine::TouchDispatcher* touches = director->getTouchDispatcher();
                if (phase == 0) {
                    touches->touchBegan(1, point);
                    reportTouch();
                }
                else if (phase == 1) touches->touchMoved(1, point);
                else if (phase == 2) touches->touchEnded(1, point);
                else touches->touchCancelled(1, point);
            },
        .back = [director] { director->getKeypadDispatcher()->dispatchBackClicked(); },
        .visibility =
            [](bool hidden) {
                if (hidden) {
                    page().app->applicationDidEnterBackground();
                    syncWritableFolder();
                } else {
                    page().app->applicationWillEnterForeground();
                }
            },
    });

    if (!p.app->applicationDidFinishLaunching()) {
        showPageProblem("vantorel-slots: the game did not start");
        return;
    }
    const engine::Size design = director->getWinSize();
    std::printf("vantorel-slots: WebGL, frame %gx%g, design %gx%g\n", p.surface.width, p.surface.height, design.width,
                design.height);
    p.lastStep = emscripten_get_now();
    emscripten_set_main_loop(runFrame, 0, false);  // the browser's own frame rate (60 Hz here)
}

}  // namespace

extern "C" {
// Saves the player's data now and writes the folder back to the browser's storage (the page's
// console and the browser test use it; the game saves at its own points).
EMSCRIPTEN_KEEPALIVE void slots_page_save_game() {
    DataSource::sharedDataSource()->save();
    syncWritableFolder();
}
}

int main() {
    engine::setLogSink(logToConsole);

    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoots({kResourceRoot, kContentRoot});
    Page& p = page();
    std::string error;
    PageRun run = choosePageRun(readPageQuery(), p.surface, error);
    if (!run.app) {
        showPageProblem("vantorel-slots: " + (error.empty() ? std::string("nothing to run") : error));
        return 1;
    }
    p.app = std::move(run.app);
    p.fixedSteps = run.scripted;
    p.stepsPerFrame = run.stepsPerFrame;
    if (!run.ownSaves) engine::FileUtils::createDirectory(kHarnessFolder);
    files->setWritablePath(run.ownSaves ? kWritableFolder : kHarnessFolder);

    // WebGL 1 on the page's canvas; its pixels stay readable after a frame (the browser test
    // reads them).
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 1;
    attributes.alpha = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.depth = EM_FALSE;  // 2-D: the engine draws in order and clips with the scissor
    attributes.stencil = EM_FALSE;
    attributes.preserveDrawingBuffer = EM_TRUE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        showPageProblem("vantorel-slots: this browser cannot draw WebGL");
        return 1;
    }
    p.renderer = std::make_unique<engine::GLRenderer>();
    if (!p.renderer->init()) {
        showPageProblem("vantorel-slots: the browser's WebGL cannot run our shaders");
        return 1;
    }
    engine::Director::getInstance()->setRenderer(p.renderer.get());
    engine::image::installFullDecoder();
    engine::TextureCache::getInstance()->setLoadsOnWorkerThread(false);
    installCanvasTextRenderer();

    p.audio = std::make_unique<WebAudioEngine>();
    engine::AudioEngine::setInstance(p.audio.get());

    slots::host::SimulatedHostOptions hostOptions;
    hostOptions.platform = "web";
    hostOptions.traditionalChinese = pageLanguageIsTraditionalChinese;
    hostOptions.wroteFiles = syncWritableFolder;
    p.host = std::make_unique<slots::host::SimulatedHost>(hostOptions);
    vantorel::VnHostBridge::install(p.host.get());
    // Harness scripts that want a purchase to fail or be cancelled ask the billing simulator.
    slots::harness::setPurchaseOutcomeHandler([](slots::harness::HarnessPurchaseOutcome outcome) {
        using slots::harness::HarnessPurchaseOutcome;
        using slots::host::PurchaseOutcome;
        page().host->setNextPurchaseOutcome(outcome == HarnessPurchaseOutcome::Fail     ? PurchaseOutcome::Fail
                                            : outcome == HarnessPurchaseOutcome::Cancel ? PurchaseOutcome::Cancel
                                                                                        : PurchaseOutcome::Complete);
        return true;
    });

    // The game may read its saves only once the browser has handed the folder back; a harness
    // session's folder is in memory and fresh.
    if (run.ownSaves) loadWritableFolder(start);
    else start();
    return 0;
}
