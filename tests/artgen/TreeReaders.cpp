/*
 * Parses generated pictures, texture containers, fonts, JSON and sounds just far enough to check
 * their structure and pull out sizes and counts. Files are first loaded whole with readBytes or
 * readText, and the parsers then work on that memory and return false for input they do not
 * accept. Some also fill an error text, and output arguments may already be partly written when a
 * parser fails. The readers share no state, so they can be called in any order.
 */
#include "tests/artgen/TreeReaders.h"

#include <zlib.h>

#include <cctype>
#include <fstream>
#include <sstream>

namespace slots::test::art {

// A file that cannot be opened gives an empty vector. The parsers refuse empty input, so a missing
// file shows up as a parse failure.
std::vector<std::uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string readText(const std::string& path) {
    // Binary mode keeps line ends and byte counts as they are on disk.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

namespace {

// The top byte is widened before its shift because a uint8_t promotes to int, and 0x80 << 24 does
// not fit a signed 32-bit int. The other shifts stay in range.
std::uint32_t be32(const std::uint8_t* p) { return std::uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]; }
std::uint32_t le32(const std::uint8_t* p) { return std::uint32_t(p[3]) << 24 | p[2] << 16 | p[1] << 8 | p[0]; }

}  // namespace

bool pngSize(const std::vector<std::uint8_t>& b, int& w, int& h) {
    static const std::uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    // 33 bytes are the 8-byte signature plus a complete IHDR chunk: 4 length, 4 type, 13 data and
    // 4 checksum. With that much present, all the fixed offsets below are in range.
    if (b.size() < 33 || !std::equal(sig, sig + 8, b.begin())) return false;
    if (std::string(b.begin() + 12, b.begin() + 16) != "IHDR") return false;
    w = int(be32(&b[16]));
    h = int(be32(&b[20]));
    return b[24] == 8 && b[25] == 6;  // 8-bit RGBA
}

// Steps from segment to segment until it meets the baseline frame header, marker 0xc0, which holds
// the size. Other markers, the progressive 0xc2 among them, are stepped over.
bool jpegSize(const std::vector<std::uint8_t>& b, int& w, int& h) {
    if (b.size() < 4 || b[0] != 0xff || b[1] != 0xd8) return false;
    std::size_t i = 2;
    // The bound keeps the furthest read, b[i + 8], inside the data.
    while (i + 9 < b.size()) {
        if (b[i] != 0xff) return false;
        std::uint8_t marker = b[i + 1];
        std::size_t len = std::size_t(b[i + 2]) << 8 | b[i + 3];
        if (marker == 0xc0) {
            // The frame header stores the height before the width, after two length bytes and one
            // precision byte.
            h = int(b[i + 5]) << 8 | b[i + 6];
            w = int(b[i + 7]) << 8 | b[i + 8];
            return true;
        }
        // The stored length counts its own two bytes but not the two of the marker. A segment at 2
        // with length 16 therefore puts the next marker at 20.
        i += 2 + len;
    }
    return false;
}

bool readPvrCcz(const std::vector<std::uint8_t>& f, const std::array<std::uint32_t, 4>& key, PvrInfo& info,
                std::string& error) {
    // The comma form used throughout this function sets the error text first and then returns
    // false.
    if (f.size() < 16) return error = "short file", false;
    std::string magic(f.begin(), f.begin() + 4);
    if (magic != "CCZ!" && magic != "CCZp") return error = "magic " + magic, false;
    // Container numbers are big-endian, while those of the PVR header inside are little-endian.
    // Compression 0 is the zlib stream inflated below.
    if ((f[4] << 8 | f[5]) != 0 || (f[6] << 8 | f[7]) != 2 || be32(&f[8]) != 0) return error = "header fields", false;
    std::uint32_t length = be32(&f[12]);
    std::vector<std::uint8_t> stream(f.begin() + 16, f.end());
    if (magic == "CCZp") {
        std::uint32_t x = key[0], y = key[1], z = key[2], w = key[3];
        // A xorshift state of four zero words would yield zeros forever, so that key is replaced
        // by fixed start values.
        if ((x | y | z | w) == 0) x = 123456789u, y = 362436069u, z = 521288629u, w = 88675123u;
        auto step = [&]() {
            std::uint32_t t = x ^ (x << 11);
            x = y;
            y = z;
            z = w;
            w = w ^ (w >> 19) ^ t ^ (t >> 8);
            return w;
        };
        // The first 16 outputs are thrown away. The count is part of the format: one more or less
        // shifts the whole keystream.
        for (int i = 0; i < 16; ++i) step();
        std::uint32_t word = 0;
        for (std::size_t i = 0; i < stream.size(); ++i) {
            if (i % 4 == 0) word = step();
            // One word covers four bytes, lowest byte first, and the count starts at the first
            // byte after the 16-byte header.
            stream[i] ^= std::uint8_t(word >> (8 * (i % 4)));
        }
    }
    std::vector<std::uint8_t> pvr(length);
    // On entry this is the room in the buffer, on return the number of bytes written. A stream
    // that is too long makes uncompress fail, and one that is too short is caught by got !=
    // length. A wrong key normally ends here as well, since the deciphered bytes are no valid zlib
    // stream.
    uLongf got = length;
    if (uncompress(pvr.data(), &got, stream.data(), uLong(stream.size())) != Z_OK || got != length)
        return error = "zlib stream does not inflate to the declared length", false;
    if (pvr.size() < 52 || le32(&pvr[0]) != 0x03525650u) return error = "not PVR v3", false;
    // Four channel names followed by the bits of each channel.
    static const std::uint8_t format[8] = {'r', 'g', 'b', 'a', 8, 8, 8, 8};
    if (!std::equal(format, format + 8, pvr.begin() + 8)) return error = "pixel format is not RGBA8888", false;
    info.flags = le32(&pvr[4]);
    // Height comes before width in the PVR header.
    info.height = int(le32(&pvr[24]));
    info.width = int(le32(&pvr[28]));
    // With a single image and no metadata the pixels start directly at byte 52, which the size
    // check below relies on.
    if (le32(&pvr[32]) != 1 || le32(&pvr[36]) != 1 || le32(&pvr[40]) != 1 || le32(&pvr[44]) != 1 || le32(&pvr[48]) != 0)
        return error = "depth/surfaces/faces/mipmaps/metadata", false;
    // A 3 by 2 picture must be exactly 52 + 24 = 76 bytes. The cast makes the product a size_t
    // instead of an int.
    if (pvr.size() != 52 + std::size_t(info.width) * info.height * 4) return error = "pixel data size", false;
    return true;
}

namespace {

// "key=value key="quoted value"" -> fields.
std::map<std::string, std::string> fields(const std::string& line) {
    std::map<std::string, std::string> out;
    std::size_t i = line.find(' ');
    while (i != std::string::npos && i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        std::size_t eq = line.find('=', i);
        if (eq == std::string::npos) break;
        std::string key = line.substr(i, eq - i), value;
        std::size_t j = eq + 1;
        // Quotes are dropped, and a quoted value may contain spaces.
        if (j < line.size() && line[j] == '"') {
            std::size_t close = line.find('"', j + 1);
            value = line.substr(j + 1, close - j - 1);
            j = close + 1;
        } else {
            std::size_t sp = line.find(' ', j);
            // The last value on a line has no space after it, so it takes the rest, and j becomes
            // npos, which ends the loop.
            value = line.substr(j, sp == std::string::npos ? std::string::npos : sp - j);
            j = sp;
        }
        out[key] = value;
        i = j;
    }
    return out;
}

}  // namespace

// Takes the text line by line and lets the tag decide where the fields go. Counters and ids are
// added to what the font already holds, so pass a fresh BmFont.
bool readBmFont(const std::string& text, BmFont& font, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        std::string tag = line.substr(0, line.find(' '));
        auto f = fields(line);
        if (tag == "info") font.info = f;
        else if (tag == "common") font.common = f;
        else if (tag == "page") font.page = f;
        else if (tag == "chars") font.declaredChars = std::stoi(f["count"]);
        else if (tag == "char") {
            // A glyph line must carry all ten fields, although just the id is kept.
            for (const char* k : {"id", "x", "y", "width", "height", "xoffset", "yoffset", "xadvance", "page", "chnl"})
                if (!f.count(k)) return error = "char line " + std::to_string(n) + " lacks " + k, false;
            font.ids.push_back(unsigned(std::stoul(f["id"])));
            ++font.charLines;
        } else if (tag == "kernings") font.declaredKernings = std::stoi(f["count"]);
        else if (tag == "kerning") ++font.kerningLines;
        else if (!line.empty()) return error = "unknown line " + std::to_string(n) + ": " + tag, false;
    }
    if (font.info.empty() || font.common.empty() || font.page.empty()) return error = "info, common or page missing", false;
    // The declared counts start at -1, so a missing chars or kernings line fails here even when
    // the font has no such entries.
    if (font.declaredChars != font.charLines) return error = "chars count differs from char lines", false;
    if (font.declaredKernings != font.kerningLines) return error = "kernings count differs from kerning lines", false;
    return true;
}

