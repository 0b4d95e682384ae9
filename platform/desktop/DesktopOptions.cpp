/*
 * Turns the argument list into a DesktopOptions, or into an error message and an empty result.
 * parseDesktopOptions first reads the arguments one by one, checking each value by itself, and
 * then checks the combinations: the game on its own, or a scene or script that the harness
 * registry must accept. Options it does not know by name are looked up in that registry.
 * screenshotPaths later uses the two screenshot options to name the picture files of a moment.
 */
#include "platform/desktop/DesktopOptions.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace slots::desktop {

namespace {
// Largest side we emulate: a 4K tablet in portrait is 2160 x 3840.
constexpr long kMaxSide = 8192;

// Accepts text only when strtol reads it to the end and the value lies in min..max. "12x" fails
// because the end pointer stops at the x, and "" is refused up front because strtol would give 0
// for it.
std::optional<long> wholeNumber(const std::string& text, long min, long max) {
    if (text.empty() || text[0] == '+' || text[0] == ' ') return std::nullopt;
    // strtol reports overflow through errno and does not clear it on success, so an old value
    // would look like a failure.
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < min || v > max) return std::nullopt;
    return v;
}
}  // namespace

std::optional<std::pair<int, int>> parseResolution(const std::string& text) {
    // Splits at the first x, so "1280x768x2" leaves "768x2" for the height, which wholeNumber
    // refuses. A missing side, as in "x768", fails on the empty text. The upper limit also keeps
    // both casts to int exact.
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos) return std::nullopt;
    auto w = wholeNumber(text.substr(0, x), 1, kMaxSide);
    auto h = wholeNumber(text.substr(x + 1), 1, kMaxSide);
    if (!w || !h) return std::nullopt;
    return std::make_pair(int(*w), int(*h));
}

// Gives no path, one or two, depending on which of the screenshot options are set. With "out.png",
// "shots" and the moment "demo spin" the result is "out-demo_spin.png" and "shots/demo_spin.png".
std::vector<std::string> screenshotPaths(const DesktopOptions& o, const std::string& moment) {
    // A moment's name never reaches outside the folder asked for.
    std::string safe;
    // Slashes and dots become '_' too, so a moment cannot name another folder. The cast matters
    // because isalnum is undefined for negative char values.
    for (char c : moment)
        safe += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
    std::vector<std::string> out;
    if (!o.screenshot.empty()) {
        if (safe.empty()) {
            out.push_back(o.screenshot);
        } else {
            std::string stem = o.screenshot;
            // The extension is taken off so that the moment goes before it. A name that is only
            // ".png" is kept whole, since the stem would otherwise be empty.
            if (stem.size() > 4 && stem.compare(stem.size() - 4, 4, ".png") == 0) stem.resize(stem.size() - 4);
            out.push_back(stem + "-" + safe + ".png");
        }
    }
    if (!o.screenshotDir.empty()) {
        std::string dir = o.screenshotDir;
        if (dir.back() != '/') dir += '/';
        out.push_back(dir + (safe.empty() ? "final" : safe) + ".png");
    }
    return out;
}

// The harness adds its own scenes, scripts and options at the end, so this text need not change
// with them.
std::string desktopUsage() {
    return "usage: vantorel-slots [options]\n"
           "  --resolution WxH      device frame to emulate in pixels (default 1280x768)\n"
           "  --offscreen           no window (SDL offscreen driver or EGL surfaceless)\n"
           "  --frames N            run N frames, then quit\n"
           "  --screenshot FILE     write FILE.png after the last frame, and FILE-<moment>.png\n"
           "                        at every named moment\n"
           "  --screenshot-dir DIR  write <moment>.png and final.png into DIR\n"
           "  --test-screen         the game starts on the designers' test screen (language,\n"
           "                        resolution, editor mode)\n"
           "  --editor              editor mode with the designers' test data: the lobby's and the\n"
           "                        game scene's designer buttons, the edited files preferred; in a\n"
           "                        fresh temporary writable folder unless --data-dir is given\n"
           "  --scene NAME          a harness scene (below); without --scene or --script the\n"
           "                        program plays the game\n"
           "  --script NAME         a scripted session (below); it ends by itself\n"
           "  --gallery             the same as --scene gallery\n"
           "  --data-dir DIR        writable folder (saves, analytics log)\n"
           "  --resources DIR       generated resources (default: this build's)\n"
           "  --next-purchase fail|cancel\n"
           "                        the first purchase fails or is cancelled (keys F and C do\n"
           "                        the same for the next one while playing)\n"
           "  --no-audio            do not open the audio device\n"
           "  --help                this text\n"
           "Developer harness (a run gets a fresh temporary writable folder unless --data-dir is given)\n" +
           harness::harnessUsage();
}

