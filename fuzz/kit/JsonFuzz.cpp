// Feeds arbitrary bytes to the JSON reader: a tree or null, never a crash; a tree writes back and
// reads again to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Value.h"
#include "kit/VnJSON.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::AutoreleaseScope scope;
    std::string text(reinterpret_cast<const char*>(data), size);  // NUL-terminated copy
    vantorel::VnJSON* json = vantorel::VnJSON::create();
    engine::Ref* tree = json->objectWithString(text.c_str());
    if (!tree) return 0;
    engine::String* written = json->stringWithObject(tree);
    if (!written) return 0;  // a number beyond the double range reads as infinity and cannot be written
    engine::Ref* again = json->objectWithString(written->getCString());
    if (!again) std::abort();
    engine::String* rewritten = json->stringWithObject(again);
    if (!rewritten || rewritten->getString() != written->getString()) std::abort();
    return 0;
}
