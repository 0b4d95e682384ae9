#pragma once
// Reading and writing pictures on the CPU, usable headless: PNG and JPEG (through stb_image),
// and the atlas texture format ".pvr.ccz" — a 16-byte header ("CCZ!" plain, "CCZp" enciphered),
// then a zlib stream of a PVR v3 RGBA8888 image; the enciphered variant XORs the stream with an
// xorshift128 keystream seeded by the 128-bit texture key (docs/formats.md, section 3).
//
// Decoded images have premultiplied colours: PNG and JPEG are premultiplied on load; PVR images
// are premultiplied already when their header says so or when the game declared them to be.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/codec/Image.h"

namespace engine {

// The texture key as four 32-bit parts, in the order 1, 2, 3, 4.
using TextureKey = std::array<std::uint32_t, 4>;

namespace image {

// The key for enciphered atlases (installed once at launch); clearTextureKey forgets it.
void setTextureKey(const TextureKey& key);
void clearTextureKey();
[[nodiscard]] std::optional<TextureKey> textureKey();
// Whether PVR images count as premultiplied even when their header does not say so (the launch
// declares it; artgen's files say so themselves).
void setPvrImagesHavePremultipliedAlpha(bool premultiplied);

// Full decode by content (the file name is only used in messages). Empty with a reason in
// `error` when the bytes are no picture we read, or the key is wrong or missing.
std::optional<Image> decode(const std::vector<std::uint8_t>& bytes, std::string* error = nullptr);
// Only the pixel size, as cheaply as possible (a .pvr.ccz inflates just its header).
std::optional<Image> decodeHeader(const std::vector<std::uint8_t>& bytes, std::string* error = nullptr);

// --- the container, for tools and tests --------------------------------------------------------
// The payload of a .pvr.ccz file; empty with a reason on a bad header, a missing or wrong key or
// a broken stream.
std::optional<std::vector<std::uint8_t>> openCcz(const std::vector<std::uint8_t>& file, const TextureKey* key,
                                                 std::string* error = nullptr);
// A .pvr.ccz file of the payload, enciphered when a key is given.
std::vector<std::uint8_t> makeCcz(const std::vector<std::uint8_t>& payload, const TextureKey* key);
// The PVR v3 file of an image whose colours are premultiplied.
std::vector<std::uint8_t> makePvr(const Image& premultiplied);
// XORs bytes with the key's keystream (its own inverse).
void applyKeystream(std::uint8_t* data, std::size_t size, const TextureKey& key);
// The first `count` keystream words (for checking against the published test vectors).
std::vector<std::uint32_t> keystreamWords(const TextureKey& key, std::size_t count);

// --- writing ------------------------------------------------------------------------------------
// PNG bytes of an RGBA image as stored (no premultiplication is undone).
std::vector<std::uint8_t> encodePng(const Image& image);
bool writePng(const std::string& path, const Image& image);
// Undoes premultiplication in place (for pictures written for people to look at).
void unpremultiply(Image& image);
void premultiply(Image& image);

}  // namespace image
}  // namespace engine