std::optional<DesktopOptions> parseDesktopOptions(const std::vector<std::string>& args, std::string& error) {
    DesktopOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Options with a value take it from the next argument or after "=".
        std::string name = a, value;
        bool hasValue = false;
        // Only arguments that begin with "--" are split, and at the first '=', so "--data-dir=a=b"
        // gives the value "a=b". A bare "=x" stays whole and ends up as an unknown option.
        if (auto eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = a.substr(0, eq);
            value = a.substr(eq + 1);
            hasValue = true;
        }
        // Moves i past the argument it uses, so the loop does not read the value as an option. An
        // empty value is an error in both forms, "--scene=" as well as "--scene" at the end of the
        // line.
        auto takeValue = [&]() -> bool {
            if (!hasValue && i + 1 < args.size()) value = args[++i];
            if (value.empty()) {
                error = name + " needs a value";
                return false;
            }
            return true;
        };
        // For options without a value: "--editor=1" is refused instead of having its value
        // ignored.
        auto flag = [&]() {
            if (hasValue) error = name + " takes no value";
            return !hasValue;
        };
        if (name == "--resolution") {
            if (!takeValue()) return std::nullopt;
            auto r = parseResolution(value);
            if (!r) {
                error = "--resolution wants WxH in pixels, got '" + value + "'";
                return std::nullopt;
            }
            o.frameWidth = r->first;
            o.frameHeight = r->second;
            o.resolutionGiven = true;
        } else if (name == "--frames") {
            if (!takeValue()) return std::nullopt;
            // Zero is allowed and still counts as a scripted run, because isScripted() tests for
            // frames >= 0. The upper limit fits an int.
            auto n = wholeNumber(value, 0, 100000000);
            if (!n) {
                error = "--frames wants a whole number, got '" + value + "'";
                return std::nullopt;
            }
            o.frames = int(*n);
        } else if (name == "--screenshot") {
            if (!takeValue()) return std::nullopt;
            o.screenshot = value;
        } else if (name == "--screenshot-dir") {
            if (!takeValue()) return std::nullopt;
            o.screenshotDir = value;
        } else if (name == "--script") {
            if (!takeValue()) return std::nullopt;
            o.script = value;
        } else if (name == "--scene") {
            if (!takeValue()) return std::nullopt;
            o.scene = value;
        } else if (name == "--test-screen") {
            if (!flag()) return std::nullopt;
            o.testScreen = true;
        } else if (name == "--editor") {
            if (!flag()) return std::nullopt;
            o.editor = true;
        } else if (name == "--gallery") {
            if (!flag()) return std::nullopt;
            // Shares the field with --scene, so whichever of the two comes later on the command
            // line wins.
            o.scene = "gallery";
        } else if (name == "--data-dir") {
            if (!takeValue()) return std::nullopt;
            o.dataDir = value;
        } else if (name == "--resources") {
            if (!takeValue()) return std::nullopt;
            o.resourceDir = value;
        } else if (name == "--next-purchase") {
            if (!takeValue()) return std::nullopt;
            if (value != "fail" && value != "cancel") {
                error = "--next-purchase wants fail or cancel, got '" + value + "'";
                return std::nullopt;
            }
            o.nextPurchase = value;
        } else if (name == "--offscreen") {
            if (!flag()) return std::nullopt;
            o.offscreen = true;
        } else if (name == "--no-audio") {
            if (!flag()) return std::nullopt;
            o.audio = false;
        } else if (name == "--help" || name == "-h") {
            // Parsing goes on after this, so a bad option elsewhere on the line still gives an
            // error instead of the help.
            o.help = true;
        } else if (const harness::HarnessOption* extra = name.rfind("--", 0) == 0 ? harness::findHarnessOption(name) : nullptr) {
            // The registry entry decides the form: an empty value field means a plain flag,
            // anything else means that a value must follow.
            if (extra->value.empty()) {
                if (!flag()) return std::nullopt;
                value.clear();
            } else if (!takeValue()) {
                return std::nullopt;
            }
            // Keyed by the name with its dashes; a flag is stored with an empty value, so its
            // presence in the map is what counts. A repeated option keeps the last value.
            o.harnessOptions[name] = value;
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    // Returns ahead of the combination checks, so --help works even beside a scene that does not
    // exist.
    if (o.help) return o;
    if (o.editor && o.testScreen) {
        error = "--editor and --test-screen both choose editor mode; give one of them";
        return std::nullopt;
    }
    if (o.scene.empty() && o.script.empty()) {
        // The game itself; the harness's own options mean nothing to it.
        if (!o.harnessOptions.empty()) {
            // The map is sorted by name, so the message names the first option in that order, not
            // the first one typed.
            error = o.harnessOptions.begin()->first + " goes with --scene or --script";
            return std::nullopt;
        }
        return o;
    }
    // Reached only with a scene or script, since a plain game run has returned above. --editor has
    // no such check and may go with either.
    if (o.testScreen) {
        error = "--test-screen starts the game; it does not go with --scene or --script";
        return std::nullopt;
    }
    auto choice = harness::chooseHarness(o.scene, o.script, o.harnessOptions, error);
    if (!choice) return std::nullopt;
    o.harness = *choice;
    return o;
}

}  // namespace slots::desktop
