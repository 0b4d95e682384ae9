#include "engine/render/QuadBatcher.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;

std::uint8_t channel(float value) { return std::uint8_t(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); }

Color4B toBytes(const Color4F& c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

// Edges around a circle of this radius (design points): smooth enough at any size the game
// draws without wasting vertices on small dots.
int circleSegments(float radius) { return std::clamp(int(radius * 0.75f), 12, 64); }

BatchVertex plain(const Point& p, const Color4B& c) { return {p.x, p.y, 0, 0, c.r, c.g, c.b, c.a}; }
}  // namespace

void QuadBatcher::clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    clip_.reset();
}

BatchVertex QuadBatcher::colored(const Point& position, const Point& uv, const QuadCommand& quad) {
    const float f = quad.opacityModifiesColor ? quad.opacity / 255.0f : 1.0f;
    return {position.x,
            position.y,
            uv.x,
            uv.y,
            std::uint8_t(std::lround(quad.color.r * f)),
            std::uint8_t(std::lround(quad.color.g * f)),
            std::uint8_t(std::lround(quad.color.b * f)),
            quad.opacity};
}

std::uint16_t QuadBatcher::reserve(unsigned textureId, const BlendFunc& blend, ShaderKind shader,
                                   std::size_t vertexCount) {
    // Untextured shaders ignore the texture, so a colour quad between two sprites of one atlas
    // still breaks the batch only by its shader.
    if (shader == ShaderKind::Color) textureId = 0;
    if (!batches_.empty()) {
        DrawBatch& last = batches_.back();
        if (last.textureId == textureId && last.blend == blend && last.shader == shader && last.clip == clip_ &&
            last.vertexCount + vertexCount <= kMaxVertices) {
            auto first = std::uint16_t(last.vertexCount);
            last.vertexCount += vertexCount;
            return first;
        }
    }
    DrawBatch& b = batches_.emplace_back();
    b.textureId = textureId;
    b.blend = blend;
    b.shader = shader;
    b.clip = clip_;
    b.firstVertex = vertices_.size();
    b.vertexCount = vertexCount;
    b.firstIndex = indices_.size();
    b.opaque = shader != ShaderKind::TextureAlphaTest &&
               (blend == BlendFunc::straightAlpha() || blend == BlendFunc::premultiplied());
    return 0;
}

void QuadBatcher::addQuad(const QuadCommand& q) {
    // A fully transparent quad leaves the picture as it is under the usual blends; skip it.
    // (Premultiplied blending with an unpremultiplied colour adds light even at opacity 0.)
    if (q.opacity == 0 && (q.blend == BlendFunc::straightAlpha() ||
                           (q.blend == BlendFunc::premultiplied() && q.opacityModifiesColor)))
        return;
    const std::uint16_t first = reserve(q.textureId, q.blend, q.shader, 4);
    for (int i = 0; i < 4; ++i) vertices_.push_back(colored(q.corners[i], q.uv[i], q));
    // bl, br, tl, tr -> two triangles
    for (int i : {0, 1, 2, 1, 3, 2}) indices_.push_back(std::uint16_t(first + i));
    batches_.back().indexCount += 6;
    if (q.opacity < 255) batches_.back().opaque = false;
}

void QuadBatcher::addTriangles(const TrianglesCommand& t) {
    const std::size_t count = t.vertices.size() / 3 * 3;
    // Split long lists so each piece fits one batch.
    for (std::size_t start = 0; start < count;) {
        const std::size_t piece = std::min(count - start, std::size_t(kMaxVertices / 3 * 3));
        const std::uint16_t first = reserve(t.textureId, t.blend, t.shader, piece);
        batches_.back().quadsOnly = false;
        for (std::size_t i = 0; i < piece; ++i) {
            const TexturedVertex& v = t.vertices[start + i];
            vertices_.push_back({v.position.x, v.position.y, v.uv.x, v.uv.y, v.color.r, v.color.g, v.color.b,
                                 v.color.a});
            indices_.push_back(std::uint16_t(first + i));
            if (v.color.a < 255) batches_.back().opaque = false;
        }
        batches_.back().indexCount += piece;
        start += piece;
    }
}

