// The phone's drawing: the GLES2 renderer in the surface's context. Pictures are decoded whole
// (the GPU takes their pixels) and system-font labels are rasterised, as in the desktop window.

#include "engine/render/GLRenderer.h"
#include "engine/render/TextureDecoders.h"
#include "engine/scene/SystemFont.h"
#include "platform/android/PhoneShell.h"

namespace slots::android {

namespace {

class GlShellSurface : public ShellSurface {
public:
    bool open(int width, int height, std::string& error) override {
        if (!renderer_.init()) {
            error = "the GL context cannot run our shaders";
            return false;
        }
        renderer_.setDrawableSize(width, height);
        engine::image::installFullDecoder();
        // Without a font face the labels stay measured only; the game still runs.
        engine::installSystemFontRenderer();
        return true;
    }
    void resize(int width, int height) override { renderer_.setDrawableSize(width, height); }
    engine::Renderer* renderer() override { return &renderer_; }

private:
    engine::GLRenderer renderer_;
};

}  // namespace

std::unique_ptr<ShellSurface> makeGlSurface() { return std::make_unique<GlShellSurface>(); }

}  // namespace slots::android
