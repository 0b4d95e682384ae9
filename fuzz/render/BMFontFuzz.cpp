// Feeds arbitrary text to the BMFont reader, then lays out a line with what it read: a font or
// null, never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/AutoreleasePool.h"
#include "engine/scene/BMFont.h"
#include "fuzz/render/SilentLog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    silenceEngineLog();
    engine::AutoreleaseScope scope;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (engine::BMFontConfiguration* font = engine::BMFontConfiguration::createWithText(text, "Font/")) {
        engine::BMFontLayoutOptions options;
        options.width = 120;
        options.alignment = engine::TextHAlignment::Center;
        (void)engine::layoutBMFontText(*font, "AV To 12\n\xe4\xb8\xad\xe6\x96\x87 wrap me", options);
    }
    return 0;
}