void QuadBatcher::addFan(const std::vector<Point>& outline, const Point& centre, const Color4B& color,
                         const BlendFunc& blend) {
    if (outline.size() < 2) return;
    const std::uint16_t first = reserve(0, blend, ShaderKind::Color, outline.size() + 1);
    batches_.back().quadsOnly = false;
    vertices_.push_back(plain(centre, color));
    for (const Point& p : outline) vertices_.push_back(plain(p, color));
    // Fans are discs and round caps: their edges are not pixel-exact, but blending adds nothing
    // to an opaque colour either way.
    if (color.a < 255) batches_.back().opaque = false;
    const std::size_t n = outline.size();
    for (std::size_t i = 0; i < n; ++i) {
        indices_.push_back(first);
        indices_.push_back(std::uint16_t(first + 1 + i));
        indices_.push_back(std::uint16_t(first + 1 + (i + 1) % n));
    }
    batches_.back().indexCount += 3 * n;
}

void QuadBatcher::addSegment(const Point& a, const Point& b, float radius, const Color4B& color,
                             const BlendFunc& blend) {
    if (radius <= 0) return;
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Along the segment and across it, radius long; a zero-length segment is a dot.
    const Point along = length > 0 ? Point(dx / length * radius, dy / length * radius) : Point(radius, 0);
    const Point across{-along.y, along.x};
    // The outline: one half-circle cap around b, then one around a, as one convex fan.
    const int half = circleSegments(radius) / 2;
    std::vector<Point> outline;
    outline.reserve(2 * (half + 1));
    for (int end = 0; end < 2; ++end) {
        const Point& c = end == 0 ? b : a;
        const float sign = end == 0 ? 1.0f : -1.0f;
        for (int i = 0; i <= half; ++i) {
            const float t = -kPi / 2 + kPi * float(i) / float(half);
            const float cs = std::cos(t), sn = std::sin(t);
            outline.push_back({c.x + sign * (along.x * cs + across.x * sn), c.y + sign * (along.y * cs + across.y * sn)});
        }
    }
    addFan(outline, {(a.x + b.x) / 2, (a.y + b.y) / 2}, color, blend);
}

void QuadBatcher::addPrimitive(const PrimitiveCommand& p) {
    switch (p.kind) {
        case PrimitiveCommand::Kind::Dot: {
            if (p.points.empty() || p.radius <= 0) return;
            const Point& c = p.points[0];
            const int n = circleSegments(p.radius);
            std::vector<Point> outline;
            outline.reserve(n);
            for (int i = 0; i < n; ++i) {
                const float t = 2 * kPi * float(i) / float(n);
                outline.push_back({c.x + p.radius * std::cos(t), c.y + p.radius * std::sin(t)});
            }
            addFan(outline, c, toBytes(p.fill), p.blend);
            return;
        }
        case PrimitiveCommand::Kind::Segment:
            if (p.points.size() < 2) return;
            addSegment(p.points[0], p.points[1], p.radius, toBytes(p.fill), p.blend);
            return;
        case PrimitiveCommand::Kind::Polygon: {
            if (p.points.size() < 3) return;
            Point centre;
            for (const Point& v : p.points) centre = centre + v;
            centre = {centre.x / float(p.points.size()), centre.y / float(p.points.size())};
            if (p.fill.a > 0) addFan(p.points, centre, toBytes(p.fill), p.blend);
            if (p.borderWidth > 0 && p.border.a > 0) {
                const Color4B border = toBytes(p.border);
                for (std::size_t i = 0; i < p.points.size(); ++i)
                    addSegment(p.points[i], p.points[(i + 1) % p.points.size()], p.borderWidth, border, p.blend);
            }
            return;
        }
    }
}

}  // namespace engine
