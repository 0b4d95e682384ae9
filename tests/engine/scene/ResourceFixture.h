#pragma once
// Tests of the readers: the fixtures folder as a resource root (with tests/fixtures/render as a
// search path), every cache emptied afterwards, and the log lines written meanwhile.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/WorldReset.h"
#include "engine/render/TextureCache.h"
#include "engine/run/Director.h"
#include "engine/scene/Armature.h"
#include "engine/scene/BMFont.h"
#include "engine/codec/ImageCodec.h"
#include "engine/scene/SpriteFrame.h"

namespace slots::test {

class ResourceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        roots_ = files->getResourceRoots();
        paths_ = files->getSearchPaths();
        files->setResourceRoots({SLOTS_FIXTURES_DIR});
        files->setSearchPaths({"render"});
        previousSink_ = engine::setLogSink([this](engine::LogLevel level, const std::string& line) {
            if (level >= engine::LogLevel::Warn) warnings.push_back(line);
        });
    }

    void TearDown() override {
        // Nodes made here schedule their updates; the reset purges the director (letting go of
        // them) and empties the skeleton, font, frame and texture caches.
        engine::resetWorld();
        engine::TextureCache::getInstance()->setDecoder(nullptr);
        engine::image::clearTextureKey();
        engine::image::setPvrImagesHavePremultipliedAlpha(false);
        engine::setLogSink(previousSink_);
        engine::FileUtils::getInstance()->setResourceRoots(roots_);
        engine::FileUtils::getInstance()->setSearchPaths(paths_);
    }

    // Loads a skeleton file for this test only.
    bool addArmatureFile(const std::string& file) {
        return engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(file);
    }

    [[nodiscard]] bool warned(const std::string& part) const {
        for (const std::string& w : warnings)
            if (w.find(part) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> warnings;

private:
    std::vector<std::string> roots_, paths_;
    engine::LogSink previousSink_;
};

}  // namespace slots::test
