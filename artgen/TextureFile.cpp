#include "artgen/TextureFile.h"

#include "engine/codec/ImageCodec.h"

// The engine's codec writes and reads the container; this file only adapts artgen's pixels and
// key to it, so the generator and the game cannot drift apart on the format.

namespace artgen {

std::vector<std::uint8_t> encodePvr(const Pixels& px) {
    engine::Image image;
    image.width = px.width;
    image.height = px.height;
    image.rgba = px.rgba;
    image.premultipliedAlpha = px.premultiplied;
    return engine::image::makePvr(image);
}

std::vector<std::uint8_t> encodeCcz(const std::vector<std::uint8_t>& payload, const TextureKey* key) {
    return engine::image::makeCcz(payload, key ? &key->words : nullptr);
}

bool decodeCcz(const std::vector<std::uint8_t>& file, const TextureKey* key, std::vector<std::uint8_t>& payload,
               std::string& error) {
    auto opened = engine::image::openCcz(file, key ? &key->words : nullptr, &error);
    if (!opened) {
        payload.clear();
        return false;
    }
    payload = std::move(*opened);
    return true;
}

void applyKeystream(std::uint8_t* data, std::size_t size, const TextureKey& key) {
    engine::image::applyKeystream(data, size, key.words);
}

std::vector<std::uint32_t> keystreamWords(const TextureKey& key, std::size_t count) {
    return engine::image::keystreamWords(key.words, count);
}

}  // namespace artgen
