#pragma once
// Screens drawn by the GLES2 backend on an offscreen EGL surface of Mesa's llvmpipe, with the
// generated art of this build in the 1280 x 768 landscape frame, and compared with expected
// pictures within a tolerance. The pictures drawn go to <build>/test-output/<folder>/ for people
// to look at; SLOTS_UPDATE_SCREENSHOTS=1 makes them the new expected pictures.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/RecordingAudioEngine.h"
#include "engine/render/EglOffscreen.h"
#include "engine/render/GLRenderer.h"
#include "ui/board/CCAlertBase.h"

namespace slots::test {

class GlScreenshotTest : public ::testing::Test {
protected:
    // A quarter of the 1280 x 768 landscape frame in each direction.
    static constexpr int kWidth = 320, kHeight = 192;

    // `expectedFolder` is the fixture folder of the expected pictures ("ui/gallery"), also the
    // folder under test-output the drawn ones go to.
    explicit GlScreenshotTest(std::string expectedFolder) : expectedFolder_(std::move(expectedFolder)) {}

    void SetUp() override;
    void TearDown() override;

    // Whether the picture is within tolerance of the expected one (written there on update).
    void expectLikeExpected(const std::string& moment, const engine::Image& picture);
    // Fails on every file and frame that was asked for and not generated since SetUp.
    static void expectNoMissingResources();
    // Shows `alert` over a plain layer of a new scene, waits until it is open (at most `maxWait`
    // seconds), runs `play`, steps `seconds` more and compares the picture with `name`.
    void expectAlertLooksRight(const std::string& name, engine::RefPtr<CCAlertBase> alert,
                               const std::function<void()>& play = {}, float seconds = 1.0f / 60,
                               float maxWait = 1.5f);

    engine::EglOffscreen context_;
    std::unique_ptr<engine::GLRenderer> renderer_;
    engine::RecordingAudioEngine audio_;

private:
    std::string expectedFolder_;
    std::vector<std::string> roots_, paths_;
};

}  // namespace slots::test
