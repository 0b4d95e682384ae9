#pragma once
// The desktop program's command line.
//
//   vantorel-slots [--resolution WxH] [--offscreen] [--frames N] [--screenshot FILE.png]
//                  [--screenshot-dir DIR] [--test-screen] [--editor] [--scene NAME]
//                  [--script NAME] [harness options] [--data-dir DIR] [--resources DIR]
//                  [--next-purchase fail|cancel] [--no-audio] [--help]
//
// Without --scene or --script the program plays the game: splash, then the lobby. Scene and
// script names and the options that go with them are the developer harness's
// (app/harness): the parser knows none of them itself.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/harness/HarnessRegistry.h"

namespace slots::desktop {

struct DesktopOptions {
    int frameWidth = 1280;    // the device frame to emulate, pixels (the game is landscape)
    int frameHeight = 768;
    bool resolutionGiven = false;  // --resolution was on the command line
    bool offscreen = false;   // no window: SDL's offscreen driver, else EGL surfaceless
    int frames = -1;          // frames to run, then quit; -1 runs until closed
    std::string screenshot;   // PNG written after the last frame (and "<stem>-<moment>.png")
    std::string screenshotDir;  // PNGs of every named moment and "final.png"
    std::string script;       // a scripted session of the harness ("gallery", "game"), empty for none
    std::string scene;        // a harness scene ("gallery", "demo"); empty: the script's own scene
    std::map<std::string, std::string> harnessOptions;  // the harness entries' own options given
    harness::HarnessChoice harness;  // what --scene, --script and those options chose; no entry: the game
    bool testScreen = false;  // the game starts on the designers' test screen
    // Editor mode and the designers' test data, as the test screen's switch gives them; played in
    // a fresh temporary writable folder unless --data-dir names one, never in a person's save.
    bool editor = false;
    std::string dataDir;      // the writable folder, empty for the default
    std::string resourceDir;  // the generated resources, empty for this build's
    std::string nextPurchase;  // "fail" or "cancel": how the first purchase ends; empty: it completes
    bool audio = true;
    bool help = false;

    // Whether the run ends by itself (frames or a script), so fixed time steps make it repeat.
    [[nodiscard]] bool isScripted() const { return frames >= 0 || !script.empty(); }
};

// Parses argv (without the program name); empty with a message on a bad option or an unknown
// scene or script (except with --help, which skips choosing).
std::optional<DesktopOptions> parseDesktopOptions(const std::vector<std::string>& args, std::string& error);
std::string desktopUsage();

// Where the picture of a moment goes ("" is the final picture): FILE itself or
// "<FILE stem>-<moment>.png" for --screenshot, "<DIR>/<moment>.png" or "<DIR>/final.png" for
// --screenshot-dir. Moment names are reduced to letters, digits, '-' and '_'.
std::vector<std::string> screenshotPaths(const DesktopOptions& options, const std::string& moment);

// "WxH" with positive sides; empty when the text is not one.
std::optional<std::pair<int, int>> parseResolution(const std::string& text);

}  // namespace slots::desktop
