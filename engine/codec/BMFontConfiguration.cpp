/*
 * Reads the text form of a BMFont description into lookup tables for glyphs, kerning pairs and
 * page files. create loads the file and works out its folder, createWithText builds the object,
 * and parse fills it line by line through splitLine and FntLine. Damaged glyph and kerning lines
 * are skipped, while a bad common or page line rejects the whole font. After the last line, parse
 * checks that page 0 exists and drops glyphs whose page has no name; getAtlasName relies on that
 * check.
 */
#include "engine/codec/BMFontConfiguration.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <map>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Far more than any font we ship (about 800 glyphs); a damaged count cannot make us allocate
// without bound because we only store the lines that are there.
constexpr std::size_t kMaxGlyphs = 70000;
// Limit, in either sign, for any value FntLine::number accepts; whole numbers of this size convert
// to float exactly.
constexpr float kMaxMetric = 1 << 16;  // page pixels

// One line of a .fnt file: its tag and key=value fields (values unquoted).
struct FntLine {
    std::string tag;
    std::map<std::string, std::string> fields;

    [[nodiscard]] bool has(const char* key) const { return fields.count(key) > 0; }
    // Returns a reference, so a missing field needs a string that outlives the call; the static
    // empty one serves.
    [[nodiscard]] const std::string& text(const char* key) const {
        static const std::string kNone;
        auto it = fields.find(key);
        return it == fields.end() ? kNone : it->second;
    }
    // The number of a field; false when absent or not a whole number in range.
    bool number(const char* key, long& out) const {
        auto it = fields.find(key);
        if (it == fields.end() || it->second.empty()) return false;
        // strtol reports overflow through errno but never clears it, so an old error would
        // otherwise reject a good number. The end pointer catches trailing text: "12px" stops at
        // the p and fails. out is written only on success, so callers' defaults survive a failure.
        errno = 0;
        char* end = nullptr;
        const long v = std::strtol(it->second.c_str(), &end, 10);
        if (errno != 0 || *end != '\0' || v < -long(kMaxMetric) || v > long(kMaxMetric)) return false;
        out = v;
        return true;
    }
};

// Splits a line such as page id=0 file="a b.png" into the tag page and the fields id = 0 and file
// = a b.png. A key without an equals sign gets an empty value, and a repeated key keeps its last
// value. Carriage returns count as space after the tag and after unquoted values, so files with
// Windows line ends parse too.
FntLine splitLine(const std::string& line) {
    FntLine out;
    std::size_t i = 0;
    auto skipSpace = [&] {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    };
    skipSpace();
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') out.tag += line[i++];
    for (;;) {
        skipSpace();
        if (i >= line.size()) break;
        std::string key;
        while (i < line.size() && line[i] != '=' && line[i] != ' ' && line[i] != '\t') key += line[i++];
        std::string value;
        if (i < line.size() && line[i] == '=') {
            ++i;
            // Quotes let a value contain spaces. Without a closing quote the value runs to the end
            // of the line.
            if (i < line.size() && line[i] == '"') {
                ++i;
                while (i < line.size() && line[i] != '"') value += line[i++];
                if (i < line.size()) ++i;
            } else {
                while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') value += line[i++];
            }
        }
        if (!key.empty()) out.fields[key] = value;
    }
    return out;
}

// Puts the first character in the upper 32 bits, so order matters: the pair (65, 86) and the pair
// (86, 65) have different keys.
std::uint64_t pairKey(char32_t a, char32_t b) { return (std::uint64_t(a) << 32) | std::uint64_t(b); }

// Two dots are refused anywhere in the name, even in a..png; a subfolder below the font is
// accepted.
bool safePageFile(const std::string& file) {
    // A page is a file beside the font: no way up or out of the resource folders.
    return !file.empty() && file[0] != '/' && file.find("..") == std::string::npos;
}

}  // namespace

BMFontConfiguration* BMFontConfiguration::createWithText(const std::string& text, const std::string& folder,
                                                         std::string* error) {
    auto* config = new BMFontConfiguration();
    // A failed parse may leave the object half filled, so it is deleted and never handed out; the
    // reason is in error, if the caller passed one.
    if (!config->parse(text, folder, error)) {
        delete config;
        return nullptr;
    }
    return autoreleased(config);
}

BMFontConfiguration* BMFontConfiguration::create(const std::string& fntFile) {
    auto text = FileUtils::getInstance()->getStringFromFile(fntFile);
    if (!text) {
        logf(LogLevel::Warn, "bitmap font cannot be read: %s", fntFile.c_str());
        return nullptr;
    }
    const auto slash = fntFile.rfind('/');
    // Keeps the slash so that parse can simply prepend it: fonts/a.fnt gives fonts/, and a bare
    // file name gives an empty folder.
    const std::string folder = slash == std::string::npos ? std::string() : fntFile.substr(0, slash + 1);
    std::string error;
    BMFontConfiguration* config = createWithText(*text, folder, &error);
    if (!config) logf(LogLevel::Warn, "bitmap font %s: %s", fntFile.c_str(), error.c_str());
    return config;
}

