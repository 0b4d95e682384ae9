// slots-archive, run as designers run it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "KitTestUtil.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "kit/VnKeyedArchiver.h"
#include "tests/support/TempDir.h"

namespace {

// Status is the exit code, or -1 when the command could not be started or did not exit normally.
struct ToolRun {
    int status;
    std::string out;
};

// Runs the tool with its standard output captured (standard error goes to the test log).
ToolRun tool(const std::vector<std::string>& args) {
    std::string command = std::string(SLOTS_BINARY_DIR) + "/cli/slots-archive/slots-archive";
    // Single quotes keep the shell from splitting or expanding an argument, so paths with spaces
    // arrive whole. An argument must not contain a single quote itself.
    for (const auto& a : args) command += " '" + a + "'";
    // Standard error is discarded here, so the tests can check only the exit status and what the
    // tool prints to standard output.
    command += " 2>/dev/null";
    ToolRun r{-1, {}};
    std::FILE* p = ::popen(command.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    // The pipe is read to its end before it is closed; closing earlier could break the tool's
    // output off and change its status.
    int status = ::pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Binary mode writes the bytes unchanged. The temporary stream closes at the end of the statement,
// so the file is complete before the tool opens it.
void writeFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Compared byte for byte with the tool's compact output, so key order, spacing and the six
// decimals of 0.250000 all matter.
const char* kSave = R"({"appInfo":{"CodingClass":"VnCoder","CodingValue":{"localAppVersion":"1.0.0","didRate":false,)"
                    R"("showRatePlayTimes":5,"playGameTimes":0,"didRemoveAd":false}},)"
                    R"("appSetting":{"CodingClass":"VnCoder","CodingValue":{"isBackgroundSoundOn":true,)"
                    R"("isEffectSoundOn":true,"isLocalNotificationOn":false}},"ratio":0.250000,"none":null})";

TEST(ArchiveTool, RoundTripsASaveFile) {
    // Silences the engine's log during the test; the former sink is kept and put back at the end.
    auto old = engine::setLogSink([](engine::LogLevel, const std::string&) {});
    slots::test::TempDir dir;
    auto* tree = dynamic_cast<engine::Dictionary*>(kittest::parse(kSave));
    ASSERT_NE(tree, nullptr);
    std::string save = dir.file("userdata.bin");
    // The archive is written by the library directly, so the first decode tests the tool against a
    // file it did not make itself.
    ASSERT_TRUE(vantorel::VnKeyedArchiver::archiveDictionarytoFile(tree, buildsettings::kSaveFileKey, save.c_str()));

    ToolRun compact = tool({"decode", save, "--key", "save", "--compact"});
    EXPECT_EQ(compact.status, 0);
    EXPECT_EQ(compact.out, std::string(kSave) + "\n");
    ToolRun pretty = tool({"decode", save, "--key", "save"});
    EXPECT_EQ(pretty.status, 0);
    EXPECT_NE(pretty.out.find("\n  \"appInfo\" : {"), std::string::npos);

    // Encodes the indented text, as a designer would after editing it, and then expects the same
    // compact text as at the start.
    writeFile(dir.file("edited.json"), pretty.out);
    std::string made = dir.file("made.bin");
    EXPECT_EQ(tool({"encode", dir.file("edited.json"), "--key", "save", "-o", made}).status, 0);
    bool ok = false;
    // Success is reported through ok, apart from the returned dictionary, so both are checked.
    engine::Dictionary* back = vantorel::VnKeyedArchiver::unarchiveFromFile(buildsettings::kSaveFileKey, made.c_str(), &ok);
    ASSERT_TRUE(ok);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(tool({"decode", made, "--key", "save", "--compact"}).out, std::string(kSave) + "\n");
    EXPECT_NE(::access((made + ".bk").c_str(), F_OK), 0);  // the tool writes only the file asked for

    // The configuration key is another key.
    EXPECT_EQ(tool({"decode", save, "--key", "config"}).status, 1);
    engine::setLogSink(old);
}

// Status 0 means success, 1 means that a file could not be read, parsed or written, and 2 means a
// wrong command line: an unknown command or key name, or a missing argument. Parser messages go to
// standard output, which is why two cases expect text together with status 1.
TEST(ArchiveTool, BadInputGetsAMessageAndAStatus) {
    slots::test::TempDir dir;
    writeFile(dir.file("good.json"), "{\"a\": [1, 2]}");
    writeFile(dir.file("comma.json"), "[1,]");
    // Valid JSON, but encode accepts only a dictionary at the top, so this file must fail with
    // status 1.
    writeFile(dir.file("array.json"), "[1]");
    // The length is given because the text holds a zero byte. Without it the string would end
    // after "{}" and the file would be valid.
    writeFile(dir.file("nul.json"), std::string("{}\0x", 4));
    writeFile(dir.file("text.bin"), "not a plist");
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out;
    } cases[] = {
        {{"json", dir.file("good.json")}, 0, "ok\n"},
        {{"json", dir.file("comma.json")}, 1, "Trailing comma disallowed in array (code 9)\n"},
        {{"json", dir.file("nul.json")}, 1, ""},
        {{"json", dir.file("missing.json")}, 1, ""},
        {{"decode", dir.file("text.bin"), "--key", "save"}, 1, ""},
        {{"decode", dir.file("missing.bin"), "--key", "save"}, 1, ""},
        {{"encode", dir.file("comma.json"), "--key", "config", "-o", dir.file("x.bin")}, 1,
         "Trailing comma disallowed in array (code 9)\n"},
        {{"encode", dir.file("array.json"), "--key", "config", "-o", dir.file("x.bin")}, 1, ""},
        {{"encode", dir.file("good.json"), "--key", "config", "-o", dir.path() + "/no/such/folder/x.bin"}, 1, ""},
        {{"encode", dir.file("good.json"), "--key", "config"}, 2, ""},
        {{"decode", dir.file("text.bin"), "--key", "other"}, 2, ""},
        {{"decode"}, 2, ""},
        {{"frobnicate", "x"}, 2, ""},
        {{}, 2, ""},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const auto& a : c.args) shown += a + " ";
        // Puts the arguments into any failure message, since all cases share the same two checks.
        SCOPED_TRACE(shown);
        ToolRun r = tool(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, c.out);
    }
}

}  // namespace
