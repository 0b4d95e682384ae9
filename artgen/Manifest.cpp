/*
 * Turns the manifest text into a list of files to make. parseManifest reads sections and their
 * indented lines into a Manifest and collects errors instead of stopping. expand then multiplies
 * each section by heroes, languages and resolution folders into Jobs, working out frame names,
 * sizes and parameters on the way, with evaluate computing the size terms. Jobs point back into
 * the Manifest, so it must outlive them and stay unchanged.
 */
#include "artgen/Manifest.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace artgen {

// The words have to match those in kindFromWord, which reads them back from the manifest.
const char* kindName(Kind kind) {
    switch (kind) {
        case Kind::Atlas: return "atlas";
        case Kind::Image: return "image";
        case Kind::Texture: return "texture";
        case Kind::Font: return "font";
        case Kind::Particle: return "particle";
        case Kind::Animation: return "animation";
        case Kind::Sound: return "sound";
    }
    return "?";
}

const std::vector<ResolutionClass>& resolutionClasses() {
    // Types 8 and 9 read "768x1280" (9 falls back to it), types 6 and 7 read "480x800"; their
    // layouts are the base design scaled by 0.618 and 0.387.
    static const std::vector<ResolutionClass> kClasses{{"768x1280", 0.618}, {"480x800", 0.387}};
    return kClasses;
}

namespace {

// Leaves kind untouched when the word is unknown, so the result must be checked first.
bool kindFromWord(const std::string& w, Kind& kind) {
    static const std::pair<const char*, Kind> kWords[] = {
        {"atlas", Kind::Atlas},         {"image", Kind::Image},         {"texture", Kind::Texture},
        {"font", Kind::Font},           {"particle", Kind::Particle},   {"animation", Kind::Animation},
        {"sound", Kind::Sound},
    };
    for (const auto& [word, k] : kWords)
        if (w == word) {
            kind = k;
            return true;
        }
    return false;
}

// Splits "words | about" at the first " | " outside quotes.
void splitAbout(const std::string& line, std::string& body, std::string& about) {
    // Flips at each quote mark, so a " | " inside a quoted text does not end the body.
    bool quoted = false;
    for (std::size_t i = 0; i + 2 < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        if (!quoted && line[i] == ' ' && line[i + 1] == '|' && line[i + 2] == ' ') {
            body = line.substr(0, i);
            about = trim(line.substr(i + 3));
            return;
        }
    }
    body = line;
    about.clear();
    // A line may end in a bare " |" when it has nothing more to say.
    if (endsWith(body, " |")) body = trim(body.substr(0, body.size() - 2));
}

// "k=v" words become parameters, bare words become flags ("bg" means bg=1).
void addParams(Params& params, const std::vector<std::string>& words, std::size_t from) {
    for (std::size_t i = from; i < words.size(); ++i) {
        // Splits at the first '=', so later ones stay in the value: "a=b=c" sets a to "b=c".
        std::size_t eq = words[i].find('=');
        if (eq == std::string::npos)
            params.set(words[i], "1");
        else
            params.set(words[i].substr(0, eq), words[i].substr(eq + 1));
    }
}

}  // namespace

