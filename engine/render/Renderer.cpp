/*
 * Does the rectangle geometry that backends share and keeps the stack of nested clips. A pushed
 * rectangle is made positive in size, cut down to the clip below it and stored in that form, so
 * the top entry alone is the whole scissor and popping needs no new intersection.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine {

BlendFactor BlendFunc::factorFromGL(int glEnum) {
    switch (glEnum) {
        case 0: return BlendFactor::Zero;
        case 1: return BlendFactor::One;
        case 0x0300: return BlendFactor::SrcColor;
        case 0x0301: return BlendFactor::OneMinusSrcColor;
        case 0x0302: return BlendFactor::SrcAlpha;
        case 0x0303: return BlendFactor::OneMinusSrcAlpha;
        case 0x0304: return BlendFactor::DstAlpha;
        case 0x0305: return BlendFactor::OneMinusDstAlpha;
        case 0x0306: return BlendFactor::DstColor;
        case 0x0307: return BlendFactor::OneMinusDstColor;
        default: return BlendFactor::One;
    }
}

Rect boundsOfPoints(const Point* points, std::size_t count, float pad) {
    if (count == 0) return {};
    float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (std::size_t i = 1; i < count; ++i) {
        minX = std::min(minX, points[i].x);
        maxX = std::max(maxX, points[i].x);
        minY = std::min(minY, points[i].y);
        maxY = std::max(maxY, points[i].y);
    }
    // The origin moves out by pad, so the size grows by twice that: x from 2 to 6 with pad 1 gives
    // x 1, width 6.
    return {minX - pad, minY - pad, maxX - minX + 2 * pad, maxY - minY + 2 * pad};
}

Rect QuadCommand::bounds() const { return boundsOfPoints(corners, 4); }

Rect intersectRects(const Rect& a, const Rect& b) {
    float x0 = std::max(a.getMinX(), b.getMinX());
    float y0 = std::max(a.getMinY(), b.getMinY());
    float x1 = std::min(a.getMaxX(), b.getMaxX());
    float y1 = std::min(a.getMaxY(), b.getMaxY());
    // Rectangles that merely touch count as empty, and both sizes become 0 even if just one axis
    // misses.
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Renderer::pushClip(const Rect& worldRect) {
    // A negative size (a flipped node) still names the same area.
    Rect r = worldRect;
    // x 10 with width -4 becomes x 6 with width 4; left negative, a first clip would be reported
    // as empty.
    if (r.size.width < 0) {
        r.origin.x += r.size.width;
        r.size.width = -r.size.width;
    }
    if (r.size.height < 0) {
        r.origin.y += r.size.height;
        r.size.height = -r.size.height;
    }
    Rect effective = clips_.empty() ? r : intersectRects(clips_.back(), r);
    // Pushed even when empty, so that every pushClip pairs with one popClip.
    clips_.push_back(effective);
    applyClip(effective);
    return effective.size.width > 0 && effective.size.height > 0;
}

void Renderer::popClip() {
    if (clips_.empty()) return;
    clips_.pop_back();
    applyClip(activeClip());
}

std::optional<Rect> Renderer::activeClip() const {
    if (clips_.empty()) return std::nullopt;
    return clips_.back();
}

}  // namespace engine
