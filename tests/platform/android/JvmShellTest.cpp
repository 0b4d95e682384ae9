// The phone shell's natives inside a real JVM (JvmHarness.h): the test calls VnGameSurface's
// native methods as the shell's drawing thread would, on the game's shipped content and
// generated art, drawing through a recording renderer in place of the phone's GL surface. The
// launch's host calls go through the JNI host to the Java double.

#include <gtest/gtest.h>
#include <jni.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/FitResolution.h"
#include "app/SplashLayer.h"
#include "config/VnResolutionHelper.h"
#include "engine/core/Log.h"
#include "engine/core/ViewInfo.h"
#include "engine/run/KeypadDispatcher.h"
#include "engine/run/Transition.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "platform/android/PhoneShell.h"
#include "scenes/lobby/LobbyLayer.h"
#include "kit/DateUtil.h"
#include "tests/platform/android/JvmHarness.h"
#include "tests/platform/android/PhoneShellTest.h"

using namespace slots::test::jvm;
using slots::android::PhoneShell;
using slots::android::ShellTouch;

namespace slots::test {
namespace {

constexpr const char* kSurface = "com/vantorel/slot/slotmachines/VnGameSurface";
constexpr std::int64_t kNanosPerFrame = 16'666'667;

// Stands in for the phone's GL surface: draws into the fixture's recording renderer and notes
// what the shell asked of it.
class RecordingSurface : public slots::android::ShellSurface {
public:
    RecordingSurface(engine::RecordingRenderer& renderer, std::vector<std::string>& log)
        : renderer_(renderer), log_(log) {}
    bool open(int width, int height, std::string&) override {
        log_.push_back("open " + std::to_string(width) + "x" + std::to_string(height));
        return true;
    }
    void resize(int width, int height) override {
        log_.push_back("resize " + std::to_string(width) + "x" + std::to_string(height));
    }
    engine::Renderer* renderer() override { return &renderer_; }

private:
    engine::RecordingRenderer& renderer_;
    std::vector<std::string>& log_;
};

// Notes every touch it is given (it claims and swallows them all) and the back key.
class InputRecorder : public engine::TouchDelegate, public engine::KeypadDelegate {
public:
    bool ccTouchBegan(engine::Touch* t, engine::Event*) override {
        note("began", t);
        return true;
    }
    void ccTouchMoved(engine::Touch* t, engine::Event*) override { note("moved", t); }
    void ccTouchEnded(engine::Touch* t, engine::Event*) override { note("ended", t); }
    void ccTouchCancelled(engine::Touch* t, engine::Event*) override { note("cancelled", t); }
    void keyBackClicked() override { log.push_back("back"); }