Manifest parseManifest(std::string_view text) {
    Manifest m;
    std::istringstream in{std::string(text)};
    std::string raw;
    int lineNo = 0;
    // Points into m.sections, whose elements can move when it grows. It is therefore set again
    // after every push_back and is null while there is no valid section.
    Section* current = nullptr;
    auto error = [&](const std::string& what) { m.errors.push_back("line " + std::to_string(lineNo) + ": " + what); };
    while (std::getline(in, raw)) {
        ++lineNo;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::string t = trim(raw);
        if (t.empty() || t[0] == '#') continue;
        // Taken from the raw line, because trimming has removed the indent from t. Blank lines and
        // comments were skipped above and do not end a section.
        bool indented = raw[0] == ' ' || raw[0] == '\t';
        std::string body, about;
        splitAbout(t, body, about);
        std::vector<std::string> words = splitWords(body);
        if (words.empty()) continue;
        if (!indented) {
            Section s;
            s.line = lineNo;
            s.about = about;
            if (!kindFromWord(words[0], s.kind) || words.size() < 2) {
                error("expected '<kind> <path> ...', got '" + t + "'");
                // Without this the indented lines that follow a bad header would be added to the
                // section before it. Now they are reported as standing outside a section.
                current = nullptr;
                continue;
            }
            s.path = words[1];
            if (s.kind == Kind::Image || s.kind == Kind::Texture) {
                if (words.size() < 4) {
                    error("an image needs a size and a painter");
                    current = nullptr;
                    continue;
                }
                s.picture.name = s.path;
                s.picture.sizeExpr = words[2];
                s.picture.painter = words[3];
                s.picture.about = about;
                s.picture.line = lineNo;
                // The words go to both places: the painter reads picture.params, while expand
                // looks for flags such as fixed and loc in the options.
                addParams(s.picture.params, words, 4);
                addParams(s.options, words, 4);
            } else {
                addParams(s.options, words, 2);
            }
            m.sections.push_back(std::move(s));
            current = &m.sections.back();
            continue;
        }
        if (!current) {
            error("indented line outside a section");
            continue;
        }
        if (current->kind == Kind::Atlas) {
            if (words.size() < 3) {
                error("a frame needs a name, a size and a painter");
                continue;
            }
            Entry e;
            e.name = words[0];
            e.sizeExpr = words[1];
            e.painter = words[2];
            e.about = about;
            e.line = lineNo;
            addParams(e.params, words, 3);
            current->frames.push_back(std::move(e));
        } else if (current->kind == Kind::Image || current->kind == Kind::Texture) {
            // These lines reach the painter's parameters but not the section's options. Flags that
            // concern the whole file, such as fixed, loc or plist, must stand on the header line.
            addParams(current->picture.params, words, 0);
        } else {
            // "key value" or key=value words: parameters of the file.
            if (words.size() == 2 && words[0].find('=') == std::string::npos)
                current->options.set(words[0], words[1]);
            else
                addParams(current->options, words, 0);
        }
    }
    return m;
}

// --- size terms ------------------------------------------------------------------------------

namespace {

// A recursive descent parser: sum calls product, product calls primary, and primary calls sum
// again for brackets, which gives * and / their precedence. A failure clears ok, which is not set
// again, and the loops stop on it. The text and the variables are borrowed and must outlive the
// parser.
struct ExprParser {
    std::string_view s;
    std::size_t i = 0;
    const std::map<std::string, double>& vars;
    bool ok = true;

    void skip() {
        while (i < s.size() && s[i] == ' ') ++i;
    }
    double primary() {
        skip();
        if (i >= s.size()) {
            ok = false;
            return 0;
        }
        if (s[i] == '(') {
            ++i;
            double v = sum();
            skip();
            if (i < s.size() && s[i] == ')')
                ++i;
            else
                ok = false;
            return v;
        }
        if (s[i] == '-') {
            ++i;
            // The minus binds to the next primary alone, so "-2*3" is read as (-2)*3.
            return -primary();
        }
        if (std::isdigit((unsigned char)s[i]) || s[i] == '.') {
            std::string num;
            while (i < s.size() && (std::isdigit((unsigned char)s[i]) || s[i] == '.')) num += s[i++];
            return std::strtod(num.c_str(), nullptr);
        }
        if (std::isalpha((unsigned char)s[i])) {
            std::string name;
            while (i < s.size() && std::isalnum((unsigned char)s[i])) name += s[i++];
            auto it = vars.find(name);
            if (it == vars.end()) {
                ok = false;
                return 0;
            }
            return it->second;
        }
        ok = false;
        return 0;
    }
    double product() {
        double v = primary();
        while (ok) {
            skip();
            if (i < s.size() && (s[i] == '*' || s[i] == '/')) {
                char op = s[i++];
                double r = primary();
                // Dividing by zero makes the whole expression fail instead of giving an infinite
                // size.
                v = op == '*' ? v * r : (r != 0 ? v / r : (ok = false, 0.0));
            } else {
                break;
            }
        }
        return v;
    }
    double sum() {
        // Works from left to right: "10-3-2" is 7, then 5.
        double v = product();
        while (ok) {
            skip();
            if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
                char op = s[i++];
                double r = product();
                v = op == '+' ? v + r : v - r;
            } else {
                break;
            }
        }
        return v;
    }
};

}  // namespace

