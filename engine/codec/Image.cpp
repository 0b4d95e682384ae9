/*
 * Reads a PNG's pixel size from its first 24 bytes without decoding or checking what follows them,
 * so a truncated picture can still report its size.
 */
#include "engine/codec/Image.h"

namespace engine {

namespace {
std::uint32_t bigEndian32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}
}  // namespace

std::optional<Image> readPngSize(const std::vector<std::uint8_t>& bytes) {
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Signature (8), chunk length (4), "IHDR" (4), width (4), height (4).
    if (bytes.size() < 24) return std::nullopt;
    for (int i = 0; i < 8; ++i)
        if (bytes[i] != kSignature[i]) return std::nullopt;
    if (bytes[12] != 'I' || bytes[13] != 'H' || bytes[14] != 'D' || bytes[15] != 'R') return std::nullopt;
    std::uint32_t w = bigEndian32(&bytes[16]);
    std::uint32_t h = bigEndian32(&bytes[20]);
    // Zero or more than 65536 on a side is refused, which also keeps both casts to int in range.
    if (w == 0 || h == 0 || w > 1u << 16 || h > 1u << 16) return std::nullopt;
    Image image;
    image.width = int(w);
    image.height = int(h);
    return image;
}

}  // namespace engine
