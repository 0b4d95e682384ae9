#pragma once
// A backend that keeps what was drawn in the last frame, in order, so tests can ask what the
// player would see without a GPU: which frame or texture, where (world quad), in what colour
// and opacity, under which clip.

#include <optional>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

struct DrawRecord {
    enum class Kind { Quad, Triangles, Primitive, Clip };
    Kind kind = Kind::Quad;
    QuadCommand quad;              // Kind::Quad
    TrianglesCommand triangles;    // Kind::Triangles
    PrimitiveCommand primitive;    // Kind::Primitive
    std::optional<Rect> clip;      // the clip in force (Kind::Clip: the new clip)

    // Whether any of the drawing lies inside its clip (always true without a clip).
    [[nodiscard]] bool insideClip() const;
};

class RecordingRenderer : public Renderer {
public:
    // Starting a frame forgets the previous one.
    void beginFrame() override;
    void endFrame() override { ++framesDrawn_; }

    void drawQuad(const QuadCommand& quad) override;
    void drawTriangles(const TrianglesCommand& triangles) override;
    void drawPrimitive(const PrimitiveCommand& primitive) override;

    [[nodiscard]] const std::vector<DrawRecord>& records() const { return records_; }
    // The quads of the last frame, in draw order.
    [[nodiscard]] std::vector<QuadCommand> quads() const;
    // Quads drawn from the named sprite frame (or, when no frame has that name, texture).
    [[nodiscard]] std::vector<QuadCommand> quadsNamed(const std::string& name) const;
    // Whether the named frame or texture was drawn inside its clip at non-zero opacity.
    [[nodiscard]] bool isShown(const std::string& name) const;
    [[nodiscard]] std::vector<Rect> clipChanges() const;
    [[nodiscard]] unsigned framesDrawn() const { return framesDrawn_; }
    void clear() { records_.clear(); }

protected:
    void applyClip(const std::optional<Rect>& clip) override;

private:
    DrawRecord& append(DrawRecord::Kind kind);

    std::vector<DrawRecord> records_;
    unsigned framesDrawn_ = 0;
};

}  // namespace engine
