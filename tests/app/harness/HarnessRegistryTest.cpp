// The developer harness's registry: entries register themselves from their own files (these
// test entries here, the gallery and the demo from the harness library linked whole), and a
// command line's scene, script and extra options resolve to one entry or to a message naming
// the known ones.

#include <gtest/gtest.h>

#include "app/harness/HarnessRegistry.h"

using namespace slots::harness;

namespace {

class ProbeRun : public slots::app::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
};

std::unique_ptr<slots::app::Application> probe(const HarnessContext&, std::string&) {
    return std::make_unique<ProbeRun>();
}

[[maybe_unused]] const bool registeredProbe = registerHarness({
    .name = "probe",
    .help = "a test scene",
    .options = {{"--level", "N", "level to show"}, {"--quiet", "", "a flag"}},
    .scripts = {{"probe-run", "its own script"}, {"shared", "played by two scenes"}},
    .factory = probe,
});
[[maybe_unused]] const bool registeredOther = registerHarness({
    .name = "probe-b",
    .help = "another test scene",
    .scripts = {{"shared", "played by two scenes"}},
    .factory = probe,
});
[[maybe_unused]] const bool registeredSession = registerHarness({
    .kind = HarnessKind::Script,
    .name = "probe-session",
    .help = "a whole test session",
    .factory = probe,
});
// The same name again: the first entry stays.
[[maybe_unused]] const bool registeredTwice = registerHarness({
    .name = "probe",
    .help = "a second scene of the same name",
    .factory = nullptr,
});

TEST(HarnessRegistry, CommandLinesResolveToOneEntryOrNameTheKnownOnes) {
    struct Case {
        std::string scene, script;
        std::map<std::string, std::string> options;
        std::string entry;  // expected entry, or empty when an error is expected
        std::string error;  // part of the expected message
    };
    const std::vector<Case> cases = {
        {"", "", {}, "game", ""},  // the stand-in of the highest rank
        {"demo", "", {}, "demo", ""},
        {"gallery", "gallery", {}, "gallery", ""},
        {"", "tour", {}, "tour", ""},  // the whole game, a script entry of its own
        {"", "game", {}, "game", ""},             // the stand-in plays it
        {"", "probe-run", {}, "probe", ""},       // the one scene that plays it
        {"", "probe-session", {}, "probe-session", ""},
        {"probe", "shared", {{"--level", "3"}, {"--quiet", ""}}, "probe", ""},
        // The lists name every entry, the real ones of the program beside the test's own.
        {"nowhere", "", {}, "", "no scene 'nowhere'; the scenes are: "},
        {"nowhere", "", {}, "", "probe, probe-b"},
        {"demo", "tour", {}, "", "the scene 'demo' plays no script 'tour'; its scripts are: demo"},
        {"gallery", "tour", {}, "", "the scene 'gallery' plays no script 'tour'; its scripts are: gallery"},
        {"", "shared", {}, "", "plays on several scenes (probe, probe-b)"},
        {"", "nothing", {}, "", "no script 'nothing'; the scripts are: "},
        {"", "nothing", {}, "", "probe-run, probe-session, "},
        {"", "nothing", {}, "", "shared, "},
        {"gallery", "", {{"--level", "3"}}, "", "--level is not an option of the scene 'gallery'"},
        {"", "probe-session", {{"--quiet", ""}}, "", "--quiet is not an option of the script 'probe-session'"},
    };
    for (const Case& c : cases) {
        const std::string label = "--scene '" + c.scene + "' --script '" + c.script + "'";
        std::string error;
        auto choice = chooseHarness(c.scene, c.script, c.options, error);
        if (c.entry.empty()) {
            EXPECT_FALSE(choice) << label;
            EXPECT_NE(error.find(c.error), std::string::npos) << label << ": " << error;
            continue;
        }
        ASSERT_TRUE(choice) << label << ": " << error;
        EXPECT_EQ(choice->entry->name, c.entry) << label;
        EXPECT_EQ(choice->context.script, c.script) << label;
        EXPECT_EQ(choice->context.options, c.options) << label;
        EXPECT_TRUE(choice->entry->factory) << label;
    }
}

TEST(HarnessRegistry, TheFirstEntryOfANameStaysAndEveryEntryMakesItsRun) {
    std::string error;
    auto choice = chooseHarness("probe", "", {}, error);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->entry->help, "a test scene");
    int scenes = 0;
    for (const HarnessEntry* e : harnessEntries()) {
        scenes += e->name == "probe" ? 1 : 0;
        EXPECT_NE(e->factory(HarnessContext{}, error), nullptr) << e->name << ": " << error;
    }
    EXPECT_EQ(scenes, 1);
}

TEST(HarnessRegistry, OptionsAreFoundByNameAndReadAsNumbersInRange) {
    ASSERT_NE(findHarnessOption("--level"), nullptr);
    EXPECT_EQ(findHarnessOption("--level")->value, "N");
    EXPECT_EQ(findHarnessOption("--nothing"), nullptr);

    struct Case {
        const char* value;
        bool ok;
        int read;
    };
    for (const Case& c : {Case{"0", true, 0}, Case{"7", true, 7}, Case{"-1", false, 5}, Case{"8", false, 5},
                          Case{"", false, 5}, Case{"3x", false, 5}, Case{"+3", false, 5}, Case{" 3", false, 5},
                          Case{"99999999999999999999", false, 5}}) {
        HarnessContext run;
        run.options["--level"] = c.value;
        int level = 5;
        std::string error;
        EXPECT_EQ(run.intOption("--level", 0, 7, &level, error), c.ok) << "'" << c.value << "'";
        EXPECT_EQ(level, c.read) << "'" << c.value << "'";
        EXPECT_EQ(error.empty(), c.ok) << "'" << c.value << "'";
    }
    HarnessContext none;
    int level = 5;
    std::string error;
    EXPECT_TRUE(none.intOption("--level", 0, 7, &level, error));
    EXPECT_EQ(level, 5);
    EXPECT_EQ(none.option("--level", "fallback"), "fallback");
}

TEST(HarnessRegistry, UsageListsEveryEntryWithItsScriptsAndOptions) {
    const std::string usage = harnessUsage();
    for (const char* part : {"scenes (--scene NAME):", "scripts (--script NAME):", "gallery", "demo", "--script gallery",
                             "--script probe-run", "--level N", "--quiet", "probe-session", "(plays a script named without --scene)"})
        EXPECT_NE(usage.find(part), std::string::npos) << part << "\n" << usage;
    // Scenes come before scripts, each in name order.
    EXPECT_LT(usage.find("  demo"), usage.find("  gallery"));
    EXPECT_LT(usage.find("  probe-b"), usage.find("probe-session"));
}

}  // namespace
