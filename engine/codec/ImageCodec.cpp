/*
 * Turns PNG, JPEG, PVR and .pvr.ccz bytes into RGBA images, and writes PVR, .pvr.ccz and PNG.
 * decode chooses by the leading bytes: a .pvr.ccz has its header checked, is deciphered when
 * marked so, inflated and then read as PVR, while bytes that match neither container go to
 * stb_image. decodeHeader takes the same branches but stops once the size is known. The texture
 * key and the premultiplied declaration are process-wide state behind one mutex, so set them
 * before decoding images that depend on them.
 */
#include "engine/codec/ImageCodec.h"

#include <stb_image.h>
#include <stb_image_write.h>
#include <zlib.h>

#include <cstring>
#include <fstream>
#include <mutex>


namespace engine::image {

namespace {

constexpr std::size_t kCczHeader = 16;
constexpr std::size_t kPvrHeader = 52;
constexpr std::uint32_t kPvrVersion = 0x03525650;  // "PVR\3" little-endian
constexpr std::uint32_t kPvrPremultipliedFlag = 0x02;
// Largest picture we accept (artgen's atlases are at most 4096 square): keeps a damaged length
// field from asking for gigabytes.
constexpr int kMaxSide = 8192;
// Room for one 4096 x 4096 RGBA image, its PVR header and 1 MiB to spare: 68,157,492 bytes. Inside
// a .pvr.ccz this binds before kMaxSide does: 8192 x 2048 still fits, 8192 x 8192 does not.
constexpr std::size_t kMaxPayload = std::size_t(4096) * 4096 * 4 + kPvrHeader + (1u << 20);
// Deflate never expands more than about 1032 to 1, so a stream of n bytes cannot hold more than
// this; a larger declared size is damage, and is refused before anything is allocated for it.
std::size_t mostInflatedFrom(std::size_t compressed) { return compressed * 1032 + 4096; }

// The mutex guards both fields; the functions below hold it just long enough to copy or assign one
// of them.
struct Settings {
    std::mutex mutex;
    std::optional<TextureKey> key;
    bool pvrPremultiplied = false;
};
// Built on first use, so code that runs during static initialisation elsewhere can already call
// the setters.
Settings& settings() {
    static Settings s;
    return s;
}

void fail(std::string* error, const std::string& reason) {
    if (error) *error = reason;
}

std::uint32_t bigEndian32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}
std::uint16_t bigEndian16(const std::uint8_t* p) { return std::uint16_t((p[0] << 8) | p[1]); }
std::uint32_t littleEndian32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}
void putBigEndian32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(v >> shift));
}
void putLittleEndian32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(std::uint8_t(v >> shift));
}

// Looks at the four magic bytes alone, where 'p' marks an enciphered stream; readCczHeader checks
// that the full 16-byte header is there.
bool isCcz(const std::vector<std::uint8_t>& b) {
    return b.size() >= 4 && b[0] == 'C' && b[1] == 'C' && b[2] == 'Z' && (b[3] == '!' || b[3] == 'p');
}
bool isPvr(const std::vector<std::uint8_t>& b) { return b.size() >= 4 && littleEndian32(b.data()) == kPvrVersion; }

// The xorshift128 generator behind applyKeystream and keystreamWords. Its output depends on the
// key alone, so the seeding, the warm-up count and the step are part of the file format: changing
// one makes existing enciphered files unreadable.
class Keystream {
public:
    explicit Keystream(const TextureKey& key) : x_(key[0]), y_(key[1]), z_(key[2]), w_(key[3]) {
        // An all-zero state would make xorshift return zeros for ever, so fixed non-zero words
        // take its place.
        if ((x_ | y_ | z_ | w_) == 0) {
            x_ = 123456789;
            y_ = 362436069;
            z_ = 521288629;
            w_ = 88675123;
        }
        for (int i = 0; i < 16; ++i) next();  // warm-up, outputs discarded
    }
    std::uint32_t next() {
        // Must be taken from x_ before the lines below move the other three words down over it.
        const std::uint32_t t = x_ ^ (x_ << 11);
        x_ = y_;
        y_ = z_;
        z_ = w_;
        w_ = w_ ^ (w_ >> 19) ^ t ^ (t >> 8);
        return w_;
    }

private:
    std::uint32_t x_, y_, z_, w_;
};

struct CczHeader {
    bool enciphered = false;
    std::uint32_t length = 0;  // of the payload
};

