/*
 * Draws part of a sprite's quad, sized by a percentage. Both drawing paths start from tintedQuad,
 * keep the full quad in a QuadMap, work out the visible shape in normalised 0-1 coordinates and
 * map its points back to positions and texture coordinates. A bar ends as one smaller quad, a
 * radial sweep as triangles around the midpoint. The sprite is retained but not added as a child,
 * so it is placed by the timer's transform and not by its own.
 */
#include "engine/scene/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

namespace engine {

namespace {
constexpr float kTwoPi = 6.28318530717958647692f;

Point lerp(const Point& a, const Point& b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// A point of the sprite's quad given in normalised quad coordinates: position and texture
// coordinate, interpolated between the quad's corners (bl, br, tl, tr).
struct QuadMap {
    Point pos[4];
    Point uv[4];
    Point position(const Point& n) const { return lerp(lerp(pos[0], pos[1], n.x), lerp(pos[2], pos[3], n.x), n.y); }
    Point texture(const Point& n) const { return lerp(lerp(uv[0], uv[1], n.x), lerp(uv[2], uv[3], n.x), n.y); }
};

QuadMap mapOf(const QuadCommand& q) {
    QuadMap map;
    for (int i = 0; i < 4; ++i) {
        map.pos[i] = q.corners[i];
        map.uv[i] = q.uv[i];
    }
    return map;
}

// Triangle vertices take a finished colour, so the scaling by opacity is done here: red 200 at
// opacity 128 gives 200 * 0.502, cut to 100. Alpha itself is passed on unscaled.
Color4B vertexColor(const QuadCommand& q) {
    float f = q.opacityModifiesColor ? q.opacity / 255.0f : 1.0f;
    return {std::uint8_t(q.color.r * f), std::uint8_t(q.color.g * f), std::uint8_t(q.color.b * f), q.opacity};
}
}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* p = new ProgressTimer();
    p->setAnchorPoint({0.5f, 0.5f});
    p->setSprite(sprite);
    return autoreleased(p);
}

ProgressTimer::~ProgressTimer() {
    if (sprite_) sprite_->release();
}

void ProgressTimer::setSprite(Sprite* sprite) {
    if (sprite == sprite_) return;
    if (sprite) sprite->retain();
    if (sprite_) sprite_->release();
    sprite_ = sprite;
    // The size is taken at this moment, and passing the same sprite again returns early above
    // without reading it anew.
    setContentSize(sprite ? sprite->getContentSize() : Size{});
}

void ProgressTimer::setPercentage(float percentage) { percentage_ = std::clamp(percentage, 0.0f, 100.0f); }

void ProgressTimer::setMidpoint(const Point& m) {
    // drawRadial relies on the midpoint lying inside the picture: its distances to the borders
    // then cannot be negative.
    midpoint_ = {std::clamp(m.x, 0.0f, 1.0f), std::clamp(m.y, 0.0f, 1.0f)};
}

Rect ProgressTimer::barRect() const {
    const float alpha = percentage_ / 100.0f;
    // Half extents per axis: an axis with no change rate stays whole.
    const float hx = 0.5f * ((1 - barChangeRate_.x) + alpha * barChangeRate_.x);
    // At 25 percent with rate (1, 0) and midpoint (0, 0.5), hx is 0.125 and hy 0.5. The x span
    // -0.125..0.125 then slides to 0..0.25, the left quarter at full height.
    const float hy = 0.5f * ((1 - barChangeRate_.y) + alpha * barChangeRate_.y);
    float minX = midpoint_.x - hx, maxX = midpoint_.x + hx;
    float minY = midpoint_.y - hy, maxY = midpoint_.y + hy;
    // Slide the span back inside the picture instead of cutting it.
    if (minX < 0) {
        maxX -= minX;
        minX = 0;
    }
    // With rates from 0 to 1 the span is at most 1 wide, so this shift cannot push minX below 0
    // again.
    if (maxX > 1) {
        minX -= maxX - 1;
        maxX = 1;
    }
    if (minY < 0) {
        maxY -= minY;
        minY = 0;
    }
    if (maxY > 1) {
        minY -= maxY - 1;
        maxY = 1;
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& world) {
    if (!sprite_ || percentage_ <= 0) return;
    if (type_ == ProgressTimerType::Bar) drawBar(renderer, world);
    else drawRadial(renderer, world);
}

QuadCommand ProgressTimer::tintedQuad(const AffineTransform& world) const {
    // The sprite's own colour, tinted and faded by the timer's displayed values.
    QuadCommand q = sprite_->makeQuad(world);
    const Color3B& c = getDisplayedColor();
    // The products are computed as int before the division, so 200 tinted by 128 gives 100 and a
    // white tint changes nothing.
    q.color = {std::uint8_t(q.color.r * c.r / 255), std::uint8_t(q.color.g * c.g / 255),
               std::uint8_t(q.color.b * c.b / 255)};
    q.opacity = std::uint8_t(q.opacity * getDisplayedOpacity() / 255);
    return q;
}

void ProgressTimer::drawBar(Renderer& renderer, const AffineTransform& world) {
    QuadCommand q = tintedQuad(world);
    // The map holds copies, so the loop below can overwrite q's corners while still interpolating
    // from the full quad.
    const QuadMap map = mapOf(q);
    const Rect r = barRect();
    const Point n[4] = {{r.getMinX(), r.getMinY()}, {r.getMaxX(), r.getMinY()}, {r.getMinX(), r.getMaxY()},
                        {r.getMaxX(), r.getMaxY()}};
    for (int i = 0; i < 4; ++i) {
        q.corners[i] = map.position(n[i]);
        q.uv[i] = map.texture(n[i]);
    }
    renderer.drawQuad(q);
}

void ProgressTimer::drawRadial(Renderer& renderer, const AffineTransform& world) {
    QuadCommand q = tintedQuad(world);
    const QuadMap map = mapOf(q);
    const Point m = midpoint_;
    const float sign = reverse_ ? -1.0f : 1.0f;
    // Angle of a point about the midpoint, clockwise from twelve o'clock (counter-clockwise
    // when reversed), in [0, 2 pi).
    auto angleOf = [&](const Point& p) {
        // The arguments are swapped from the usual atan2(y, x), which puts zero straight up and
        // lets angles grow to the right.
        float a = std::atan2(sign * (p.x - m.x), p.y - m.y);
        return a < 0 ? a + kTwoPi : a;
    };
    const float sweep = percentage_ / 100.0f * kTwoPi;

    // The outline runs from the top border above the midpoint through the corners passed to the
    // sweep's edge. At 25 percent about the centre it is (0.5, 1), (1, 1), (1, 0.5), giving two
    // triangles.
    std::vector<Point> outline{{m.x, 1}};
    struct Corner {
        Point p;
        float angle;
    };
    std::vector<Corner> corners;
    for (const Point& c : {Point(1, 1), Point(1, 0), Point(0, 0), Point(0, 1)}) {
        float a = angleOf(c);
        // A corner at angle 0 is either the outline's first point or the midpoint itself, so it is
        // left out.
        if (a > 0 && a < sweep) corners.push_back({c, a});
    }
    // The list above is clockwise; when reversed its angles fall instead of rise, hence the sort.
    std::sort(corners.begin(), corners.end(), [](const Corner& a, const Corner& b) { return a.angle < b.angle; });
    for (const Corner& c : corners) outline.push_back(c.p);
    // Where the sweep's edge meets the picture's border.
    Point dir{sign * std::sin(sweep), std::cos(sweep)};
    float t = 1e9f;
    // The nearest border along dir ends the ray. Components near zero are skipped to avoid huge
    // quotients; dir has length 1, so at least one test always replaces the starting t.
    if (dir.x > 1e-6f) t = std::min(t, (1 - m.x) / dir.x);
    if (dir.x < -1e-6f) t = std::min(t, -m.x / dir.x);
    if (dir.y > 1e-6f) t = std::min(t, (1 - m.y) / dir.y);
    if (dir.y < -1e-6f) t = std::min(t, -m.y / dir.y);
    outline.push_back({std::clamp(m.x + dir.x * t, 0.0f, 1.0f), std::clamp(m.y + dir.y * t, 0.0f, 1.0f)});

    TrianglesCommand tri;
    tri.textureId = q.textureId;
    tri.textureName = q.textureName;
    tri.frameName = q.frameName;
    tri.blend = q.blend;
    tri.shader = q.shader;
    const Color4B color = vertexColor(q);
    auto vertex = [&](const Point& n) { return TexturedVertex{map.position(n), map.texture(n), color}; };
    // Each pair of neighbouring outline points forms a separate triangle with the midpoint.
    for (std::size_t i = 0; i + 1 < outline.size(); ++i) {
        tri.vertices.push_back(vertex(m));
        tri.vertices.push_back(vertex(outline[i]));
        tri.vertices.push_back(vertex(outline[i + 1]));
    }
    renderer.drawTriangles(tri);
}

}  // namespace engine
