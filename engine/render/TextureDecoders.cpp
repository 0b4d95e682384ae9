/*
 * Adapts the picture codecs, which report errors through a string, to the decoder signature of the
 * texture cache. The returned lambda captures only a function pointer, and a picture that fails to
 * decode costs one warning and yields an empty optional.
 */
#include "engine/render/TextureDecoders.h"

#include "engine/codec/ImageCodec.h"
#include "engine/core/Log.h"

namespace engine::image {

namespace {

TextureCache::Decoder loggingDecoder(std::optional<Image> (*decodeFn)(const std::vector<std::uint8_t>&, std::string*)) {
    return [decodeFn](const std::string& path, const std::vector<std::uint8_t>& bytes) {
        std::string error;
        auto image = decodeFn(bytes, &error);
        if (!image) logf(LogLevel::Warn, "texture %s: %s", path.c_str(), error.c_str());
        return image;
    };
}

}  // namespace

TextureCache::Decoder fullDecoder() { return loggingDecoder(&decode); }
TextureCache::Decoder headerDecoder() { return loggingDecoder(&decodeHeader); }
void installFullDecoder() { TextureCache::getInstance()->setDecoder(fullDecoder()); }

}  // namespace engine::image