std::optional<CczHeader> readCczHeader(const std::vector<std::uint8_t>& file, std::string* error) {
    if (file.size() < kCczHeader || !isCcz(file)) {
        fail(error, "not a .pvr.ccz file");
        return std::nullopt;
    }
    // Zero is the compression type makeCcz writes for its zlib stream; other types are refused.
    if (bigEndian16(&file[4]) != 0) {
        fail(error, "unknown .pvr.ccz compression type");
        return std::nullopt;
    }
    CczHeader h;
    h.enciphered = file[3] == 'p';
    h.length = bigEndian32(&file[12]);
    // The length comes straight from the file and sizes the output buffer, so it is bounded first.
    // A stream of 1,000 bytes may claim at most 1000 * 1032 + 4096 = 1,036,096. The size check
    // above keeps the subtraction from wrapping.
    if (h.length == 0 || h.length > kMaxPayload || h.length > mostInflatedFrom(file.size() - kCczHeader)) {
        fail(error, "implausible .pvr.ccz payload length");
        return std::nullopt;
    }
    return h;
}

// The zlib stream of a .pvr.ccz file, deciphered when needed.
std::optional<std::vector<std::uint8_t>> cczStream(const std::vector<std::uint8_t>& file, const CczHeader& h,
                                                   const TextureKey* key, std::string* error) {
    // Copied because deciphering works in place and the caller's file bytes are const.
    std::vector<std::uint8_t> stream(file.begin() + kCczHeader, file.end());
    if (h.enciphered) {
        // The key matters for enciphered files alone; a plain file opens with or without one.
        if (!key) {
            fail(error, "enciphered texture but no texture key is set");
            return std::nullopt;
        }
        applyKeystream(stream.data(), stream.size(), *key);
    }
    return stream;
}

// Inflates the stream into exactly `length` bytes; false when it ends early, runs on or breaks.
bool inflateExactly(const std::vector<std::uint8_t>& stream, std::vector<std::uint8_t>& out, std::size_t length) {
    out.resize(length);
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return false;
    z.next_in = const_cast<Bytef*>(stream.data());
    z.avail_in = uInt(stream.size());
    z.next_out = out.data();
    z.avail_out = uInt(length);
    const int rc = inflate(&z, Z_FINISH);
    // The buffer has exactly the declared size. A stream that holds more runs out of room and
    // never reaches Z_STREAM_END; one that holds less ends with a smaller total_out. Both count as
    // broken.
    const bool ok = rc == Z_STREAM_END && z.total_out == length;
    inflateEnd(&z);
    return ok;
}

// Inflates the first `length` bytes only (or fewer, when the stream is shorter or breaks).
std::vector<std::uint8_t> inflatePrefix(const std::vector<std::uint8_t>& stream, std::size_t length) {
    std::vector<std::uint8_t> out(length);
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return {};
    z.next_in = const_cast<Bytef*>(stream.data());
    z.avail_in = uInt(stream.size());
    z.next_out = out.data();
    z.avail_out = uInt(length);
    // The result is ignored on purpose: stopping because the output is full is the normal case
    // here, and after an error the bytes already written are still counted.
    inflate(&z, Z_SYNC_FLUSH);
    // avail_out is now the space left unused: if 52 bytes were asked for and 20 are left, 32 are
    // kept.
    out.resize(length - z.avail_out);
    inflateEnd(&z);
    return out;
}

// Hands out a copy, so decoding runs without holding the mutex. `has` tells an unset key from one
// that was set to zeros.
TextureKey currentKeyOrZero(bool& has) {
    std::lock_guard<std::mutex> lock(settings().mutex);
    has = settings().key.has_value();
    return settings().key.value_or(TextureKey{});
}

bool pvrDeclaredPremultiplied() {
    std::lock_guard<std::mutex> lock(settings().mutex);
    return settings().pvrPremultiplied;
}

// What the decoders need from a PVR header; pixelOffset counts from the start of the PVR data.
struct PvrInfo {
    int width = 0, height = 0;
    std::size_t pixelOffset = 0;
    bool premultiplied = false;
};

