#include "engine/core/StringFormat.h"

#include <cstdio>
#include <vector>

namespace engine {

std::string vstringf(const char* format, va_list args, bool* ok) {
    if (ok) *ok = true;
    // Most texts fit on the stack; a longer one is formatted again into a buffer of its size.
    char small[512];
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0) {
        if (ok) *ok = false;
        return {};
    }
    if (static_cast<std::size_t>(n) < sizeof small) return std::string(small, static_cast<std::size_t>(n));
    std::vector<char> big(static_cast<std::size_t>(n) + 1);
    va_copy(copy, args);
    std::vsnprintf(big.data(), big.size(), format, copy);
    va_end(copy);
    return std::string(big.data(), static_cast<std::size_t>(n));
}

std::string stringf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string out = vstringf(format, args);
    va_end(args);
    return out;
}

}  // namespace engine
