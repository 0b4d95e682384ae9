#pragma once
// The GLES2 backend on an offscreen EGL surface for screen tests that compare pictures: a
// quarter of the 1280 x 768 landscape frame each way, the full image decoders and the system
// font, attached to the test's director in place of its recording renderer.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/TextureDecoders.h"
#include "engine/render/EglOffscreen.h"
#include "engine/render/GLRenderer.h"
#include "engine/run/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/SystemFont.h"

namespace slots::test {

class GlScreen {
public:
    static constexpr int kWidth = 320, kHeight = 192;

    // Before the screen fixture's own set-up: the surface and the renderer.
    void create() {
        std::string error;
        ASSERT_TRUE(context_.create(kWidth, kHeight, error)) << error;
        gl_ = std::make_unique<engine::GLRenderer>();
        ASSERT_TRUE(gl_->init());
        gl_->setDrawableSize(kWidth, kHeight);
    }
    // After it: pictures decoded whole, text drawn, frames drawn by GL.
    void attach(engine::Director* director) {
        engine::image::installFullDecoder();
        engine::installSystemFontRenderer();
        director->setRenderer(gl_.get());
    }
    // Before the fixture's tear-down: the scenes go while GL is still there.
    void detach(engine::Director* director, engine::Renderer* recording) {
        director->purge();
        director->setRenderer(recording);
        engine::LabelTTF::setTextRenderer(nullptr);
    }
    // After it.
    void release() { gl_.reset(); }

    [[nodiscard]] engine::Image readPixels() { return gl_->readPixels(); }

private:
    engine::EglOffscreen context_;
    std::unique_ptr<engine::GLRenderer> gl_;
};

}  // namespace slots::test