// Touches just the first 52 bytes, so decodeHeader can pass a bare prefix. Whether the pixels are
// really there is for decodePvr to check.
std::optional<PvrInfo> readPvrHeader(const std::vector<std::uint8_t>& p, std::string* error) {
    if (p.size() < kPvrHeader || littleEndian32(p.data()) != kPvrVersion) {
        fail(error, "not a PVR v3 image");
        return std::nullopt;
    }
    static const std::uint8_t kRgba8888[8] = {'r', 'g', 'b', 'a', 8, 8, 8, 8};
    // Four channel names followed by the bits of each; other orders or depths are refused, since
    // the pixels are later copied without conversion.
    if (std::memcmp(&p[8], kRgba8888, 8) != 0) {
        fail(error, "PVR pixel format is not RGBA8888");
        return std::nullopt;
    }
    if (littleEndian32(&p[20]) != 0) {
        fail(error, "PVR channel type is not unsigned byte");
        return std::nullopt;
    }
    PvrInfo info;
    // The header stores height before width; makePvr writes them in the same order.
    const std::uint32_t height = littleEndian32(&p[24]);
    const std::uint32_t width = littleEndian32(&p[28]);
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
        fail(error, "implausible PVR size");
        return std::nullopt;
    }
    info.width = int(width);
    info.height = int(height);
    // The declaration can add the premultiplied mark but not remove it: a header that sets the
    // flag wins either way.
    info.premultiplied = (littleEndian32(&p[4]) & kPvrPremultipliedFlag) != 0 || pvrDeclaredPremultiplied();
    const std::uint32_t metadata = littleEndian32(&p[48]);
    if (metadata > kMaxPayload) {
        fail(error, "implausible PVR metadata size");
        return std::nullopt;
    }
    // Metadata sits between header and pixels: with 12 bytes of it the pixels start at 52 + 12 =
    // 64.
    info.pixelOffset = kPvrHeader + metadata;
    return info;
}

std::optional<Image> decodePvr(const std::vector<std::uint8_t>& payload, std::string* error) {
    auto info = readPvrHeader(payload, error);
    if (!info) return std::nullopt;
    const std::size_t bytes = std::size_t(info->width) * std::size_t(info->height) * 4;
    // The first comparison has to come first, as it keeps the subtraction in the second from
    // wrapping. Bytes after the first image are ignored.
    if (payload.size() < info->pixelOffset || payload.size() - info->pixelOffset < bytes) {
        fail(error, "PVR image is shorter than its size says");
        return std::nullopt;
    }
    Image image;
    image.width = info->width;
    image.height = info->height;
    image.rgba.assign(payload.begin() + std::ptrdiff_t(info->pixelOffset),
                      payload.begin() + std::ptrdiff_t(info->pixelOffset + bytes));
    image.premultipliedAlpha = info->premultiplied;
    return image;
}

std::optional<Image> decodeStb(const std::vector<std::uint8_t>& bytes, std::string* error) {
    // stb_image takes the length as an int; the 1 GiB limit keeps the casts below in range.
    if (bytes.size() > std::size_t(1) << 30) {
        fail(error, "picture file too large");
        return std::nullopt;
    }
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels) || w <= 0 || h <= 0 ||
        w > kMaxSide || h > kMaxSide) {
        fail(error, "not a PNG or JPEG picture we can read");
        return std::nullopt;
    }
    // PNG pixels are a deflate stream too: a header promising more than the file can hold is
    // refused before the decoder allocates for it.
    const bool png = bytes.size() > 4 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G';
    if (png && std::size_t(w) * std::size_t(h) > mostInflatedFrom(bytes.size())) {
        fail(error, "PNG is shorter than its size says");
        return std::nullopt;
    }
    // The last argument asks for four channels whatever the file holds, so pictures without alpha
    // come back opaque and the buffer is always w * h * 4 bytes.
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) {
        fail(error, std::string("picture does not decode: ") + stbi_failure_reason());
        return std::nullopt;
    }
    Image image;
    image.width = w;
    image.height = h;
    image.rgba.assign(pixels, pixels + std::size_t(w) * std::size_t(h) * 4);
    // The pixels belong to stb_image and have been copied above, so they are released here.
    stbi_image_free(pixels);
    // stb_image gives straight alpha. The flag must be false before the call, or premultiply would
    // return without touching the colours.
    image.premultipliedAlpha = false;
    premultiply(image);
    return image;
}

}  // namespace

void setTextureKey(const TextureKey& key) {
    std::lock_guard<std::mutex> lock(settings().mutex);
    settings().key = key;
}

void clearTextureKey() {
    std::lock_guard<std::mutex> lock(settings().mutex);
    settings().key.reset();
}

std::optional<TextureKey> textureKey() {
    std::lock_guard<std::mutex> lock(settings().mutex);
    return settings().key;
}

