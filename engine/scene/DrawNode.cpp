/*
 * Records shapes as primitive commands in the node's own space and replays them to the renderer on
 * each draw. The list keeps growing until clear() empties it.
 */
#include "engine/scene/DrawNode.h"

#include <cmath>

namespace engine {

DrawNode* DrawNode::create() { return autoreleased(new DrawNode()); }

void DrawNode::drawDot(const Point& position, float radius, const Color4F& color) {
    PrimitiveCommand c;
    c.kind = PrimitiveCommand::Kind::Dot;
    c.points = {position};
    c.radius = radius;
    c.fill = color;
    shapes_.push_back(std::move(c));
}

void DrawNode::drawSegment(const Point& from, const Point& to, float radius, const Color4F& color) {
    PrimitiveCommand c;
    c.kind = PrimitiveCommand::Kind::Segment;
    c.points = {from, to};
    c.radius = radius;
    c.fill = color;
    shapes_.push_back(std::move(c));
}

void DrawNode::drawPolygon(const std::vector<Point>& vertices, const Color4F& fill, float borderWidth,
                           const Color4F& border) {
    // Fewer than three vertices enclose no area, so nothing is recorded.
    if (vertices.size() < 3) return;
    PrimitiveCommand c;
    c.kind = PrimitiveCommand::Kind::Polygon;
    c.points = vertices;
    c.fill = fill;
    c.borderWidth = borderWidth;
    c.border = border;
    shapes_.push_back(std::move(c));
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& world) {
    // Widths follow the node's scale (the square root of the area factor).
    const float scale = std::sqrt(std::fabs(world.a * world.d - world.b * world.c));
    for (const PrimitiveCommand& shape : shapes_) {
        // Works on a copy, so the stored shape stays in node space and transforms do not pile up
        // from frame to frame. A world scale of 2 by 8 gives the factor 4, and a radius of 3
        // becomes 12.
        PrimitiveCommand c = shape;
        for (Point& p : c.points) p = world.apply(p);
        c.radius *= scale;
        c.borderWidth *= scale;
        // The blend is taken at draw time, so setBlendFunc also affects shapes recorded earlier.
        c.blend = blend_;
        renderer.drawPrimitive(c);
    }
}

}  // namespace engine
