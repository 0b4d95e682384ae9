/*
 * Stores the draw calls of a frame as DrawRecords and answers questions about them afterwards.
 * Drawing and clip changes go through append, which stamps the kind and the clip in force.
 * insideClip later compares the drawing's bounds with that stored clip, so answers do not depend
 * on the clip stack at the time of asking.
 */
#include "engine/render/RecordingRenderer.h"

#include <algorithm>

namespace engine {

namespace {
// Touching an edge counts only for a rectangle without width or height: with a clip from x 0 to
// 10, a vertical line at x 10 is shown, while a quad from 10 to 20 is not, as its intersection is
// empty.
bool overlaps(const Rect& clip, const Rect& r) {
    Rect i = intersectRects(clip, r);
    // A zero-width line inside the clip still counts as shown.
    return r.getMaxX() >= clip.getMinX() && r.getMinX() <= clip.getMaxX() && r.getMaxY() >= clip.getMinY() &&
           r.getMinY() <= clip.getMaxY() && (i.size.width > 0 || i.size.height > 0 || r.size.width == 0 ||
                                             r.size.height == 0);
}
}  // namespace

bool DrawRecord::insideClip() const {
    if (!clip || kind == Kind::Clip) return true;
    // Tested before overlaps, which would let a zero-width line through an empty clip.
    if (clip->size.width <= 0 || clip->size.height <= 0) return false;
    switch (kind) {
        case Kind::Quad: return overlaps(*clip, quad.bounds());
        case Kind::Triangles: {
            std::vector<Point> pts;
            for (const auto& v : triangles.vertices) pts.push_back(v.position);
            return overlaps(*clip, boundsOfPoints(pts.data(), pts.size()));
        }
        case Kind::Primitive:
            return overlaps(*clip, boundsOfPoints(primitive.points.data(), primitive.points.size(), primitive.radius));
        case Kind::Clip: break;
    }
    return true;
}

void RecordingRenderer::beginFrame() { records_.clear(); }

DrawRecord& RecordingRenderer::append(DrawRecord::Kind kind) {
    // The reference holds only until the next append, which may move the vector's storage, so
    // callers fill it in at once.
    DrawRecord& r = records_.emplace_back();
    r.kind = kind;
    r.clip = activeClip();
    return r;
}

void RecordingRenderer::drawQuad(const QuadCommand& quad) { append(DrawRecord::Kind::Quad).quad = quad; }

void RecordingRenderer::drawTriangles(const TrianglesCommand& triangles) {
    append(DrawRecord::Kind::Triangles).triangles = triangles;
}

void RecordingRenderer::drawPrimitive(const PrimitiveCommand& primitive) {
    append(DrawRecord::Kind::Primitive).primitive = primitive;
}

void RecordingRenderer::applyClip(const std::optional<Rect>& clip) {
    // Called after the clip stack changed, so the record carries the new clip.
    append(DrawRecord::Kind::Clip).clip = clip;
}

std::vector<QuadCommand> RecordingRenderer::quads() const {
    std::vector<QuadCommand> out;
    for (const auto& r : records_)
        if (r.kind == DrawRecord::Kind::Quad) out.push_back(r.quad);
    return out;
}

std::vector<QuadCommand> RecordingRenderer::quadsNamed(const std::string& name) const {
    std::vector<QuadCommand> byFrame, byTexture;
    for (const auto& r : records_) {
        if (r.kind != DrawRecord::Kind::Quad) continue;
        if (r.quad.frameName == name) byFrame.push_back(r.quad);
        else if (r.quad.textureName == name) byTexture.push_back(r.quad);
    }
    return byFrame.empty() ? byTexture : byFrame;
}

bool RecordingRenderer::isShown(const std::string& name) const {
    for (const auto& r : records_) {
        if (r.kind == DrawRecord::Kind::Quad && (r.quad.frameName == name || r.quad.textureName == name) &&
            r.quad.opacity > 0 && r.insideClip())
            return true;
        // TrianglesCommand has no opacity of its own, only vertex colours, so the clip alone
        // decides here.
        if (r.kind == DrawRecord::Kind::Triangles &&
            (r.triangles.frameName == name || r.triangles.textureName == name) && r.insideClip())
            return true;
    }
    return false;
}

std::vector<Rect> RecordingRenderer::clipChanges() const {
    std::vector<Rect> out;
    // Dropping the last clip yields a default Rect, which keeps one entry per change.
    for (const auto& r : records_)
        if (r.kind == DrawRecord::Kind::Clip) out.push_back(r.clip.value_or(Rect{}));
    return out;
}

}  // namespace engine