bool BMFontConfiguration::parse(const std::string& text, const std::string& folder, std::string* error) {
    auto failWith = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (text.find('\0') != std::string::npos) return failWith("binary data, not a BMFont text file");
    bool sawCommon = false;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // The last line may lack a newline; start then moves past the end of the text and the loop
        // stops.
        if (end == std::string::npos) end = text.size();
        const FntLine line = splitLine(text.substr(start, end - start));
        start = end + 1;
        long v = 0;
        if (line.tag == "info") {
            face_ = line.text("face");
            // A negative size is stored by its magnitude, so -32 becomes 32.
            if (line.number("size", v)) fontSize_ = float(std::abs(v));
            // padding=left,top,right,bottom... in the order the tools write: up,right,down,left.
            const std::string& p = line.text("padding");
            int values[4] = {0, 0, 0, 0};
            std::size_t at = 0;
            // Entries missing from the list stay 0, and atoi stops at each comma by itself.
            for (int k = 0; k < 4 && at <= p.size(); ++k) {
                values[k] = std::atoi(p.c_str() + at);
                const auto comma = p.find(',', at);
                if (comma == std::string::npos) break;
                at = comma + 1;
            }
            // Rotates the file's order into left, top, right, bottom: padding=1,2,3,4 is stored as
            // 4, 1, 2, 3.
            padding_[0] = values[3];
            padding_[1] = values[0];
            padding_[2] = values[1];
            padding_[3] = values[2];
        } else if (line.tag == "common") {
            long lineHeight = 0, base = 0;
            if (!line.number("lineHeight", lineHeight) || lineHeight <= 0) return failWith("common line without a line height");
            lineHeight_ = float(lineHeight);
            // A missing or unreadable base falls back to the line height.
            base_ = line.number("base", base) ? float(base) : lineHeight_;
            sawCommon = true;
        } else if (line.tag == "page") {
            long id = 0;
            if (!line.number("id", id) || id < 0 || id > 255) return failWith("page with a bad id");
            const std::string& file = line.text("file");
            if (!safePageFile(file)) return failWith("page with a bad file name");
            // Page lines can come in any order. If id 2 comes first, the vector grows to three
            // entries and 0 and 1 stay empty until named; the id limit bounds this growth.
            if (pages_.size() <= std::size_t(id)) pages_.resize(std::size_t(id) + 1);
            pages_[std::size_t(id)] = folder + file;
        } else if (line.tag == "char") {
            long id = 0, x = 0, y = 0, w = 0, h = 0, xo = 0, yo = 0, xa = 0, page = 0;
            if (!line.number("id", id) || id < 0 || id > 0x10FFFF || !line.number("x", x) || !line.number("y", y) ||
                !line.number("width", w) || !line.number("height", h) || w < 0 || h < 0 || x < 0 || y < 0)
                continue;  // a damaged glyph is left out; the rest of the font still works
            // These four are optional: number leaves the variable at 0 when a field is absent or
            // malformed.
            line.number("xoffset", xo);
            line.number("yoffset", yo);
            line.number("xadvance", xa);
            line.number("page", page);
            if (glyphs_.size() >= kMaxGlyphs) return failWith("too many glyphs");
            BMFontGlyph g;
            g.id = char32_t(id);
            g.rect = {float(x), float(y), float(w), float(h)};
            g.xOffset = float(xo);
            g.yOffset = float(yo);
            g.xAdvance = float(xa);
            // A negative page becomes 0 and a large one 255; whether that page was ever named is
            // checked after the loop.
            g.page = int(std::clamp(page, 0L, 255L));
            // A later line with the same id replaces the earlier glyph.
            glyphs_[g.id] = g;
        } else if (line.tag == "kerning") {
            long first = 0, second = 0, amount = 0;
            if (!line.number("first", first) || !line.number("second", second) || !line.number("amount", amount) ||
                first < 0 || second < 0 || first > 0x10FFFF || second > 0x10FFFF)
                continue;
            if (kernings_.size() >= kMaxGlyphs * 4) return failWith("too many kerning pairs");
            kernings_[pairKey(char32_t(first), char32_t(second))] = float(amount);
        }
    }
    if (!sawCommon) return failWith("no common line");
    // getAtlasName returns the first entry without checking, so a font without a named page 0 must
    // not get through.
    if (pages_.empty() || pages_[0].empty()) return failWith("no page 0");
    // Glyphs on pages that the file never names cannot be drawn.
    for (auto it = glyphs_.begin(); it != glyphs_.end();) {
        // This has to wait until all lines are read, since a page line may follow the glyphs that
        // use it.
        if (std::size_t(it->second.page) >= pages_.size() || pages_[std::size_t(it->second.page)].empty())
            it = glyphs_.erase(it);
        else
            ++it;
    }
    return true;
}

const std::string& BMFontConfiguration::getAtlasName() const { return pages_.front(); }

// Null means the font lacks the character. The pointer refers into glyphs_, so it must not outlive
// this configuration.
const BMFontGlyph* BMFontConfiguration::glyph(char32_t codePoint) const {
    auto it = glyphs_.find(codePoint);
    return it == glyphs_.end() ? nullptr : &it->second;
}

// Pairs the font does not list need no adjustment and give 0; first is the left part of the key,
// so the arguments cannot be swapped.
float BMFontConfiguration::kerning(char32_t first, char32_t second) const {
    auto it = kernings_.find(pairKey(first, second));
    return it == kernings_.end() ? 0 : it->second;
}

}  // namespace engine
