#pragma once
// A test of the UI kit on the real director (the engine's director fixture: a recording
// renderer, a 768 x 1280 design area, frames at 60 per second, touches through the real
// dispatcher) with recording audio, the fixture folder tests/fixtures/ui as a resource root,
// fresh sound switches, and every cache the kit fills emptied after each test.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/AppSetting.h"
#include "config/VnResolutionHelper.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/core/FileUtils.h"
#include "engine/core/WorldReset.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/BMFont.h"
#include "engine/scene/SpriteFrame.h"
#include "tests/engine/run/DirectorFixture.h"
#include "ui/effect/CCParticleUtil.h"
#include "ui/sound/GameSound.h"

namespace slots::test {

class UiTest : public DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        engine::AudioEngine::setInstance(&audio);
        setting = AppSetting::create();
        AppSetting::setCurrentAppSetting(setting);
        GameSound::sharedGameSound()->stopBackground();
        audio.reset();
        files()->addResourceRoot(std::string(SLOTS_FIXTURES_DIR) + "/ui");
        resolutionType_ = resolution()->getResolutionType();
    }

    void TearDown() override {
        DirectorFixture::TearDown();
        engine::AudioEngine::setInstance(nullptr);
        AppSetting::setCurrentAppSetting(nullptr);
        resolution()->fitResolution(resolutionType_);
        engine::resetWorld();  // the kit's shared instances and every cache it filled
        files()->setResourceRoots(roots_);
        files()->setSearchPaths(searchPaths_);
    }

    static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }
    static vantorel::VnResolutionHelper* resolution() { return vantorel::VnResolutionHelper::sharedResolutionHelper(); }

    void loadAtlas(const std::string& plist) {
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist)) << plist;
    }

    void down(const engine::Point& p) { touches()->touchBegan(1, p); }
    void move(const engine::Point& p) { touches()->touchMoved(1, p); }
    void up(const engine::Point& p) { touches()->touchEnded(1, p); }
    // A drag of `steps` moves of `step` points, one per frame, then the finger lifts.
    void drag(engine::Point from, const engine::Point& step, int steps) {
        down(from);
        for (int i = 0; i < steps; ++i) {
            frames(1);
            from = from + step;
            move(from);
        }
        up(from);
    }

    std::vector<std::string> effects() const { return audio.effectsPlayed(); }

    engine::RecordingAudioEngine audio;
    engine::RefPtr<AppSetting> setting;

private:
    std::vector<std::string> roots_ = files()->getResourceRoots();
    std::vector<std::string> searchPaths_ = files()->getSearchPaths();
    vantorel::VnResolutionType resolutionType_ = 0;
};

}  // namespace slots::test
