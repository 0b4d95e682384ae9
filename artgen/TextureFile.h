#pragma once
// Texture files: PVR v3 images (RGBA8888, premultiplied) wrapped in the ".pvr.ccz" container,
// plain ("CCZ!") or enciphered with the 128-bit texture key ("CCZp"), written by the engine's own
// codec (engine/codec/ImageCodec.h). docs/formats.md gives the byte layout and a test vector of
// the keystream.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "artgen/Pixels.h"

namespace artgen {

struct TextureKey {
    std::array<std::uint32_t, 4> words{};  // kTextureKey1..4, in that order
};

// The PVR v3 file of the pixels (which must be premultiplied).
std::vector<std::uint8_t> encodePvr(const Pixels& premultiplied);
// The ".pvr.ccz" file: 16-byte header and the zlib stream of the payload, enciphered when a key
// is given.
std::vector<std::uint8_t> encodeCcz(const std::vector<std::uint8_t>& payload, const TextureKey* key);
// The payload back; false with a reason on a bad header, a wrong key or a broken stream.
bool decodeCcz(const std::vector<std::uint8_t>& file, const TextureKey* key, std::vector<std::uint8_t>& payload,
               std::string& error);
// XORs the bytes with the key's keystream (its own inverse).
void applyKeystream(std::uint8_t* data, std::size_t size, const TextureKey& key);
// The first `count` 32-bit words of the keystream.
std::vector<std::uint32_t> keystreamWords(const TextureKey& key, std::size_t count);

}  // namespace artgen