namespace {

// A recursive-descent checker that moves i through the text and builds no values. It keeps a
// reference, so the text must outlive it. Because s is const, reading s[s.size()] yields a null
// character, which lets the code look at s[i] after ws() without a bounds test.
struct Json {
    const std::string& s;
    std::size_t i = 0;
    std::string error;
    int depth = 0;
    void ws() {
        while (i < s.size() && std::isspace((unsigned char)s[i])) ++i;
    }
    bool fail(const std::string& what) {
        error = what + " at byte " + std::to_string(i);
        return false;
    }
    // Matches the word alone and leaves what follows to the caller: in [truex] the x fails as a
    // missing comma or bracket.
    bool literal(const char* word) {
        std::string w(word);
        if (s.compare(i, w.size(), w) != 0) return fail("bad literal");
        i += w.size();
        return true;
    }
    bool string() {
        if (s[i] != '"') return fail("expected string");
        for (++i; i < s.size(); ++i) {
            // The byte after a backslash is skipped, so an escaped quote does not close the
            // string.
            if (s[i] == '\\') {
                ++i;
            } else if (s[i] == '"') {
                ++i;
                return true;
            } else if ((unsigned char)s[i] < 0x20) {
                return fail("control character in string");
            }
        }
        return fail("unterminated string");
    }
    bool number() {
        std::size_t start = i;
        if (s[i] == '-') ++i;
        while (i < s.size() && (std::isdigit((unsigned char)s[i]) || s[i] == '.' || s[i] == 'e' || s[i] == 'E' ||
                                s[i] == '+' || s[i] == '-'))
            ++i;
        return i > start ? true : fail("bad number");
    }
    // Picks the rule from the first character and recurses for members and elements. Anything that
    // starts no other kind of value goes to number(), so a stray letter is reported as a bad
    // number.
    bool value() {
        ws();
        if (i >= s.size()) return fail("unexpected end");
        // Limits recursion: 64 values may be nested, the 65th fails. The early return leaves depth
        // raised, which has no effect because a failure ends the whole parse.
        if (++depth > 64) return fail("too deep");
        bool ok;
        char c = s[i];
        if (c == '{') {
            ++i;
            ws();
            ok = true;
            if (s[i] == '}') {
                ++i;
            } else {
                while (ok) {
                    ws();
                    ok = string();
                    ws();
                    // The test of ok comes first, so after a bad key nothing is consumed and the
                    // first error text survives.
                    if (ok && s[i++] != ':') ok = fail("expected ':'");
                    ok = ok && value();
                    ws();
                    if (!ok) break;
                    if (s[i] == ',') {
                        ++i;
                        // Back at the top a key is required, so a comma before the closing brace
                        // is refused.
                        continue;
                    }
                    if (s[i] == '}') {
                        ++i;
                        break;
                    }
                    ok = fail("expected ',' or '}'");
                }
            }
        } else if (c == '[') {
            ++i;
            ws();
            ok = true;
            if (s[i] == ']') {
                ++i;
            } else {
                while (ok) {
                    ok = value();
                    ws();
                    if (!ok) break;
                    if (s[i] == ',') {
                        ++i;
                        continue;
                    }
                    if (s[i] == ']') {
                        ++i;
                        break;
                    }
                    ok = fail("expected ',' or ']'");
                }
            }
        } else if (c == '"') {
            ok = string();
        } else if (c == 't') {
            ok = literal("true");
        } else if (c == 'f') {
            ok = literal("false");
        } else if (c == 'n') {
            ok = literal("null");
        } else {
            ok = number();
        }
        --depth;
        return ok;
    }
};

}  // namespace