    std::vector<std::string> log;

private:
    void note(const char* phase, engine::Touch* t) {
        char line[64];
        std::snprintf(line, sizeof line, "%s %d (%g, %g)", phase, t->getID(), t->getLocation().x, t->getLocation().y);
        log.push_back(line);
    }
};

// ---------------------------------------------------------------------------------------------
// VnGameSurface's natives, called through the VM as the shell's Java code calls them.

jmethodID surfaceMethod(jclass& cls, const char* name, const char* signature) {
    cls = findClass(kSurface);
    return staticMethod(cls, name, signature);
}

void callVoid(const char* name, const char* signature, std::vector<jvalue> args = {}) {
    LocalScope scope;
    jclass cls = nullptr;
    jmethodID id = surfaceMethod(cls, name, signature);
    args.push_back({});
    if (id) env()->CallStaticVoidMethodA(cls, id, args.data());
    failedInJava(name);
}

bool callBool(const char* name, const char* signature, std::vector<jvalue> args) {
    LocalScope scope;
    jclass cls = nullptr;
    jmethodID id = surfaceMethod(cls, name, signature);
    const bool answer = id && env()->CallStaticBooleanMethodA(cls, id, args.data()) == JNI_TRUE;
    return !failedInJava(name) && answer;
}

jvalue intValue(int i) {
    jvalue v{};
    v.i = i;
    return v;
}

jvalue objectValue(jobject o) {
    jvalue v{};
    v.l = o;
    return v;
}

bool setGameFolders(const std::vector<std::string>& resources, const std::optional<std::string>& writable) {
    LocalScope scope;
    jobjectArray folders = env()->NewObjectArray(jsize(resources.size()), findClass("java/lang/String"), nullptr);
    for (std::size_t i = 0; i < resources.size(); ++i)
        env()->SetObjectArrayElement(folders, jsize(i), javaString(ascii16(resources[i])));
    jstring folder = writable ? javaString(ascii16(*writable)) : nullptr;
    return callBool("setGameFolders", "([Ljava/lang/String;Ljava/lang/String;)Z", {objectValue(folders), objectValue(folder)});
}

bool surfaceCreated(int width, int height) {
    return callBool("surfaceCreated", "(II)Z", {intValue(width), intValue(height)});
}
void surfaceChanged(int width, int height) { callVoid("surfaceChanged", "(II)V", {intValue(width), intValue(height)}); }
void drawFrame(std::int64_t nanos) {
    jvalue v{};
    v.j = nanos;
    callVoid("drawFrame", "(J)V", {v});
}
void backKeyPressed() { callVoid("backKeyPressed", "()V"); }
void pause() { callVoid("pause", "()V"); }
void resume() { callVoid("resume", "()V"); }

// One of touchesBegan, touchesMoved, touchesEnded, touchesCancelled.
void sendTouches(const char* native, const std::vector<ShellTouch>& fingers) {
    LocalScope scope;
    const jsize n = jsize(fingers.size());
    jintArray ids = env()->NewIntArray(n);
    jfloatArray xs = env()->NewFloatArray(n), ys = env()->NewFloatArray(n);
    for (jsize i = 0; i < n; ++i) {
        const jint id = fingers[i].id;
        env()->SetIntArrayRegion(ids, i, 1, &id);
        env()->SetFloatArrayRegion(xs, i, 1, &fingers[i].x);
        env()->SetFloatArrayRegion(ys, i, 1, &fingers[i].y);
    }
    callVoid(native, "([I[F[F)V", {objectValue(ids), objectValue(xs), objectValue(ys)});
}

// ---------------------------------------------------------------------------------------------

class PhoneShellInJvm : public PhoneShellTest {
protected:
    void SetUp() override {
        PhoneShellTest::SetUp();
        // The model's test world brings a recording host; the game talks to the Java double.
        vantorel::VnHostBridge::install(JvmEnvironment::jniHost());
        checks_.begin();
        shell().setSurfaceFactory([this] { return std::make_unique<RecordingSurface>(renderer, surfaceLog); });
        previousSink_ = engine::setLogSink([this](engine::LogLevel, const std::string& line) {
            logLines.push_back(line);
            std::fprintf(stderr, "%s\n", line.c_str());
        });
    }
    void TearDown() override {
        engine::setLogSink(previousSink_);
        PhoneShellTest::TearDown();
        checks_.end();
    }

