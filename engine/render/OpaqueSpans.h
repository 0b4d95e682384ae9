#pragma once
// Where a picture is fully opaque, row by row: the runs of texels whose alpha is 255. It answers
// whether a rectangle of texels is opaque throughout, so a quad that shows only such texels can
// be drawn without blending (much cheaper on software rasterisers) even when the rest of its
// atlas has transparent parts.

#include <cstdint>
#include <vector>

#include "engine/codec/Image.h"

namespace engine {

class OpaqueSpans {
public:
    OpaqueSpans() = default;
    explicit OpaqueSpans(const Image& image);

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    // Every texel of [x0, x1) x [y0, y1) (rows from the top) is opaque. The rectangle is first
    // clamped to the picture, as clamped sampling reads the edge for what lies beyond it; an
    // empty rectangle is not opaque.
    [[nodiscard]] bool covers(int x0, int y0, int x1, int y1) const;

private:
    struct Span {
        std::uint32_t begin, end;  // texels [begin, end) of a row
    };
    int width_ = 0, height_ = 0;
    std::vector<std::uint32_t> rowFirst_;  // the spans of row y are rowFirst_[y] .. rowFirst_[y + 1] - 1
    std::vector<Span> spans_;
};

}  // namespace engine
