// Feeds arbitrary bytes to the picture decoders (.pvr.ccz plain and enciphered, PVR, PNG, JPEG),
// whole and header only: a picture or a reason, never a crash or a huge allocation.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/codec/ImageCodec.h"
#include "fuzz/render/SilentLog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    silenceEngineLog();
    // The build's default key, so enciphered inputs reach the inflater.
    static const bool keyed = (engine::image::setTextureKey({0x5a17c0de, 0x9b3e2f41, 0x1d6a8c73, 0xe42b905f}), true);
    (void)keyed;
    const std::vector<std::uint8_t> bytes(data, data + size);
    std::string error;
    (void)engine::image::decodeHeader(bytes, &error);
    (void)engine::image::decode(bytes, &error);
    return 0;
}
