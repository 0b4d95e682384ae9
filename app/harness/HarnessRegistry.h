#pragma once
// The developer harness: named scenes and scripts that the desktop program (and later the
// browser) runs in place of the game, for people to look at a screen on its own and for
// repeatable screenshot sessions. Every entry lives in its own file of app/harness/ and
// registers itself there; the program's --scene, --script and extra options are looked up here,
// so adding a harness never touches the program or its option parser.
//
// Adding an entry (one new file, e.g. app/harness/ReelsHarness.cpp):
//
//   namespace {
//   const bool registered = slots::harness::registerHarness({
//       .name = "reels",
//       .help = "the five reels of a machine, spinning on a tap",
//       .options = {{"--machine", "N", "machine to show (0, 1 or 2)"}},
//       .scripts = {{"reels-win", "spin once onto a win and picture it"}},
//       .factory = [](const slots::harness::HarnessContext& run, std::string& error)
//           -> std::unique_ptr<slots::app::Application> {
//           int machine = 0;
//           if (!run.intOption("--machine", 0, 2, &machine, error)) return nullptr;
//           return std::make_unique<ReelsRun>(machine, run.script);
//       },
//   });
//   }  // namespace
//
// The harness library is linked whole (CMake's WHOLE_ARCHIVE), so such a file is never dropped
// by the linker for want of a caller.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Application.h"

namespace slots::harness {

// An extra command-line option of an entry, "--name VALUE" or "--name=VALUE" ("--name" alone
// when `value` is empty).
struct HarnessOption {
    std::string name;   // with its dashes: "--machine"
    std::string value;  // what it takes, as the help shows it: "N", "free|paid"; empty for a flag
    std::string help;
};

// A script a scene plays with --script NAME.
struct HarnessScript {
    std::string name;
    std::string help;
};

// What a factory is given: the script asked for and the extra options on the command line.
struct HarnessContext {
    std::string script;                          // one of the entry's scripts, or empty
    std::map<std::string, std::string> options;  // name -> value ("" for a flag)

    [[nodiscard]] bool has(const std::string& name) const { return options.count(name) != 0; }
    // The option's value, or `fallback` when it was not given.
    [[nodiscard]] std::string option(const std::string& name, const std::string& fallback = {}) const;
    // A whole number in [min, max]: true with `*out` set (left alone when the option is absent),
    // false with a message when the value is not one.
    bool intOption(const std::string& name, int min, int max, int* out, std::string& error) const;
};

// Makes what the program runs; null with a message in `error` when the options do not fit.
using HarnessFactory =
    std::function<std::unique_ptr<app::Application>(const HarnessContext& run, std::string& error)>;

enum class HarnessKind {
    Scene,   // --scene NAME [--script one-of-its-scripts]
    Script,  // --script NAME on its own: a whole session with its own scene
};

struct HarnessEntry {
    HarnessKind kind = HarnessKind::Scene;
    std::string name{};
    std::string help{};
    std::vector<HarnessOption> options{};
    std::vector<HarnessScript> scripts{};  // scenes: the scripts they play
    // Scenes: the script played when pictures are asked of a run without --frames or --script
    // (a tour that pictures every panel); empty for none.
    std::string autoScript{};
    // The device frame the entry is laid out for when --resolution is not given, pixels; 0 x 0
    // keeps the program's default (the portrait phone).
    int frameWidth = 0;
    int frameHeight = 0;
    // Scenes that are the game itself: played without a script, they use the person's own save in
    // the writable folder (or --data-dir) instead of a fresh temporary one.
    bool ownProfile = false;
    // Scenes shown when no scene or script is named, until the game's own launch runs by
    // default: the highest rank wins; 0 never.
    int standInRank = 0;
    HarnessFactory factory{};
};

// Adds an entry (a later entry of the same kind and name is refused with a log line). Returns
// true, so that a file can register at static initialisation time.
bool registerHarness(HarnessEntry entry);
// Every entry, scenes first, each kind in name order.
[[nodiscard]] std::vector<const HarnessEntry*> harnessEntries();
// The option of that name that some entry takes, or null.
[[nodiscard]] const HarnessOption* findHarnessOption(const std::string& name);

// What a command line asks the harness to run.
struct HarnessChoice {
    const HarnessEntry* entry = nullptr;
    HarnessContext context;
};

// Resolves --scene and --script (either may be empty) and the extra options given:
//   scene and script: the scene, which must play the script;
//   scene alone:      the scene;
//   script alone:     the script entry of that name, else the stand-in scene when it plays the
//                     script, else the one scene that plays it;
//   neither:          the stand-in scene.
// Empty with a message naming the known names when a name is unknown or an option belongs to
// another entry.
std::optional<HarnessChoice> chooseHarness(const std::string& scene, const std::string& script,
                                           const std::map<std::string, std::string>& options, std::string& error);

// The entries with their help lines, scripts and options, for the program's --help.
[[nodiscard]] std::string harnessUsage();

}  // namespace slots::harness
