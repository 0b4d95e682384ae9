#pragma once
// Drawing parameters of one manifest entry (key=value pairs) and the colours they name.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace artgen {

struct Rgb {
    double r = 0, g = 0, b = 0;  // 0..1

    [[nodiscard]] Rgb lighter(double amount) const;  // towards white by amount (0..1)
    [[nodiscard]] Rgb darker(double amount) const;   // towards black by amount (0..1)
    [[nodiscard]] Rgb grey() const;                  // same brightness, no hue
};

// "#rrggbb" or one of the palette names (gold, ruby, emerald, sapphire, ...); fallback otherwise.
Rgb parseColour(std::string_view text, Rgb fallback);

class Params {
public:
    Params() = default;
    void set(std::string key, std::string value) { values_[std::move(key)] = std::move(value); }
    [[nodiscard]] bool has(const std::string& key) const { return values_.count(key) != 0; }
    [[nodiscard]] std::string str(const std::string& key, const std::string& fallback = {}) const;
    [[nodiscard]] double num(const std::string& key, double fallback) const;
    [[nodiscard]] int integer(const std::string& key, int fallback) const;
    [[nodiscard]] bool flag(const std::string& key) const;  // present and not "0"/"false"/"no"
    [[nodiscard]] Rgb colour(const std::string& key, Rgb fallback) const;
    [[nodiscard]] const std::map<std::string, std::string>& all() const { return values_; }
    // Every pair as "k=v;" in key order: what stamps hash.
    [[nodiscard]] std::string canonical() const;

private:
    std::map<std::string, std::string> values_;
};

// Languages of the localised files, in the order their texts are written in the manifest
// ("English|简体|繁體"): index 0 "-en", 1 "-zh", 2 "-zh-hant".
inline constexpr int kLanguageCount = 3;
const char* languageSuffix(int language);  // "-en", "-zh", "-zh-hant"
// The part of a "a|b|c" text for the language; a text without "|" serves every language.
std::string pickLanguage(std::string_view text, int language);

std::vector<std::string> splitWords(std::string_view line);  // whitespace, "quoted words" kept
std::string trim(std::string_view text);
bool startsWith(std::string_view text, std::string_view prefix);
bool endsWith(std::string_view text, std::string_view suffix);
std::string replaceAll(std::string text, std::string_view from, std::string_view to);
// UTF-8 to code points (invalid bytes are skipped) and one code point back (through the
// engine's encoder).
std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(char32_t codepoint);

}  // namespace artgen
