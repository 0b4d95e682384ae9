#pragma once
// Decoders for the texture cache, built on the picture codecs (engine/codec/ImageCodec.h): full
// pictures (what a GPU backend needs) or sizes only (headless tools and tests). Both log a line
// naming the file when they fail.

#include "engine/render/TextureCache.h"

namespace engine::image {

TextureCache::Decoder fullDecoder();
TextureCache::Decoder headerDecoder();
// Makes the texture cache decode whole pictures.
void installFullDecoder();

}  // namespace engine::image