bool evaluate(std::string_view expr, const std::map<std::string, double>& vars, double& out) {
    ExprParser p{expr, 0, vars};
    out = p.sum();
    p.skip();
    // Everything must be used up. "2cw" stops after the 2 and is rejected, so a product needs its
    // '*'. Note that out is written even when the result is false.
    return p.ok && p.i == expr.size();
}

std::vector<std::string> digitFrameNames(const std::string& prefix, const std::u32string& chars) {
    std::vector<std::string> names;
    // Must build names the same way as the digits case in expand, or lookups by these names would
    // miss the frames.
    for (char32_t c : chars) names.push_back(prefix + encodeUtf8(c) + ".png");
    return names;
}

// --- expansion -------------------------------------------------------------------------------

namespace {

// Width of one character cell of a digit set, as a share of its height.
double digitWidthShare(char32_t c, const Params& p) {
    // The single letters have to be tested before the A to Z range, which would otherwise catch
    // them. A plain digit in a set 100 high gets a cell 64 wide.
    if (c == ',' || c == '.' || c == ':') return p.num("punct", 0.34);
    if (c == '%') return 0.86;
    if (c == '!') return 0.4;
    if (c == 'W') return p.num("wide", 1.9);  // the "WIN" word closing the tier titles
    if (c == 'I') return 0.42;
    if (c == 'M') return 0.9;
    if (c >= 'A' && c <= 'Z') return 0.74;
    return p.num("share", 0.64);
}

std::string substituteLanguage(const std::string& text, int language) {
    return language < 0 ? replaceAll(text, "{loc}", "") : replaceAll(text, "{loc}", languageSuffix(language));
}

// "name_{0..3}.png" -> the names and their index values; names without a range give themselves.
std::vector<std::pair<std::string, int>> expandRange(const std::string& name) {
    std::size_t open = name.find('{');
    std::size_t dots = name.find("..", open == std::string::npos ? 0 : open);
    std::size_t close = name.find('}', open == std::string::npos ? 0 : open);
    // The first '{' has to open the range. In "a{loc}_{0..3}.png" the dots come after the first
    // '}', so the name is returned whole; a range must stand before {loc}.
    if (open == std::string::npos || dots == std::string::npos || close == std::string::npos || dots > close)
        return {{name, -1}};
    int a = std::atoi(name.substr(open + 1, dots - open - 1).c_str());
    int b = std::atoi(name.substr(dots + 2, close - dots - 2).c_str());
    std::vector<std::pair<std::string, int>> out;
    // Both ends are included, and a range that runs backwards gives no names. Leading zeros are
    // lost: "{08..10}" gives 8, 9 and 10.
    for (int v = a; v <= b; ++v) out.emplace_back(name.substr(0, open) + std::to_string(v) + name.substr(close + 1), v);
    return out;
}

}  // namespace

std::vector<std::string> Job::outputFiles() const {
    const Kind k = section->kind;
    if (k == Kind::Atlas) return {path + ".plist", path + ".pvr.ccz"};
    if (k == Kind::Image && section->options.flag("plist")) {
        std::string base = path.substr(0, path.size() - std::string(".pvr.ccz").size());
        return {path, base + ".plist"};
    }
    // Cuts four characters, so the path must end in a dot and a three-letter extension.
    if (k == Kind::Font) return {path, path.substr(0, path.size() - 4) + ".png"};
    if (k == Kind::Animation) {
        std::size_t slash = path.rfind('/');
        // Also works without a folder: npos + 1 wraps to 0, so dir is empty and the name starts at
        // the first character. "a/walk.json" gives "a/walk0.png" and "a/walk0.plist".
        std::string dir = path.substr(0, slash + 1);
        std::string name = path.substr(slash + 1, path.rfind('.') - slash - 1);
        return {path, dir + name + "0.png", dir + name + "0.plist"};
    }
    return {path};
}