void setPvrImagesHavePremultipliedAlpha(bool premultiplied) {
    std::lock_guard<std::mutex> lock(settings().mutex);
    settings().pvrPremultiplied = premultiplied;
}

// Each keystream word covers four bytes, lowest byte first: data[0] takes bits 0 to 7, data[3]
// bits 24 to 31, and data[4] starts the next word. The keystream restarts on each call, so a
// stream has to be passed whole, not in pieces.
void applyKeystream(std::uint8_t* data, std::size_t size, const TextureKey& key) {
    Keystream ks(key);
    std::uint32_t word = 0;
    for (std::size_t i = 0; i < size; ++i) {
        if (i % 4 == 0) word = ks.next();
        data[i] ^= std::uint8_t(word >> (8 * (i % 4)));
    }
}

std::vector<std::uint32_t> keystreamWords(const TextureKey& key, std::size_t count) {
    Keystream ks(key);
    std::vector<std::uint32_t> words(count);
    for (auto& w : words) w = ks.next();
    return words;
}

std::optional<std::vector<std::uint8_t>> openCcz(const std::vector<std::uint8_t>& file, const TextureKey* key,
                                                 std::string* error) {
    auto header = readCczHeader(file, error);
    if (!header) return std::nullopt;
    auto stream = cczStream(file, *header, key, error);
    if (!stream) return std::nullopt;
    std::vector<std::uint8_t> payload;
    if (!inflateExactly(*stream, payload, header->length)) {
        // A wrong key is not noticed while deciphering; it yields noise that zlib then rejects.
        // That is why the message suggests the key for enciphered files alone.
        fail(error, header->enciphered ? "texture stream is broken (wrong texture key?)" : "texture stream is broken");
        return std::nullopt;
    }
    return payload;
}

std::vector<std::uint8_t> makeCcz(const std::vector<std::uint8_t>& payload, const TextureKey* key) {
    // compressBound gives the worst case, so compress2 has enough room; it then sets size to the
    // bytes really written and the buffer is cut to that.
    uLongf size = compressBound(uLong(payload.size()));
    std::vector<std::uint8_t> stream(size);
    // zlib's default level: a 2048 x 2048 atlas packs in a fraction of a second, and level 9 saves
    // only a few per cent.
    compress2(stream.data(), &size, payload.data(), uLong(payload.size()), Z_DEFAULT_COMPRESSION);
    stream.resize(size);
    // Enciphering comes after compression because keystreamed bytes would hardly compress, and
    // openCcz undoes the steps in the reverse order.
    if (key) applyKeystream(stream.data(), stream.size(), *key);
    std::vector<std::uint8_t> out = {'C', 'C', 'Z', std::uint8_t(key ? 'p' : '!'), 0, 0, 0, 2};
    putBigEndian32(out, 0);
    // The length before compression, which openCcz uses to size its output and demands exactly.
    putBigEndian32(out, std::uint32_t(payload.size()));
    out.insert(out.end(), stream.begin(), stream.end());
    return out;
}

// Writes the 52 header bytes in the order readPvrHeader expects: flags at 4, format at 8, channel
// type at 20, height at 24, width at 28, metadata size at 48. The pixels go out as they are; the
// flag alone records whether they are premultiplied.
std::vector<std::uint8_t> makePvr(const Image& image) {
    std::vector<std::uint8_t> out;
    out.reserve(kPvrHeader + image.rgba.size());
    putLittleEndian32(out, kPvrVersion);
    putLittleEndian32(out, image.premultipliedAlpha ? kPvrPremultipliedFlag : 0);
    for (std::uint8_t b : {std::uint8_t('r'), std::uint8_t('g'), std::uint8_t('b'), std::uint8_t('a'), std::uint8_t(8),
                           std::uint8_t(8), std::uint8_t(8), std::uint8_t(8)})
        out.push_back(b);
    putLittleEndian32(out, 0);  // colour space: linear RGB
    putLittleEndian32(out, 0);  // channel type: unsigned byte, normalised
    putLittleEndian32(out, std::uint32_t(image.height));
    putLittleEndian32(out, std::uint32_t(image.width));
    for (int i = 0; i < 4; ++i) putLittleEndian32(out, 1);  // depth, surfaces, faces, mipmaps
    putLittleEndian32(out, 0);  // metadata size
    out.insert(out.end(), image.rgba.begin(), image.rgba.end());
    return out;
}