    // The shell's folders and a landscape phone's surface: the game is launched.
    void launch(int width = 1280, int height = 768) {
        ASSERT_TRUE(setGameFolders({SLOTS_RESOURCE_DIR, ModelTestEnv::shippedContent()}, env->dir().path()));
        ASSERT_TRUE(surfaceCreated(width, height));
    }
    // Frames `gap` nanoseconds apart, as the shell's frame clock would stamp them.
    void drawFrames(int count, std::int64_t gap = kNanosPerFrame) {
        for (int i = 0; i < count; ++i) drawFrame(clockNanos_ += gap);
    }
    // The running scene's layer, when it is one of these and no transition runs.
    template <class Layer>
    Layer* runningLayer() {
        engine::Scene* scene = director->getRunningScene();
        if (!scene || dynamic_cast<engine::TransitionScene*>(scene) || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<Layer*>(scene->getChildren().front());
    }
    bool logged(const std::string& text) const {
        return std::any_of(logLines.begin(), logLines.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }
    std::vector<std::string> hostCallNames() {
        std::vector<std::string> names;
        for (const JavaCall& call : recordedCalls()) names.push_back(call.name);
        return names;
    }

    std::vector<std::string> surfaceLog;
    std::vector<std::string> logLines;

private:
    JvmChecks checks_;
    engine::LogSink previousSink_;
    std::int64_t clockNanos_ = 5'000'000'000;  // a monotonic clock is anywhere; not at zero
};

TEST_F(PhoneShellInJvm, TheSurfaceLaunchesTheGameAndItsFramesRunTheSplashThenTheLobby) {
    launch();
    EXPECT_EQ(surfaceLog, std::vector<std::string>{"open 1280x768"});
    EXPECT_EQ(director->getRenderer(), &renderer);
    EXPECT_EQ(engine::ViewInfo::getInstance()->getFrameSize(), engine::Size(1280, 768));
    EXPECT_EQ(director->getWinSize(), resolution()->getDesignResolution());
    EXPECT_EQ(files()->getSearchPaths(),
              app::searchPathsForResolution(resolution()->getResolutionType(), resolution()->getSearchPatch()));
    EXPECT_EQ(director->getAnimationInterval(), 1.0 / 60);

    // The first frame steps one interval and draws the splash.
    drawFrames(1);
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 1.0f / 60);
    ASSERT_TRUE(runningLayer<app::SplashLayer>());
    EXPECT_EQ(renderer.framesDrawn(), 1u);
    const std::vector<engine::QuadCommand> quads = renderer.quads();
    EXPECT_TRUE(std::any_of(quads.begin(), quads.end(), [](const engine::QuadCommand& q) {
        return q.textureName.ends_with("Splash.jpg");
    })) << "the splash picture was not drawn";

    // Later frames step by the time between their stamps, never backwards nor by a whole stall.
    struct Step {
        const char* what;
        std::int64_t gap;  // ns
        float step;        // s
    } steps[] = {
        {"the next frame", 20'000'000, 0.02f},
        {"a clock that went back", -3'000'000, 0},
        {"after a stall", 4'000'000'000, float(PhoneShell::kLongestStep)},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        drawFrames(1, s.gap);
        EXPECT_FLOAT_EQ(director->getDeltaTime(), s.step);
    }

    // The splash's 0.1 s and 0.5 s fade later the lobby runs; the splash set the host's
    // services up through the JNI host.
    drawFrames(45);
    EXPECT_TRUE(runningLayer<LobbyLayer>());
    const std::vector<std::string> calls = hostCallNames();
    for (const char* name : {"initIAP", "initInterstitalAd", "requestLocalizedPrice"})
        EXPECT_NE(std::find(calls.begin(), calls.end(), name), calls.end()) << name;
    expectNoMissingResources();

    // A new GL context (the shell lost its own) gets a renderer; the game is not launched again.
    engine::Scene* lobby = director->getRunningScene();
    ASSERT_TRUE(surfaceCreated(1280, 768));
    EXPECT_EQ(director->getRunningScene(), lobby);
    EXPECT_EQ(surfaceLog, (std::vector<std::string>{"open 1280x768", "open 1280x768", "resize 1280x768"}));
}

TEST_F(PhoneShellInJvm, TouchesInSurfacePixelsAndTheBackKeyReachTheGame) {
    launch();
    drawFrames(1);
    // A surface of another shape: the design area is fitted into it again (show-all: scale 1.5,
    // 40 pixels of border left and right), so design (x, y) is pixel (40 + 1.5x, 1152 - 1.5y).
    surfaceChanged(2000, 1152);
    EXPECT_EQ(surfaceLog.back(), "resize 2000x1152");
    EXPECT_EQ(engine::ViewInfo::getInstance()->getFrameSize(), engine::Size(2000, 1152));
    ASSERT_EQ(director->getWinSize(), engine::Size(1280, 768));
    auto pixel = [](float x, float y, int id = 3) { return ShellTouch{id, 40 + 1.5f * x, 1152 - 1.5f * y}; };

    // A button on the running scene, 100 x 60 points around (200, 100).
    int fired = 0;
    engine::MenuItem* button = engine::MenuItem::create();
    button->setContentSize({100, 60});
    button->setPosition({200, 100});
    button->setCallback([&](engine::Ref*) { ++fired; });
    engine::Menu* menu = engine::Menu::createWithItem(button);
    menu->setPosition({0, 0});
    director->getRunningScene()->addChild(menu, 1000);
    drawFrames(1);
    for (const char* phase : {"touchesBegan", "touchesEnded"}) sendTouches(phase, {pixel(230, 120)});
    EXPECT_EQ(fired, 1) << "a tap on the button";
    for (const char* phase : {"touchesBegan", "touchesEnded"}) sendTouches(phase, {pixel(260, 100)});
    EXPECT_EQ(fired, 1) << "a tap beside it";

    // Every phase reaches the dispatcher with the finger's id and its design point; a second
    // finger is passed on too (the dispatcher follows the first one only).
    InputRecorder recorder;
    touches()->addTargetedDelegate(&recorder, -1000, true);
    sendTouches("touchesBegan", {pixel(10, 20, 7)});
    sendTouches("touchesMoved", {pixel(30, 40, 7), pixel(500, 500, 8)});
    sendTouches("touchesEnded", {pixel(50, 60, 7)});
    sendTouches("touchesBegan", {pixel(70, 80, 9)});
    sendTouches("touchesCancelled", {pixel(90, 100, 9)});
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"began 7 (10, 20)", "moved 7 (30, 40)", "ended 7 (50, 60)",
                                                      "began 9 (70, 80)", "cancelled 9 (90, 100)"}));
    touches()->removeDelegate(&recorder);

