#pragma once
// The shipped configuration as the game reads it: the content folder as the only resource root,
// no archive, editor mode off, a fresh store per test.

#include <gtest/gtest.h>

#include <string>

#include "BuildSettings.h"
#include "config/AppSetting.h"
#include "config/ConfigUtil.h"
#include "config/GameConfig.h"
#include "tests/config/ResourceRootsGuard.h"

namespace slots::test {

class ShippedContent : public ::testing::Test {
protected:
    void SetUp() override {
        AppSetting::setCurrentAppSetting(AppSetting::create());
        config_ = GameConfig::create();
        config_->decryptGameCfg();
    }
    void TearDown() override { AppSetting::setCurrentAppSetting(nullptr); }

    static std::string contentDir() { return buildsettings::kContentDir; }

    ResourceRootsGuard roots_{{contentDir()}};
    GameConfig* config_ = nullptr;
};

// Every dictionary of an array, failing the test for other elements.
inline std::vector<engine::Dictionary*> dictionariesOf(const engine::Array* array, const std::string& what) {
    std::vector<engine::Dictionary*> out;
    if (!array) {
        ADD_FAILURE() << what << ": no array";
        return out;
    }
    for (engine::Ref* r : *array) {
        if (auto* d = dynamic_cast<engine::Dictionary*>(r))
            out.push_back(d);
        else
            ADD_FAILURE() << what << ": an element that is not a dictionary";
    }
    return out;
}

}  // namespace slots::test
