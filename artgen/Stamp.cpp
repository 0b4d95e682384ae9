/*
 * Hashes data to 64-bit hex and keeps one small text file per output: write() stores the hash and
 * matches() compares it later.
 */
#include "artgen/Stamp.h"

#include <fstream>
#include <sstream>

#include "artgen/ImageFile.h"

namespace artgen {

// Hashing can be chained: fnv1a(b, fnv1a(a)) equals the hash of a followed by b.
std::uint64_t fnv1a(std::string_view data, std::uint64_t h) {
    for (unsigned char c : data) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string hex64(std::uint64_t v) {
    static const char* digits = "0123456789abcdef";
    std::string s(16, '0');
    for (int i = 15; i >= 0; --i, v >>= 4) s[i] = digits[v & 15];
    return s;
}

std::string generatorFingerprint() {
    std::ifstream in("/proc/self/exe", std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return hex64(fnv1a(ss.str()));
}

std::string StampStore::pathFor(const std::string& output) const {
    std::string name;
    for (char c : output) name += (c == '/') ? '~' : c;
    return folder_ + "/" + name + ".stamp";
}

bool StampStore::matches(const std::string& output, const std::string& hash) const {
    std::ifstream in(pathFor(output));
    std::string stored;
    std::getline(in, stored);
    // A missing stamp sets failbit but not eofbit, so the result is false and the output counts as
    // changed.
    return in.good() || in.eof() ? stored == hash : false;
}

bool StampStore::write(const std::string& output, const std::string& hash) const {
    return writeText(pathFor(output), hash + "\n");
}

}  // namespace artgen