    engine::KeypadDispatcher* keys = director->getKeypadDispatcher();
    keys->addDelegate(&recorder);
    backKeyPressed();
    EXPECT_EQ(recorder.log.back(), "back");
    keys->removeDelegate(&recorder);
}

TEST_F(PhoneShellInJvm, PauseSavesAndForgetsTheServerTimeResumeAsksAgain) {
    launch();
    drawFrames(1);
    vantorel::DateUtil* clock = vantorel::DateUtil::sharedDateUtil();
    clock->setRequestServerTimeStatus(vantorel::RequestServerTimeStatusRequesting);
    user()->setCoinsCount(4321);

    pause();
    EXPECT_TRUE(shell().isPaused());
    EXPECT_FALSE(director->isAnimating());
    EXPECT_EQ(clock->getRequestServerTimeStatus(), vantorel::RequestServerTimeStatusNone);
    // Frames while in the background draw nothing.
    const unsigned drawn = renderer.framesDrawn();
    drawFrames(3);
    EXPECT_EQ(renderer.framesDrawn(), drawn);

    resume();
    EXPECT_FALSE(shell().isPaused());
    EXPECT_TRUE(director->isAnimating());
    EXPECT_EQ(clock->getRequestServerTimeStatus(), vantorel::RequestServerTimeStatusRequesting);
    // The time away is not a frame: the first one back steps one interval.
    drawFrames(1, 30'000'000'000);
    EXPECT_EQ(renderer.framesDrawn(), drawn + 1);
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 1.0f / 60);
    // A resume while running changes nothing.
    resume();
    EXPECT_TRUE(director->isAnimating());

    awaitServerTimeAnswer();
    // What the pause saved is what a restart finds.
    EXPECT_EQ(reloadProfile()->getCoinsCount(), 4321);
}

TEST_F(PhoneShellInJvm, CallsBeforeTheSurfaceOrOffTheDrawingThreadAreRefused) {
    InputRecorder recorder;
    touches()->addTargetedDelegate(&recorder, -1000, true);
    struct Early {
        const char* logs;  // the call's name as its refusal names it
        std::function<void()> call;
    } early[] = {
        {"surfaceChanged", [] { surfaceChanged(1280, 768); }},
        {"drawFrame", [] { drawFrame(1); }},
        {"touches", [] { sendTouches("touchesBegan", {{1, 10, 10}}); }},
        {"backKeyPressed", [] { backKeyPressed(); }},
        {"pause", [] { pause(); }},
        {"resume", [] { resume(); }},
    };
    for (const Early& c : early) {
        SCOPED_TRACE(c.logs);
        logLines.clear();
        c.call();
        EXPECT_TRUE(logged(std::string(c.logs) + " before the surface was created"));
    }
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_EQ(recorder.log, std::vector<std::string>{});
    EXPECT_TRUE(surfaceLog.empty());

    // Folders that do not exist, none at all, and a surface without pixels launch nothing.
    EXPECT_FALSE(setGameFolders({"/no/such/folder"}, env->dir().path()));
    EXPECT_FALSE(setGameFolders({}, env->dir().path()));
    EXPECT_FALSE(setGameFolders({SLOTS_RESOURCE_DIR}, std::nullopt));
    EXPECT_FALSE(surfaceCreated(0, 768));
    EXPECT_FALSE(shell().isLaunched());

    launch();
    // The folders are fixed once the game runs.
    EXPECT_FALSE(setGameFolders({SLOTS_RESOURCE_DIR}, env->dir().path()));
    EXPECT_EQ(files()->getResourceRoots(),
              (std::vector<std::string>{SLOTS_RESOURCE_DIR, ModelTestEnv::shippedContent()}));

    // The shell's UI thread calling straight in, without queueing the call to the drawing thread.
    logLines.clear();
    director->getKeypadDispatcher()->addDelegate(&recorder);
    std::thread uiThread([] {
        JNIEnv* threadEnv = nullptr;
        JavaVM* vm = JvmEnvironment::vm();
        if (vm->AttachCurrentThread(reinterpret_cast<void**>(&threadEnv), nullptr) != JNI_OK) return;
        jclass cls = threadEnv->FindClass(kSurface);
        if (cls) threadEnv->CallStaticVoidMethod(cls, threadEnv->GetStaticMethodID(cls, "backKeyPressed", "()V"));
        if (threadEnv->ExceptionCheck()) threadEnv->ExceptionClear();
        threadEnv->DeleteLocalRef(cls);
        vm->DetachCurrentThread();
    });
    uiThread.join();
    EXPECT_TRUE(logged("backKeyPressed called off the drawing thread"));
    EXPECT_EQ(recorder.log, std::vector<std::string>{});
    director->getKeypadDispatcher()->removeDelegate(&recorder);
    touches()->removeDelegate(&recorder);
}

}  // namespace
}  // namespace slots::test
