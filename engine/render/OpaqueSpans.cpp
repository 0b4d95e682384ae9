/*
 * Scans each row's alpha into sorted, separate runs stored in one flat array, then answers
 * rectangle queries with one binary search per row.
 */
#include "engine/render/OpaqueSpans.h"

#include <algorithm>

namespace engine {

OpaqueSpans::OpaqueSpans(const Image& image) {
    if (!image.hasPixels()) return;
    width_ = image.width;
    height_ = image.height;
    // One entry more than there are rows, so row y + 1 also marks the end of the last row.
    rowFirst_.reserve(std::size_t(height_) + 1);
    for (int y = 0; y < height_; ++y) {
        rowFirst_.push_back(std::uint32_t(spans_.size()));
        const std::uint8_t* row = image.rgba.data() + std::size_t(y) * std::size_t(width_) * 4;
        int x = 0;
        while (x < width_) {
            while (x < width_ && row[std::size_t(x) * 4 + 3] != 255) ++x;
            // Alphas 0, 255, 255, 128, 255 give the spans [1, 3) and [4, 5).
            const int begin = x;
            while (x < width_ && row[std::size_t(x) * 4 + 3] == 255) ++x;
            if (x > begin) spans_.push_back({std::uint32_t(begin), std::uint32_t(x)});
        }
    }
    rowFirst_.push_back(std::uint32_t(spans_.size()));
}

bool OpaqueSpans::covers(int x0, int y0, int x1, int y1) const {
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    x1 = std::min(x1, width_), y1 = std::min(y1, height_);
    if (x0 >= x1 || y0 >= y1) return false;
    for (int y = y0; y < y1; ++y) {
        const auto first = spans_.begin() + rowFirst_[std::size_t(y)];
        const auto last = spans_.begin() + rowFirst_[std::size_t(y) + 1];
        // The last span starting at or before x0 is the only one that can hold [x0, x1).
        auto it = std::upper_bound(first, last, std::uint32_t(x0), [](std::uint32_t x, const Span& s) { return x < s.begin; });
        if (it == first) return false;
        // Runs are as long as possible, so one must hold the whole range: [1, 4) finds [1, 3) and
        // fails as 3 < 4.
        if ((it - 1)->end < std::uint32_t(x1)) return false;
    }
    return true;
}

}  // namespace engine
