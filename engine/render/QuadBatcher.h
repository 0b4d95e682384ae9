#pragma once
// Turns the scene graph's draw commands into as few draw calls as the state allows. Consecutive
// commands that share texture, blend mode, shader and scissor land in one batch of indexed
// triangles; any change of those starts a new batch. Draw order is never changed, so a batch
// boundary appears wherever two differently textured things interleave.
//
// Pure CPU work: the GL backend uploads each batch's vertices and issues one draw call per batch,
// and tests look at the batches without a GPU.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// One vertex as the GL backend uploads it: 20 bytes.
struct BatchVertex {
    float x, y;          // world design points
    float u, v;          // normalised texture coordinates, origin top-left of the image
    std::uint8_t r, g, b, a;  // final colour (premultiplied when the blend expects it)
};

struct DrawBatch {
    unsigned textureId = 0;  // 0: untextured
    BlendFunc blend;
    ShaderKind shader = ShaderKind::TextureColor;
    std::optional<Rect> clip;  // scissor in world design points, none: whole view
    // Every vertex fully opaque under a source-over blend: with an opaque texture (or none) the
    // backend may draw it without blending, which is much cheaper on software rasterisers.
    bool opaque = false;
    // Only quads, four vertices each in order (a triangle list clears it): the backend may then
    // look at each quad's texels.
    bool quadsOnly = true;
    std::size_t firstVertex = 0;  // the batch's indices count from this vertex
    std::size_t vertexCount = 0;
    std::size_t firstIndex = 0;
    std::size_t indexCount = 0;
};

class QuadBatcher {
public:
    // A batch never holds more vertices than a 16-bit index can reach (GLES2 guarantees no more).
    static constexpr std::size_t kMaxVertices = 65536;

    void clear();
    // The scissor for everything added from now on.
    void setClip(const std::optional<Rect>& clip) { clip_ = clip; }

    void addQuad(const QuadCommand& quad);
    void addTriangles(const TrianglesCommand& triangles);
    // Dots become discs, segments thick lines with round caps, polygons filled fans with an
    // outline of segments (polygons are taken as convex, as the game draws them).
    void addPrimitive(const PrimitiveCommand& primitive);

    [[nodiscard]] const std::vector<BatchVertex>& vertices() const { return vertices_; }
    [[nodiscard]] const std::vector<std::uint16_t>& indices() const { return indices_; }
    [[nodiscard]] const std::vector<DrawBatch>& batches() const { return batches_; }
    [[nodiscard]] bool empty() const { return batches_.empty(); }

    // The colour a quad's vertices get: premultiplied by opacity when the quad says so.
    static BatchVertex colored(const Point& position, const Point& uv, const QuadCommand& quad);

private:
    // The batch to append `vertexCount` vertices to, starting a new one when the state differs
    // or 16-bit indices would not reach. Returns the index of its first new vertex within it.
    std::uint16_t reserve(unsigned textureId, const BlendFunc& blend, ShaderKind shader, std::size_t vertexCount);
    void addFan(const std::vector<Point>& outline, const Point& centre, const Color4B& color, const BlendFunc& blend);
    void addSegment(const Point& a, const Point& b, float radius, const Color4B& color, const BlendFunc& blend);

    std::vector<BatchVertex> vertices_;
    std::vector<std::uint16_t> indices_;
    std::vector<DrawBatch> batches_;
    std::optional<Rect> clip_;
};

}  // namespace engine
