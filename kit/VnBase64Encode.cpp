/*
 * Converts bytes to padded base64 text and back. Encoding packs three bytes into 24 bits and cuts
 * them into four 6-bit indexes into the alphabet; decoding reverses this through a table built
 * from the same alphabet, so the two stay in step.
 */
#include "kit/VnBase64Encode.h"

#include "kit/LogUtil.h"

namespace vantorel {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Maps a character to its 6-bit value, with -1 for bytes outside the alphabet. The unsigned char
// index matters because a plain char may be negative.
struct DecodeTable {
    signed char value[256];
    DecodeTable() {
        for (signed char& v : value) v = -1;
        for (int i = 0; i < 64; ++i) value[static_cast<unsigned char>(kAlphabet[i])] = static_cast<signed char>(i);
    }
};
const DecodeTable kDecode;

}  // namespace

std::string VnBase64Encode::encode(std::string_view bytes) {
    return encode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

std::string VnBase64Encode::encode(const unsigned char* bytes, std::size_t length) {
    std::string out;
    out.reserve((length + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= length; i += 3) {
        // "Man" packs to 0x4D616E, whose indexes 19, 22, 5 and 46 spell "TWFu".
        unsigned v = (unsigned{bytes[i]} << 16) | (unsigned{bytes[i + 1]} << 8) | bytes[i + 2];
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(kAlphabet[(v >> 6) & 63]);
        out.push_back(kAlphabet[v & 63]);
    }
    // One leftover byte needs two characters and two pads, so "M" becomes "TQ=="; two bytes need
    // three and one.
    if (std::size_t rest = length - i) {
        unsigned v = unsigned{bytes[i]} << 16;
        if (rest == 2) v |= unsigned{bytes[i + 1]} << 8;
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(rest == 2 ? kAlphabet[(v >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

// The result is built apart and stored at the end, so text may view the same string that bytes
// points to. A null bytes still gives the verdict.
bool VnBase64Encode::decode(std::string_view text, std::string* bytes) {
    std::string out;
    out.reserve(text.size() * 3 / 4 + 1);
    unsigned bits = 0;
    int count = 0;
    bool sawPad = false;
    for (char ch : text) {
        if (ch == '=') {
            sawPad = true;
            break;
        }
        int v = kDecode.value[static_cast<unsigned char>(ch)];
        // Line breaks, spaces and other foreign characters are skipped, not rejected.
        if (v < 0) continue;
        bits = (bits << 6) | static_cast<unsigned>(v);
        if (++count == 4) {
            out.push_back(static_cast<char>((bits >> 16) & 0xFF));
            out.push_back(static_cast<char>((bits >> 8) & 0xFF));
            out.push_back(static_cast<char>(bits & 0xFF));
            bits = 0;
            count = 0;
        }
    }
    if (sawPad) {
        // A single character holds 6 bits, too few for a byte.
        if (count == 1) {
            LogUtil::error("base64Decode: encoding incomplete: at least 2 bits missing");
            LogUtil::error("Base64Utils: error decoding");
            if (bytes) bytes->clear();
            return false;
        }
        // Two characters hold 12 bits, and the low 4 are filler: "TQ" gives 1232, and 1232 >> 4 is
        // 77, "M". Three hold 18 bits with 2 of filler.
        if (count == 2) {
            out.push_back(static_cast<char>((bits >> 4) & 0xFF));
        } else if (count == 3) {
            out.push_back(static_cast<char>((bits >> 10) & 0xFF));
            out.push_back(static_cast<char>((bits >> 2) & 0xFF));
        }
    }
    if (bytes) *bytes = std::move(out);
    return true;
}

}  // namespace vantorel