bool jsonWellFormed(const std::string& text, std::string& error) {
    Json j{text, 0, {}, 0};
    bool ok = j.value();
    j.ws();
    // One value must use up the whole text: "1 2" parses the 1 and then fails at byte 2.
    if (ok && j.i != text.size()) ok = j.fail("trailing characters");
    error = j.error;
    return ok;
}

bool mp3Frames(const std::vector<std::uint8_t>& b, int& frames, int& sampleRate, std::string& error) {
    // Indexes 0 and 15 have no usable rate. Their 0 is refused below, before it could produce a
    // frame length.
    static const int kBitrates[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    static const int kRates[4] = {44100, 48000, 32000, 0};
    std::size_t i = 0;
    frames = 0;
    while (i + 4 <= b.size()) {
        // MPEG-1 Layer III: sync 11 bits, version 11, layer 01.
        if (b[i] != 0xff || (b[i + 1] & 0xfe) != 0xfa) {
            error = "no frame sync at byte " + std::to_string(i);
            return false;
        }
        int bitrate = kBitrates[b[i + 2] >> 4] * 1000, rate = kRates[(b[i + 2] >> 2) & 3], padding = (b[i + 2] >> 1) & 1;
        if (bitrate == 0 || rate == 0) {
            error = "bad bit rate or sample rate at byte " + std::to_string(i);
            return false;
        }
        sampleRate = rate;
        // The integer division drops the fraction and the padding bit adds a byte. At 128 kbit/s
        // and 44100 Hz that is 417 bytes, or 418 with padding.
        i += std::size_t(144 * bitrate / rate + padding);
        ++frames;
    }
    if (frames == 0) error = "no frames";
    return frames > 0;
}

// Accepts just the plain layout of a 44-byte header followed by samples. An extra chunk before or
// after the data makes it fail.
bool wavInfo(const std::vector<std::uint8_t>& b, int& channels, int& rate, int& bits, std::size_t& dataBytes) {
    if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF" || std::string(b.begin() + 8, b.begin() + 16) != "WAVEfmt ")
        return false;
    // A format chunk of 16 bytes with format code 1 is uncompressed PCM.
    if (le32(&b[16]) != 16 || (b[20] | b[21] << 8) != 1) return false;
    channels = b[22] | b[23] << 8;
    rate = int(le32(&b[24]));
    bits = b[34] | b[35] << 8;
    if (std::string(b.begin() + 36, b.begin() + 40) != "data") return false;
    dataBytes = le32(&b[40]);
    // Both stored sizes must agree with the real file: the data size leaves out the 44 header
    // bytes, the RIFF size leaves out the first 8.
    return dataBytes + 44 == b.size() && le32(&b[4]) == b.size() - 8;
}

}  // namespace slots::test::art
