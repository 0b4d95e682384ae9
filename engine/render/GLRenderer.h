#pragma once
// The OpenGL ES 2 backend: draws the scene graph's commands through the quad batcher (one draw
// call per batch of equal texture, blend mode, shader and scissor) and owns the GPU side of
// textures. It needs a current GLES2 context for its whole life (the desktop program's window, or
// an offscreen EGL surface in tests); it knows nothing about windows.
//
// Coordinates: the design area (ViewInfo's design size, in points) is mapped onto the show-all
// viewport; the frame outside it stays black. The framebuffer may be larger or smaller than the
// frame the game believes in (a scaled-down window emulating a big device); everything is scaled
// by drawable / frame.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/render/OpaqueSpans.h"
#include "engine/render/QuadBatcher.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine {

// What the last frame cost, for benchmarks and the frame-statistics overlay.
struct FrameStats {
    unsigned drawCalls = 0;
    std::size_t vertices = 0;
    std::size_t batches = 0;
    unsigned opaqueDraws = 0;  // draw calls made without blending
};

class GLRenderer : public Renderer, public TextureBackend {
public:
    GLRenderer();
    ~GLRenderer() override;
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    // Compiles the shaders and makes the buffers in the current context; false (with a log line)
    // when the context cannot run them. Installs this renderer as the texture backend.
    bool init();
    [[nodiscard]] bool isReady() const { return ready_; }

    // The framebuffer's size in pixels (a window's drawable size).
    void setDrawableSize(int width, int height);
    [[nodiscard]] int drawableWidth() const { return drawableWidth_; }
    [[nodiscard]] int drawableHeight() const { return drawableHeight_; }
    // The colour outside and beneath everything (0-1).
    void setClearColor(const Color4F& color) { clearColor_ = color; }

    void beginFrame() override;
    void endFrame() override;
    void drawQuad(const QuadCommand& quad) override;
    void drawTriangles(const TrianglesCommand& triangles) override;
    void drawPrimitive(const PrimitiveCommand& primitive) override;

    [[nodiscard]] const FrameStats& lastFrameStats() const { return stats_; }
    // Waits until the GPU has done everything asked of it (benchmarks time whole frames so).
    void finish() const;

    // The framebuffer's pixels as an opaque image (rows top to bottom), read after the last
    // frame was drawn and before the buffers are swapped.
    [[nodiscard]] Image readPixels() const;

    // TextureBackend: uploads the CPU image (then drops the CPU pixels to save memory) and frees
    // the GPU copy when the texture dies.
    void upload(Texture2D& texture) override;
    void destroy(Texture2D& texture) override;
    [[nodiscard]] std::size_t textureCount() const { return glTextures_.size(); }
    // Whether textures keep their CPU pixels after upload (off by default; tools that read
    // pixels back switch it on).
    void setKeepImagePixels(bool keep) { keepPixels_ = keep; }

protected:
    void applyClip(const std::optional<Rect>& clip) override;

private:
    struct Program {
        unsigned id = 0;
        int scaleLocation = -1;
        int offsetLocation = -1;
        int samplerLocation = -1;
    };
    bool buildProgram(ShaderKind kind, const char* fragmentBody);
    void flush();
    void applyScissor(const std::optional<Rect>& clip);
    void computeViewport();
    // Every quad of the batch shows only opaque texels of its texture (with the texel beyond each
    // edge that bilinear filtering reads).
    bool showsOnlyOpaqueTexels(const DrawBatch& batch);

    bool ready_ = false;
    Program programs_[4];
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    std::unordered_map<unsigned, unsigned> glTextures_;  // Texture2D id -> GL texture name
    std::unordered_set<unsigned> opaqueTextures_;       // ids of textures without any transparency
    // Textures with both: where they are opaque, and what was asked of it (texel rectangle ->
    // answer; sprite frames ask the same few rectangles every frame).
    struct PartlyOpaque {
        OpaqueSpans spans;
        std::unordered_map<std::uint64_t, bool> answers;
    };
    std::unordered_map<unsigned, PartlyOpaque> partlyOpaque_;
    QuadBatcher batcher_;
    FrameStats stats_;
    bool keepPixels_ = false;

    int drawableWidth_ = 0, drawableHeight_ = 0;  // pixels
    // The design area inside the framebuffer, in framebuffer pixels (origin bottom-left).
    float viewportX_ = 0, viewportY_ = 0, viewportW_ = 0, viewportH_ = 0;
    float pixelsPerPoint_ = 1;
    Color4F clearColor_{0, 0, 0, 1};
};

}  // namespace engine
