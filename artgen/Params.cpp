/*
 * Turns manifest text into the values painters draw with, and holds the small string and UTF-8
 * helpers that go with it. The Params getters look a key up in one sorted map and hand back the
 * caller's fallback when it is absent. Numbers then go through strtod and colours through
 * parseColour, which takes a hex form or a palette name and uses the same fallback for text it
 * can't read. Nothing here throws on bad input by design of these getters: a missing or unreadable
 * value just yields the default.
 */
#include "artgen/Params.h"

#include <algorithm>
#include <cstdlib>

#include "engine/codec/Utf8.h"

namespace artgen {

// Moves each channel by the fraction a of its distance to 1, so r 0.2 with a 0.5 gives 0.6. The
// amount is not clamped.
Rgb Rgb::lighter(double a) const { return {r + (1 - r) * a, g + (1 - g) * a, b + (1 - b) * a}; }
Rgb Rgb::darker(double a) const { return {r * (1 - a), g * (1 - a), b * (1 - a)}; }
// The weights sum to 1, so white stays white and black stays black.
Rgb Rgb::grey() const {
    double y = 0.3 * r + 0.59 * g + 0.11 * b;
    return {y, y, y};
}

namespace {

struct Named {
    const char* name;
    unsigned hex;
};

// The cabinet's palette: warm golds, jewel tones and a few plain colours for buttons.
constexpr Named kPalette[] = {
    {"gold", 0xf2c230},     {"darkgold", 0xa8741a}, {"cream", 0xfff1c8},   {"white", 0xffffff},
    {"black", 0x1c1a22},    {"charcoal", 0x34303c}, {"grey", 0x8c8c96},    {"silver", 0xc9ccd6},
    {"red", 0xd8262c},      {"ruby", 0xc4102e},     {"crimson", 0x9c0b22}, {"orange", 0xf08a1c},
    {"amber", 0xf5a623},    {"yellow", 0xffd93b},   {"lemon", 0xf7e04a},   {"green", 0x2fb344},
    {"emerald", 0x0f9d58},  {"lime", 0x8bd43a},     {"teal", 0x11a3a3},    {"cyan", 0x3cc8f0},
    {"blue", 0x2a7de1},     {"sapphire", 0x1746b8}, {"navy", 0x162a66},    {"purple", 0x8a3fd1},
    {"amethyst", 0x7a2bb8}, {"violet", 0xb455e6},   {"pink", 0xf25ca2},    {"magenta", 0xd42a8c},
    {"brown", 0x7a4a22},    {"wood", 0x8f5a2a},     {"velvet", 0x5a0f2e},  {"wine", 0x3c0a1e},
    {"night", 0x120c2a},    {"felt", 0x0d5c36},
};

}  // namespace

Rgb parseColour(std::string_view text, Rgb fallback) {
    // Unpacks 0xRRGGBB, highest byte first: 0xf2c230 gives r = 242 / 255, about 0.95.
    auto fromHex = [](unsigned v) {
        return Rgb{((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
    };
    if (text.size() == 7 && text[0] == '#') {
        char* end = nullptr;
        std::string digits(text.substr(1));
        unsigned v = unsigned(std::strtoul(digits.c_str(), &end, 16));
        // The parse has to stop exactly at the terminator, so "#12x456" gives the fallback and not
        // the value of "12".
        if (end && *end == 0) return fromHex(v);
        return fallback;
    }
    // Names match exactly, including case, so "Gold" falls through to the fallback.
    for (const Named& n : kPalette)
        if (text == n.name) return fromHex(n.hex);
    return fallback;
}

std::string Params::str(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

// strtod reads a leading number and ignores the rest: "12px" gives 12, while "abc" or an empty
// value consumes nothing and gives the fallback.
double Params::num(const std::string& key, double fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    char* end = nullptr;
    double v = std::strtod(it->second.c_str(), &end);
    return end == it->second.c_str() ? fallback : v;
}

// The cast drops the fraction towards zero, so "2.9" gives 2.
int Params::integer(const std::string& key, int fallback) const { return int(num(key, fallback)); }

// An empty value counts as set, and the comparison is case-sensitive, so "No" is on.
bool Params::flag(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return false;
    return it->second != "0" && it->second != "false" && it->second != "no";
}

Rgb Params::colour(const std::string& key, Rgb fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : parseColour(it->second, fallback);
}

std::string Params::canonical() const {
    std::string out;
    for (const auto& [k, v] : values_) out += k + "=" + v + ";";
    return out;
}

const char* languageSuffix(int language) {
    static const char* kSuffix[kLanguageCount] = {"-en", "-zh", "-zh-hant"};
    // Clamping keeps the index inside the table: -1 gives "-en" and 5 gives "-zh-hant".
    return kSuffix[std::clamp(language, 0, kLanguageCount - 1)];
}

std::string pickLanguage(std::string_view text, int language) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t bar = text.find('|', start);
        // When no bar is left, npos is passed on as the length, which takes the rest of the text.
        // Empty parts are kept, so they still count as positions.
        parts.push_back(text.substr(start, bar == std::string_view::npos ? bar : bar - start));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    if (parts.size() == 1) return std::string(parts[0]);
    // The index stops at the last part: for "A|B" and language 2, min(2, 1) picks "B".
    std::size_t i = std::min<std::size_t>(std::max(language, 0), parts.size() - 1);
    // Traditional Chinese falls back to simplified when the manifest gives only two texts.
    return std::string(parts[i]);
}

std::vector<std::string> splitWords(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size()) break;
        std::string word;
        bool quoted = false;
        // Quotes toggle anywhere inside a word and are dropped: text="Big Win" becomes the single
        // word text=Big Win. An unclosed quote runs to the end of the line, and "" alone gives an
        // empty word.
        while (i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t'))) {
            if (line[i] == '"') {
                quoted = !quoted;
            } else {
                word += line[i];
            }
            ++i;
        }
        words.push_back(std::move(word));
    }
    return words;
}

std::string trim(std::string_view text) {
    std::size_t a = 0, b = text.size();
    while (a < b && (text[a] == ' ' || text[a] == '\t' || text[a] == '\r' || text[a] == '\n')) ++a;
    while (b > a && (text[b - 1] == ' ' || text[b - 1] == '\t' || text[b - 1] == '\r' || text[b - 1] == '\n')) --b;
    return std::string(text.substr(a, b - a));
}

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }
bool endsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    // An empty pattern matches at any position, so the loop below would never end.
    if (from.empty()) return text;
    std::size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        // Continues behind the inserted text, so replacing "a" with "aa" does not match its own
        // output again.
        pos += to.size();
    }
    return text;
}

std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char c = s[i];
        // The lead byte's top bits give the sequence length; 0 marks a stray continuation byte or
        // an invalid lead.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte. For E2 82 AC, len is 3, the mask is 0x0f, and
        // 2, 0x02 and 0x2c combine to 0x20ac.
        char32_t cp = len == 1 ? c : c & (0xff >> (len + 1));
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char cc = s[i + k];
            if ((cc >> 6) != 2) ok = false;
            cp = (cp << 6) | (cc & 0x3f);
        }
        if (ok) out.push_back(cp);
        // After a broken sequence only one byte is skipped, so a valid character starting inside
        // it is still found.
        i += ok ? len : 1;
    }
    return out;
}

std::string encodeUtf8(char32_t cp) {
    std::string out;
    engine::appendUtf8(out, cp);
    return out;
}

}  // namespace artgen