std::optional<Image> decode(const std::vector<std::uint8_t>& bytes, std::string* error) {
    if (isCcz(bytes)) {
        bool hasKey = false;
        const TextureKey key = currentKeyOrZero(hasKey);
        // With no key installed a null goes down, so an enciphered file fails with the missing-key
        // message instead of being deciphered with zeros.
        auto payload = openCcz(bytes, hasKey ? &key : nullptr, error);
        if (!payload) return std::nullopt;
        return decodePvr(*payload, error);
    }
    if (isPvr(bytes)) return decodePvr(bytes, error);
    return decodeStb(bytes, error);
}

std::optional<Image> decodeHeader(const std::vector<std::uint8_t>& bytes, std::string* error) {
    std::optional<PvrInfo> info;
    if (isCcz(bytes)) {
        auto header = readCczHeader(bytes, error);
        if (!header) return std::nullopt;
        bool hasKey = false;
        const TextureKey key = currentKeyOrZero(hasKey);
        auto stream = cczStream(bytes, *header, hasKey ? &key : nullptr, error);
        if (!stream) return std::nullopt;
        // The size lies within the first 52 bytes of the payload, so damage further into the
        // stream goes unnoticed here and shows up in decode.
        const std::vector<std::uint8_t> prefix = inflatePrefix(*stream, kPvrHeader);
        if (prefix.size() < kPvrHeader) {
            fail(error, header->enciphered ? "texture stream is broken (wrong texture key?)" : "texture stream is broken");
            return std::nullopt;
        }
        info = readPvrHeader(prefix, error);
    } else if (isPvr(bytes)) {
        info = readPvrHeader(bytes, error);
    } else {
        int w = 0, h = 0, channels = 0;
        if (bytes.size() > std::size_t(1) << 30 ||
            !stbi_info_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels) || w <= 0 || h <= 0) {
            fail(error, "not a PNG or JPEG picture we can read");
            return std::nullopt;
        }
        // premultipliedAlpha keeps its default of true, matching what decodeStb returns once it
        // has premultiplied.
        Image image;
        image.width = w;
        image.height = h;
        return image;
    }
    if (!info) return std::nullopt;
    Image image;
    image.width = info->width;
    image.height = info->height;
    image.premultipliedAlpha = info->premultiplied;
    return image;
}

void premultiply(Image& image) {
    if (image.premultipliedAlpha) return;
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        const unsigned a = image.rgba[i + 3];
        // Adding 127 rounds to the nearest value: colour 200 at alpha 128 gives (25600 + 127) /
        // 255 = 100. Alpha itself is left alone.
        for (int c = 0; c < 3; ++c) image.rgba[i + c] = std::uint8_t((image.rgba[i + c] * a + 127) / 255);
    }
    image.premultipliedAlpha = true;
}

void unpremultiply(Image& image) {
    if (!image.premultipliedAlpha) return;
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        const unsigned a = image.rgba[i + 3];
        // Alpha 0 would divide by zero and has no colour left to recover; at 255 the colours are
        // unchanged.
        if (a == 0 || a == 255) continue;
        // Rounding in both directions can lose a step: the 100 from colour 200 at alpha 128 comes
        // back as (25500 + 64) / 128 = 199. The cap matters for a colour above its alpha, such as
        // 200 at alpha 100, which would give 510.
        for (int c = 0; c < 3; ++c)
            image.rgba[i + c] = std::uint8_t(std::min(255u, (image.rgba[i + c] * 255 + a / 2) / a));
    }
    image.premultipliedAlpha = false;
}

std::vector<std::uint8_t> encodePng(const Image& image) {
    if (!image.hasPixels()) return {};
    std::vector<std::uint8_t> out;
    // stb_image_write takes a plain function pointer, so the lambda captures nothing and gets the
    // output vector through `context`.
    auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::uint8_t*>(data);
        static_cast<std::vector<std::uint8_t>*>(context)->insert(static_cast<std::vector<std::uint8_t>*>(context)->end(),
                                                                  bytes, bytes + size);
    };
    // Rows are tightly packed, hence the stride of width * 4; hasPixels has already confirmed that
    // the buffer is that long.
    if (!stbi_write_png_to_func(append, &out, image.width, image.height, 4, image.rgba.data(), image.width * 4))
        return {};
    return out;
}

bool writePng(const std::string& path, const Image& image) {
    auto bytes = encodePng(image);
    // Encoding comes before opening, so an image without pixels leaves an existing file at `path`
    // untouched.
    if (bytes.empty()) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // If the file could not be opened, write does nothing and the stream stays failed, so this is
    // false.
    return bool(out);
}

}  // namespace engine::image
