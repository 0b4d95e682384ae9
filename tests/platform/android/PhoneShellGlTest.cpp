// The phone shell with its own GLES2 surface: an offscreen EGL context stands in for the
// surface's, and the launch draws real pixels through the shell's renderer.

#include <gtest/gtest.h>

#include <string>

#include "engine/render/EglOffscreen.h"
#include "engine/render/GLRenderer.h"
#include "engine/scene/Label.h"
#include "tests/platform/android/PhoneShellTest.h"

namespace slots::test {
namespace {

class PhoneShellOnGl : public PhoneShellTest {
protected:
    void TearDown() override {
        PhoneShellTest::TearDown();
        engine::LabelTTF::setTextRenderer(nullptr);
    }
    engine::EglOffscreen context;  // outlives TearDown, which drops the renderer made in it
};

TEST_F(PhoneShellOnGl, TheLaunchDrawsTheSplashIntoTheSurface) {
    constexpr int kWidth = 320, kHeight = 192;  // a quarter of the landscape phone each way
    std::string error;
    ASSERT_TRUE(context.create(kWidth, kHeight, error)) << error;
    ASSERT_TRUE(shell().surfaceCreated(kWidth, kHeight));
    auto* gl = dynamic_cast<engine::GLRenderer*>(director->getRenderer());
    ASSERT_NE(gl, nullptr) << "the shell draws through its own GL renderer";
    EXPECT_EQ(gl->drawableWidth(), kWidth);

    shell().drawFrame(1'000'000'000);
    const engine::Image picture = gl->readPixels();
    ASSERT_EQ(picture.width, kWidth);
    ASSERT_EQ(picture.height, kHeight);
    // The splash picture fills the screen: its middle is not the black of an empty frame.
    const std::size_t middle = (std::size_t(kHeight / 2) * kWidth + kWidth / 2) * 4;
    const int brightness = picture.rgba[middle] + picture.rgba[middle + 1] + picture.rgba[middle + 2];
    EXPECT_GT(brightness, 30) << "the middle of the frame is black";
    EXPECT_GT(gl->lastFrameStats().drawCalls, 0u);

    shell().surfaceChanged(kWidth / 2, kHeight / 2);
    EXPECT_EQ(gl->drawableWidth(), kWidth / 2);
    expectNoMissingResources();
}

}  // namespace
}  // namespace slots::test
