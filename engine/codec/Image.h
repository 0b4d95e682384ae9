#pragma once
// A decoded picture in memory, and the cheapest look at a PNG file's size.

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

// A decoded picture. Headless loaders may fill only the size.
struct Image {
    int width = 0;   // pixels
    int height = 0;  // pixels
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, rows top to bottom; may be empty
    bool premultipliedAlpha = true;

    [[nodiscard]] bool hasPixels() const {
        return width > 0 && height > 0 && rgba.size() == std::size_t(width) * std::size_t(height) * 4;
    }
};

// The pixel size from a PNG file's header; empty when the bytes are not a PNG.
std::optional<Image> readPngSize(const std::vector<std::uint8_t>& bytes);

}  // namespace engine
