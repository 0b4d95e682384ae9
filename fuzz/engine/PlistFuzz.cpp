// Feeds arbitrary bytes to the property-list reader: it must give a tree or null, never crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/core/Plist.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = [] {
        engine::setLogSink([](engine::LogLevel, const std::string&) {});
        return true;
    }();
    (void)quiet;
    engine::AutoreleaseScope scope;
    engine::Ref* root = engine::plist::readFromString(std::string_view(reinterpret_cast<const char*>(data), size));
    if (root) (void)engine::plist::writeToString(root);
    return 0;
}
