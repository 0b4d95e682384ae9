#pragma once
// A screen of the game headless on the real director: the UI kit's test world (recording
// renderer and audio, touches through the real dispatcher, 60 frames per second) in the
// game's landscape frame, with the generated art and the shipped content as resources and a
// fresh player in a temporary writable folder; a stand-in game layer for screens that call it.

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "config/ShippedWorld.h"
#include "config/VnResolutionHelper.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/ResourceLog.h"
#include "engine/core/ViewInfo.h"
#include "engine/net/HttpClient.h"
#include "engine/codec/ImageCodec.h"
#include "engine/render/TextureDecoders.h"
#include "kit/DateUtil.h"
#include "tests/model/ModelTestEnv.h"
#include "tests/scenes/RecordingGameLayer.h"
#include "tests/ui/UiTestFixture.h"

namespace slots::test {

class ScreenTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The packed configuration and the art first, then the readable lists.
        env = std::make_unique<ModelTestEnv>(std::vector<std::string>{SLOTS_RESOURCE_DIR, ModelTestEnv::shippedContent()});
        // The game is laid out for a landscape phone: 1280 x 768 fits the 768x1280 type.
        engine::ViewInfo::getInstance()->setFrameSize({1280, 768});
        resolution()->fitResolution(engine::Size(1280, 768));
        const engine::Size design = resolution()->getDesignResolution();
        engine::ViewInfo::getInstance()->setDesignResolutionSize(design);
        laySearchPaths();
        // Sizes are all a headless screen needs of its pictures.
        engine::TextureCache::getInstance()->setDecoder(engine::image::headerDecoder());
        installShippedTextureKey();
        engine::ResourceLog::getInstance()->clear();
        ASSERT_TRUE(files()->isFileExist("GameLayer/GameLayer.plist"))
            << "no generated art in " << SLOTS_RESOURCE_DIR << " (build the dev preset: it draws the art)";
    }

    void TearDown() override {
        env.reset();
        engine::image::clearTextureKey();
        engine::TextureCache::getInstance()->setDecoder(nullptr);
        UiTest::TearDown();
    }

    // Every resource a screen asked for was found.
    static void expectNoMissingResources() {
        for (const engine::ResourceLog::Entry& entry : engine::ResourceLog::getInstance()->entries())
            ADD_FAILURE() << "missing resource: " << entry.name;
    }

    // Lets the time-server requests still out (the servers are absent in tests) come back, so
    // their request objects are gone before the test's world is; at most 2 s. The status leaves
    // "requesting" at the first answer, while the other server's request may still be out.
    static void awaitServerTimeAnswer() {
        vantorel::DateUtil* clock = vantorel::DateUtil::sharedDateUtil();
        engine::MainThreadQueue* queue = engine::MainThreadQueue::getInstance();
        for (int i = 0; i < 400; ++i) {
            queue->drain();
            if (clock->getRequestServerTimeStatus() != vantorel::RequestServerTimeStatusRequesting &&
                engine::HttpClient::getInstance()->pendingCount() == 0) {
                queue->drain();  // the last completion, queued as its worker finished
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    GameUser* user() { return env->user(); }
    Slots* chooseMachine(int index) { return env->chooseMachine(index); }
    // Saves nothing: drops everything and loads the save file again, as a restart after a crash.
    GameUser* reloadProfile() {
        GameUser* reloaded = env->reload();
        laySearchPaths();
        return reloaded;
    }
    // The resolution's drawn folder and its fallbacks, as the launch lays them.
    static void laySearchPaths() {
        files()->setSearchPaths(
            {resolution()->getSearchPatch(), "Sound", "Particle", "UI", "768x1280", "480x800", "EncryptConfig"});
    }

    // A scene holding the stand-in game layer (`gameLayer`), running and entered.
    engine::Scene* runGameScene() {
        engine::Scene* scene = engine::Scene::create();
        gameLayer = RecordingGameLayer::create();
        scene->addChild(gameLayer);
        director->runWithScene(scene);
        director->step(kFrame);
        return scene;
    }
    // Frames of 1/60 s for about `s` seconds.
    void seconds(float s) { frames(int(s * 60 + 0.5f)); }

    std::unique_ptr<ModelTestEnv> env;
    RecordingGameLayer* gameLayer = nullptr;  // under the running scene after runGameScene()
};

}  // namespace slots::test
