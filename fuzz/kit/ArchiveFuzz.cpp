// Reads arbitrary bytes as an archive file (and, when the first byte is odd, the rest as its
// backup too): a tree or null, never a crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "kit/VnKeyedArchiver.h"

namespace {
constexpr const char* kKey = "FuzzArchiveKeyAbcde";

void writeAll(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = "/dev/shm/slots-fuzz-archive-" + std::to_string(::getpid()) + ".bin";
    static bool quiet = [] {
        engine::setLogSink([](engine::LogLevel, const std::string&) {});
        return true;
    }();
    (void)quiet;
    engine::AutoreleaseScope scope;
    bool withBackup = size > 0 && (data[0] & 1);
    std::size_t half = withBackup ? size / 2 : size;
    writeAll(path, data, half);
    if (withBackup)
        writeAll(path + ".bk", data + half, size - half);
    else
        ::unlink((path + ".bk").c_str());
    bool ok = false;
    vantorel::VnKeyedArchiver::unarchiveFromFile(kKey, path.c_str(), &ok);
    return 0;
}
