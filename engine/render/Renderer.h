#pragma once
// What the scene graph hands to a drawing backend, in draw order: textured quads, textured
// triangle lists (radial progress), untextured primitives (draw nodes), and scissor changes.
// Everything is in world design points (origin bottom-left, y up); a backend maps points to
// pixels with ViewInfo. Nothing here knows GL, so the recording backend and the GLES2 backend
// share the one interface.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/render/Color.h"

namespace engine {

enum class BlendFactor { Zero, One, SrcAlpha, OneMinusSrcAlpha, DstAlpha, OneMinusDstAlpha, SrcColor,
                         OneMinusSrcColor, DstColor, OneMinusDstColor };

struct BlendFunc {
    BlendFactor src = BlendFactor::One;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;
    bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }

    // Textures with premultiplied alpha (the atlas default).
    static constexpr BlendFunc premultiplied() { return {BlendFactor::One, BlendFactor::OneMinusSrcAlpha}; }
    // Straight alpha: colour layers, draw nodes, non-premultiplied images.
    static constexpr BlendFunc straightAlpha() { return {BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha}; }
    static constexpr BlendFunc additive() { return {BlendFactor::SrcAlpha, BlendFactor::One}; }
    // GL enum numbers as particle files store them (770 = GL_SRC_ALPHA ...); unknown gives One.
    static BlendFactor factorFromGL(int glEnum);
};

// Which shader program draws a command; the GL backend maps each to a program.
enum class ShaderKind { TextureColor, Color, TextureAlphaTest, Grayscale };

// One textured rectangle. Corners and texture coordinates are given per corner, in the order
// bottom-left, bottom-right, top-left, top-right of the untransformed quad, so flips, atlas
// rotation and node transforms are already applied.
struct QuadCommand {
    unsigned textureId = 0;       // 0: no texture (a colour layer)
    std::string textureName;      // the texture's cache key, empty without texture
    std::string frameName;        // sprite frame name when drawn from one, else empty
    Point corners[4];             // world design points
    Point uv[4];                  // normalised texture coordinates, origin top-left of the image
    Color3B color;                // displayed colour
    std::uint8_t opacity = 255;   // displayed opacity
    bool opacityModifiesColor = false;  // premultiply colour by opacity (premultiplied textures)
    BlendFunc blend = BlendFunc::premultiplied();
    ShaderKind shader = ShaderKind::TextureColor;

    // Axis-aligned bounds of the four corners.
    [[nodiscard]] Rect bounds() const;
};

struct TexturedVertex {
    Point position;  // world design points
    Point uv;
    Color4B color;   // final vertex colour (already premultiplied when the texture is)
};

// A list of textured triangles (three vertices each).
struct TrianglesCommand {
    unsigned textureId = 0;
    std::string textureName;
    std::string frameName;
    std::vector<TexturedVertex> vertices;
    BlendFunc blend = BlendFunc::premultiplied();
    ShaderKind shader = ShaderKind::TextureColor;
};

// Untextured shapes of a draw node.
struct PrimitiveCommand {
    enum class Kind { Dot, Segment, Polygon };
    Kind kind = Kind::Dot;
    std::vector<Point> points;   // dot: centre; segment: two ends; polygon: vertices (world)
    float radius = 0;            // dot radius, segment half-width (design points, world scale)
    Color4F fill;
    float borderWidth = 0;       // polygon outline width
    Color4F border;
    BlendFunc blend = BlendFunc::straightAlpha();
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // Frame bracket; the director calls both once per drawn frame.
    virtual void beginFrame() {}
    virtual void endFrame() {}

    virtual void drawQuad(const QuadCommand& quad) = 0;
    virtual void drawTriangles(const TrianglesCommand& triangles) = 0;
    virtual void drawPrimitive(const PrimitiveCommand& primitive) = 0;

    // Scissor clipping that nests: each push intersects with the clip in force. Returns false
    // when the intersection is empty (the caller may skip drawing; it still pops).
    bool pushClip(const Rect& worldRect);
    void popClip();
    // The clip in force, in world design points; empty when nothing clips.
    [[nodiscard]] std::optional<Rect> activeClip() const;
    [[nodiscard]] std::size_t clipDepth() const { return clips_.size(); }

protected:
    // Told whenever the effective scissor changes: a rectangle, or none (scissor test off).
    virtual void applyClip(const std::optional<Rect>& clip) = 0;

private:
    std::vector<Rect> clips_;  // effective (already intersected) rectangles
};

// The intersection of two rectangles; empty size when they do not overlap.
Rect intersectRects(const Rect& a, const Rect& b);
// Axis-aligned bounds of points, grown by `pad` on every side; empty for no points.
Rect boundsOfPoints(const Point* points, std::size_t count, float pad = 0);

// Draws nothing: the director's default until a host installs a backend.
class NullRenderer : public Renderer {
public:
    void drawQuad(const QuadCommand&) override {}
    void drawTriangles(const TrianglesCommand&) override {}
    void drawPrimitive(const PrimitiveCommand&) override {}

protected:
    void applyClip(const std::optional<Rect>&) override {}
};

}  // namespace engine
