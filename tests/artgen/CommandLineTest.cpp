// artgen's command line: what it takes, and what it refuses with a message that names it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "artgen/CommandLine.h"

namespace {

// Both paths must exist on disk, since the parser refuses a manifest or content folder that is not
// there.
const std::string kManifest = std::string(SLOTS_FIXTURES_DIR) + "/artgen/mini_manifest.txt";
const std::string kContent = std::string(SLOTS_FIXTURES_DIR) + "/artgen/content";

// Each case's error text serves twice: empty means the line must be accepted with no message,
// otherwise the message must match it exactly, not just in part.
TEST(ArtgenCommandLine, TakesTheOptionsAndRefusesWhatIsWrongByName) {
    struct Case {
        std::vector<std::string> args;
        std::string error;  // empty: accepted
    };
    // A complete, valid line, so whatever a case appends is the only thing that can be refused.
    const std::vector<std::string> base = {"--manifest", kManifest, "--out", "/tmp/x", "--content", kContent};
    // Appends to a copy, leaving base the same for every case. An extra --content comes after the
    // one in base, and the refusal expected below names that later folder.
    auto with = [&](std::vector<std::string> extra) {
        std::vector<std::string> all = base;
        all.insert(all.end(), extra.begin(), extra.end());
        return all;
    };
    const Case cases[] = {
        {with({"--jobs", "0"}), ""},
        {with({"--jobs", "3", "--force", "--plain", "--only", "Mini/"}), ""},
        {with({"--bogus"}), "unknown option --bogus"},
        {with({"--jobs", "abc"}), "--jobs wants a whole number from 0 (one per core) to 1024, not 'abc'"},
        {with({"--jobs", "-2"}), "--jobs wants a whole number from 0 (one per core) to 1024, not '-2'"},
        {with({"--jobs"}), "missing value after --jobs"},
        {with({"stray"}), "unexpected argument 'stray'"},
        {{"--manifest", "/no/such/manifest.txt", "--out", "/tmp/x"}, "no manifest '/no/such/manifest.txt'"},
        {with({"--content", "/no/such/content"}), "no content folder '/no/such/content'"},
        {{"--out", "/tmp/x"}, "--manifest FILE and --out DIR are required"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so no value or message carries over.
        artgen::Options options;
        bool help = false;
        std::string error;
        const bool ok = artgen::parseCommandLine(c.args, &options, &help, &error);
        EXPECT_EQ(ok, c.error.empty()) << c.error << " / " << error;
        EXPECT_EQ(error, c.error);
    }
    artgen::Options options;
    bool help = false;
    std::string error;
    // The table checks acceptance only; this line checks that the values arrive in the options.
    ASSERT_TRUE(artgen::parseCommandLine(with({"--jobs", "3", "--only", "Mini/"}), &options, &help, &error));
    EXPECT_EQ(options.threads, 3);
    EXPECT_EQ(options.only, "Mini/");
}

}  // namespace
