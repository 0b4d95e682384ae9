// Base64 decoding of arbitrary text never fails badly, and encoding round-trips arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "kit/VnBase64Encode.h"
#include "kit/VnEncryptRC4.h"

// Checks three properties of the base64 and RC4 helpers on one input and aborts when any fails:
// decoded text stays within its size bound, encoding then decoding restores the bytes, and
// encrypting then decrypting under one key restores them too.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = [] {
        engine::setLogSink([](engine::LogLevel, const std::string&) {});
        return true;
    }();
    (void)quiet;
    std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string decoded;
    vantorel::VnBase64Encode::decode(bytes, &decoded);
    // Four characters carry at most three bytes, so 8 input characters may give 6, within the
    // limit of 7.
    if (decoded.size() > size * 3 / 4 + 1) std::abort();
    std::string back;
    if (!vantorel::VnBase64Encode::decode(vantorel::VnBase64Encode::encode(bytes), &back) || back != bytes) std::abort();
    if (vantorel::VnEncryptRC4::decryptFromBase64(vantorel::VnEncryptRC4::encryptToBase64(bytes, "FuzzKey"), "FuzzKey") != bytes)
        std::abort();
    return 0;
}
