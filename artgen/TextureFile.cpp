#include "artgen/TextureFile.h"

#include <zlib.h>

namespace artgen {

namespace {

void putBe16(std::vector<std::uint8_t>& o, std::uint16_t v) {
    o.push_back(std::uint8_t(v >> 8));
    o.push_back(std::uint8_t(v));
}
void putBe32(std::vector<std::uint8_t>& o, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) o.push_back(std::uint8_t(v >> s));
}
void putLe32(std::vector<std::uint8_t>& o, std::uint32_t v) {
    for (int s = 0; s < 32; s += 8) o.push_back(std::uint8_t(v >> s));
}
std::uint32_t be32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// xorshift128 (Marsaglia); the four key words are its starting state. An all-zero key would stay zero
// forever, so it is replaced by a fixed non-zero state.
struct Xorshift128 {
    std::uint32_t x, y, z, w;
    explicit Xorshift128(const TextureKey& k) : x(k.words[0]), y(k.words[1]), z(k.words[2]), w(k.words[3]) {
        if ((x | y | z | w) == 0) {
            x = 123456789u;
            y = 362436069u;
            z = 521288629u;
            w = 88675123u;
        }
        // The first outputs still show the key's bit pattern; sixteen steps mix the state.
        for (int i = 0; i < 16; ++i) next();
    }
    std::uint32_t next() {
        std::uint32_t t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        w = w ^ (w >> 19) ^ t ^ (t >> 8);
        return w;
    }
};

constexpr std::size_t kHeaderSize = 16;

}  // namespace

std::vector<std::uint8_t> encodePvr(const Pixels& px) {
    std::vector<std::uint8_t> out;
    out.reserve(52 + px.rgba.size());
    putLe32(out, 0x03525650u);                 // version "PVR\3"
    putLe32(out, px.premultiplied ? 0x02u : 0);  // flags: premultiplied alpha
    // Pixel format: channel names 'r','g','b','a' in the low word, their bit widths in the high one.
    out.insert(out.end(), {'r', 'g', 'b', 'a', 8, 8, 8, 8});
    putLe32(out, 0);  // colour space: linear RGB
    putLe32(out, 0);  // channel type: unsigned byte, normalised
    putLe32(out, std::uint32_t(px.height));
    putLe32(out, std::uint32_t(px.width));
    putLe32(out, 1);  // depth
    putLe32(out, 1);  // surfaces
    putLe32(out, 1);  // faces
    putLe32(out, 1);  // mipmap levels
    putLe32(out, 0);  // metadata size
    out.insert(out.end(), px.rgba.begin(), px.rgba.end());
    return out;
}

std::vector<std::uint8_t> encodeCcz(const std::vector<std::uint8_t>& payload, const TextureKey* key) {
    const char* magic = key ? "CCZp" : "CCZ!";
    std::vector<std::uint8_t> out(magic, magic + 4);
    out.reserve(kHeaderSize + compressBound(uLong(payload.size())));
    putBe16(out, 0);  // compression: zlib
    putBe16(out, 2);  // version
    putBe32(out, 0);  // reserved
    putBe32(out, std::uint32_t(payload.size()));
    uLongf bound = compressBound(uLong(payload.size()));
    out.resize(kHeaderSize + bound);
    compress2(out.data() + kHeaderSize, &bound, payload.data(), uLong(payload.size()), 6);
    out.resize(kHeaderSize + bound);
    if (key) applyKeystream(out.data() + kHeaderSize, out.size() - kHeaderSize, *key);
    return out;
}

bool decodeCcz(const std::vector<std::uint8_t>& file, const TextureKey* key, std::vector<std::uint8_t>& payload,
               std::string& error) {
    if (file.size() < kHeaderSize) {
        error = "shorter than the header";
        return false;
    }
    bool enciphered = std::equal(file.begin(), file.begin() + 4, "CCZp");
    bool plain = std::equal(file.begin(), file.begin() + 4, "CCZ!");
    if (!enciphered && !plain) {
        error = "not a CCZ file";
        return false;
    }
    if (file[4] != 0 || file[5] != 0) {
        error = "unknown compression";
        return false;
    }
    if (enciphered && !key) {
        error = "enciphered, and no key given";
        return false;
    }
    std::uint32_t length = be32(&file[12]);
    std::vector<std::uint8_t> stream(file.begin() + kHeaderSize, file.end());
    if (enciphered) applyKeystream(stream.data(), stream.size(), *key);
    payload.assign(length, 0);
    uLongf got = length;
    int rc = uncompress(payload.data(), &got, stream.data(), uLong(stream.size()));
    if (rc != Z_OK || got != length) {
        error = enciphered ? "stream does not inflate (wrong key?)" : "stream does not inflate";
        payload.clear();
        return false;
    }
    return true;
}

void applyKeystream(std::uint8_t* data, std::size_t size, const TextureKey& key) {
    Xorshift128 gen(key);
    std::size_t i = 0;
    while (i < size) {
        std::uint32_t word = gen.next();
        // Each keystream word covers four bytes, least significant byte first.
        for (int b = 0; b < 4 && i < size; ++b, ++i) data[i] ^= std::uint8_t(word >> (8 * b));
    }
}

std::vector<std::uint32_t> keystreamWords(const TextureKey& key, std::size_t count) {
    Xorshift128 gen(key);
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < count; ++i) out.push_back(gen.next());
    return out;
}

}  // namespace artgen
