#pragma once
// Untextured shapes drawn in the node's space: dots, thick segments and polygons (filled with an
// optional outline). Colours are 0-1 floats.

#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class DrawNode : public Node {
public:
    static DrawNode* create();

    void drawDot(const Point& position, float radius, const Color4F& color);
    // `radius` is half the line's width.
    void drawSegment(const Point& from, const Point& to, float radius, const Color4F& color);
    void drawPolygon(const std::vector<Point>& vertices, const Color4F& fill, float borderWidth,
                     const Color4F& border);
    void drawPolygon(const Point* vertices, unsigned count, const Color4F& fill, float borderWidth,
                     const Color4F& border) {
        drawPolygon(std::vector<Point>(vertices, vertices + count), fill, borderWidth, border);
    }
    void clear() { shapes_.clear(); }
    // The shapes in the node's own space.
    [[nodiscard]] const std::vector<PrimitiveCommand>& getShapes() const { return shapes_; }

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    [[nodiscard]] const BlendFunc& getBlendFunc() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    DrawNode() = default;
    std::vector<PrimitiveCommand> shapes_;
    BlendFunc blend_ = BlendFunc::straightAlpha();
};

}  // namespace engine
