#pragma once
// A renderer that batches every command exactly as the GL renderer does and draws nothing: what
// a frame costs on the CPU side (scene updates, the scene graph, batching) without a GPU.

#include <optional>

#include "engine/render/QuadBatcher.h"
#include "engine/render/Renderer.h"

namespace engine {

class BatchingRenderer : public Renderer {
public:
    void beginFrame() override { batcher.clear(); }
    void drawQuad(const QuadCommand& q) override { batcher.addQuad(q); }
    void drawTriangles(const TrianglesCommand& t) override { batcher.addTriangles(t); }
    void drawPrimitive(const PrimitiveCommand& p) override { batcher.addPrimitive(p); }

    QuadBatcher batcher;  // the last frame's batches and vertices

protected:
    void applyClip(const std::optional<Rect>& clip) override { batcher.setClip(clip); }
};

}  // namespace engine
