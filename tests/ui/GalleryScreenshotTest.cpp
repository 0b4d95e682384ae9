// The gallery through the GLES2 backend with the generated art: the touring gallery is stepped
// at 60 frames per second and each screenshot moment it marks is compared with its expected
// picture (tests/fixtures/ui/gallery/<moment>.png).

#include <gtest/gtest.h>

#include "engine/core/FileUtils.h"
#include "engine/render/ScreenshotRequests.h"
#include "engine/run/Director.h"
#include "tests/ui/GlScreenshotTest.h"
#include "ui/gallery/GalleryScene.h"

namespace {

class GalleryScreenshots : public slots::test::GlScreenshotTest {
protected:
    GalleryScreenshots() : GlScreenshotTest("ui/gallery") {}
};

TEST_F(GalleryScreenshots, EveryPanelDrawsAsExpected) {
    ASSERT_TRUE(engine::FileUtils::getInstance()->isFileExist("Common/Common.plist"))
        << "the generated art is missing from " << SLOTS_RESOURCE_DIR;
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(createGalleryTourScene());
    std::vector<std::string> seen;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        director->step(1.0f / 60);
        for (const std::string& moment : engine::takeScreenshotRequests()) {
            seen.push_back(moment);
            expectLikeExpected(moment, renderer_->readPixels());
        }
        context_.swapBuffers();
    }
    EXPECT_EQ(seen.size(), 5u);
    // Every file and frame the tour asked for was generated.
    expectNoMissingResources();
}

}  // namespace