// Lists what shapes the output: kind, path, factor, language, options, and the sizes, painter and
// parameters of the frames. The about texts and line numbers are left out, so changing those does
// not change this text.
std::string Job::describe() const {
    std::ostringstream o;
    o << kindName(section->kind) << ' ' << path << ' ' << factor << ' ' << language << ' '
      << section->options.canonical() << '\n';
    for (const FrameJob& f : frames)
        o << f.name << ' ' << f.pixelWidth << 'x' << f.pixelHeight << ' ' << f.width << 'x' << f.height << ' '
          << f.painter << ' ' << f.params.canonical() << '\n';
    return o.str();
}

std::vector<Job> expand(const Manifest& manifest, const ContentInfo& content, std::vector<std::string>& errors) {
    std::vector<Job> jobs;
    for (const Section& s : manifest.sections) {
        // Fixed sections are made once per hero and language, without a resolution folder and with
        // factor 1.
        const bool fixed = s.kind == Kind::Particle || s.kind == Kind::Sound || s.kind == Kind::Texture ||
                           s.options.flag("fixed");
        // -1 stands for "no language", and likewise for "no hero" below. A section with loc in
        // both resolution folders gives 3 x 2 = 6 jobs for each hero.
        std::vector<int> languages{-1};
        if (s.options.flag("loc")) languages = {0, 1, 2};
        std::vector<int> heroes{-1};
        // With an empty hero list such a section produces no jobs.
        if (s.path.find("{hero}") != std::string::npos) heroes = content.heroIds;
        std::vector<const ResolutionClass*> folders;
        if (fixed)
            folders.push_back(nullptr);
        else
            for (const ResolutionClass& r : resolutionClasses()) folders.push_back(&r);

        const int machine = s.options.integer("machine", 0);
        MachineLayout layout;
        if (auto it = content.layouts.find(machine); it != content.layouts.end()) layout = it->second;

        for (int hero : heroes)
            for (int lang : languages)
                for (const ResolutionClass* res : folders) {
                    Job job;
                    job.section = &s;
                    job.language = lang;
                    job.gamePath = substituteLanguage(s.path, lang);
                    if (hero >= 0) job.gamePath = replaceAll(job.gamePath, "{hero}", std::to_string(hero));
                    job.folder = res ? res->folder : "";
                    job.factor = res ? res->factor : 1.0;
                    job.path = res ? res->folder + "/" + job.gamePath : job.gamePath;

                    std::map<std::string, double> vars{{"cw", layout.reelWidth}, {"ch", layout.baseHeight},
                                                       {"rows", double(layout.rows)},
                                                       {"wild", double(layout.wildSize)},
                                                       {"sw", 2208},
                                                       {"sh", 1242}};
                    // Takes params by value, because it adds to them and the entry's own set is
                    // used again for other frames and jobs.
                    auto addFrame = [&](const Entry& e, const std::string& name, Params params, int frameLang,
                                        int index) {
                        FrameJob f;
                        f.entry = &e;
                        f.name = name;
                        f.painter = e.painter;
                        if (params.has("byhero")) {
                            // "a;b;c": the part for this machine picture, the last one for any beyond.
                            std::vector<std::string> parts;
                            std::string all = params.str("byhero");
                            std::size_t start = 0;
                            for (std::size_t semi; (semi = all.find(';', start)) != std::string::npos; start = semi + 1)
                                parts.push_back(all.substr(start, semi - start));
                            parts.push_back(all.substr(start));
                            // Clamped at both ends: with "a;b;c", hero 5 gets c and no hero gets
                            // a. This comes before the language step below, so a part may itself
                            // hold texts for several languages.
                            params.set("text", parts[std::min<std::size_t>(std::max(hero, 0), parts.size() - 1)]);
                        }
                        if (frameLang >= 0) {
                            params.set("lang", std::to_string(frameLang));
                            if (params.has("text")) params.set("text", pickLanguage(params.str("text"), frameLang));
                        }
                        if (hero >= 0) params.set("hero", std::to_string(hero));
                        if (index >= 0) params.set("index", std::to_string(index));
                        // A machine named on the frame wins over the section's.
                        if (!params.has("machine")) params.set("machine", std::to_string(machine));
                        std::string expr = e.sizeExpr;
                        // The split comes before evaluation, because the parser would read "cwxch"
                        // as one name. It takes the first x, so the width term cannot use a name
                        // containing that letter.
                        std::size_t x = expr.find('x');
                        double w = 0, h = 0;
                        bool ok = x != std::string::npos && evaluate(expr.substr(0, x), vars, w) &&
                                  evaluate(expr.substr(x + 1), vars, h) && w > 0 && h > 0;
                        // A digit set may give its height alone, as in "120", since the widths
                        // come from the characters.
                        if (!ok && e.painter == "digits") ok = evaluate(expr, vars, h) && h > 0;
                        if (!ok) {
                            // The frame is left out but its job is still made. The message is
                            // added again for every job that meets the same bad size.
                            errors.push_back("line " + std::to_string(e.line) + ": bad size '" + e.sizeExpr + "'");
                            return;
                        }
                        bool bg = s.options.flag("bg") || params.flag("bg");
                        // Background frames use the same factor in both folders, so their pixel
                        // size does not follow the folder.
                        f.scale = fixed ? params.num("scale", 1.0) : (bg ? kBackgroundFactor : job.factor);
                        if (e.painter == "digits") {
                            // One frame per character, each a cell of the set's height.
                            std::u32string chars = decodeUtf8(params.str("chars", "0123456789,."));
                            for (char32_t c : chars) {
                                FrameJob d = f;
                                d.name = name + encodeUtf8(c) + ".png";
                                d.height = h;
                                d.width = h * digitWidthShare(c, params);
                                d.params = params;
                                d.params.set("char", encodeUtf8(c));
                                d.painter = "glyph";
                                // A '7' in a set 120 high is 76.8 wide; at 0.618 it becomes 47 x
                                // 74 pixels. The lower limit of 1 keeps tiny frames from
                                // vanishing.
                                d.pixelWidth = std::max(1, int(std::lround(d.width * d.scale)));
                                d.pixelHeight = std::max(1, int(std::lround(d.height * d.scale)));
                                job.frames.push_back(std::move(d));
                            }
                            return;
                        }
                        f.width = w;
                        f.height = h;
                        // Moved last, after the scale and the digits case have read from it.
                        f.params = std::move(params);
                        f.pixelWidth = std::max(1, int(std::lround(w * f.scale)));
                        f.pixelHeight = std::max(1, int(std::lround(h * f.scale)));
                        job.frames.push_back(std::move(f));
                    };
                    auto addEntry = [&](const Entry& e) {
                        // The hero is filled in before the range is looked for, since "{hero}"
                        // would otherwise be taken as the first bracket.
                        std::string name = hero >= 0 ? replaceAll(e.name, "{hero}", std::to_string(hero)) : e.name;
                        for (auto& [rangedName, index] : expandRange(name)) {
                            if (rangedName.find("{loc}") != std::string::npos && lang < 0) {
                                // In a section without loc, a frame name with {loc} puts every
                                // language side by side in the same atlas. With loc, the job's own
                                // language fills it in.
                                for (int l = 0; l < kLanguageCount; ++l)
                                    addFrame(e, substituteLanguage(rangedName, l), e.params, l, index);
                            } else {
                                addFrame(e, substituteLanguage(rangedName, lang), e.params, lang, index);
                            }
                        }
                    };
                    if (s.kind == Kind::Atlas) {
                        for (const Entry& e : s.frames) addEntry(e);
                    } else if (s.kind == Kind::Image || s.kind == Kind::Texture) {
                        addFrame(s.picture, job.gamePath, s.picture.params, lang, -1);
                    }
                    // Fonts, particles, animations and sounds get a job without frames; what they
                    // need is in the section's options.
                    jobs.push_back(std::move(job));
                }
    }
    return jobs;
}

}  // namespace artgen
