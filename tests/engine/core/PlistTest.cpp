/*
 * Checks the plist reader and writer from three sides: hand-written XML, broken input, and an
 * exchange with Python's plistlib. Scalars come back as text whatever their element was, so the
 * tests compare strings. Broken input must give null and at least one log line, which the tests
 * observe by swapping the global log sink and putting the old one back.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Plist.h"
#include "engine/core/Value.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

// Returns what the command wrote to standard output, or an empty string if the pipe cannot be
// opened. The exit status is dropped and standard error is not collected, so a failing command
// shows up only as output that differs from the expected text.
std::string runCommand(const std::string& cmd) {
    std::string out;
    std::FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
    return out;
}

const char* kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";

TEST(Plist, ReadsEveryScalarAsTextAndKeepsKeyOrder) {
    std::string xml = std::string(kHeader) +
                      "<plist version=\"1.0\"><dict>"
                      "<key>z</key><integer>12</integer>"
                      "<key>a</key><real>1.5</real>"
                      "<key>t</key><true/>"
                      "<key>f</key><false/>"
                      "<key>s</key><string>x &amp; y</string>"
                      "<key>list</key><array><string>1</string><dict/></array>"
                      "</dict></plist>";
    // The cast gives null both for a failed parse and for a root of another type, so the one check
    // below covers both.
    auto* d = dynamic_cast<Dictionary*>(plist::readFromString(xml));
    ASSERT_NE(d, nullptr);
    // Neither sorted nor hashed: the keys come back in the order of the document.
    EXPECT_EQ(d->keyStrings(), (std::vector<std::string>{"z", "a", "t", "f", "s", "list"}));
    EXPECT_EQ(d->stringForKey("z")->getString(), "12");
    EXPECT_EQ(d->stringForKey("a")->getString(), "1.5");
    EXPECT_EQ(d->stringForKey("t")->getString(), "1");
    EXPECT_EQ(d->stringForKey("f")->getString(), "0");
    EXPECT_EQ(d->stringForKey("s")->getString(), "x & y");
    auto* list = dynamic_cast<Array*>(d->objectForKey("list"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 2u);
    EXPECT_NE(dynamic_cast<Dictionary*>(list->objectAtIndex(1)), nullptr);
}

// Builds arrays inside one another: a depth of 2 gives <array><array></array></array>, with only
// the innermost one empty.
std::string nested(int depth) {
    std::string s = kHeader;
    s += "<plist version=\"1.0\">";
    for (int i = 0; i < depth; ++i) s += "<array>";
    for (int i = 0; i < depth; ++i) s += "</array>";
    s += "</plist>";
    return s;
}

// The cases cover text that is not XML, XML of the wrong shape and nesting beyond the limit. The
// 100000 levels stand for input that could exhaust the stack of a recursive reader that did not
// stop at a limit.
TEST(Plist, MalformedInputGivesNullAndALogLine) {
    struct Case {
        const char* name;
        std::string xml;
    };
    std::string good = std::string(kHeader) + "<plist version=\"1.0\"><dict><key>a</key><string>b</string></dict></plist>";
    const Case cases[] = {
        {"empty", ""},
        {"not xml", "hello world"},
        {"truncated", good.substr(0, good.size() / 2)},
        {"no plist element", "<dict><key>a</key><string>b</string></dict>"},
        {"scalar root", std::string(kHeader) + "<plist><string>x</string></plist>"},
        {"key without value", std::string(kHeader) + "<plist><dict><key>a</key></dict></plist>"},
        {"value without key", std::string(kHeader) + "<plist><dict><string>a</string></dict></plist>"},
        {"unknown element", std::string(kHeader) + "<plist><array><blob/></array></plist>"},
        {"too deep", nested(plist::kMaxDepth + 5)},
        {"very deep", nested(100000)},
    };
    for (const Case& c : cases) {
        int lines = 0;
        // A new count for each case. The sink refers to the local counter, so the old sink must be
        // back before the counter goes out of scope; the check in between is an EXPECT, which does
        // not leave the loop early.
        LogSink old = setLogSink([&](LogLevel, const std::string&) { ++lines; });
        EXPECT_EQ(plist::readFromString(c.xml), nullptr) << c.name;
        setLogSink(old);
        EXPECT_GT(lines, 0) << c.name;
    }
    // Shows that the limit does not reject permitted depths: kMaxDepth - 1 loads while kMaxDepth +
    // 5 above does not. The exact edge is not tested.
    EXPECT_NE(plist::readFromString(nested(plist::kMaxDepth - 1)), nullptr);
}

TEST(Plist, MissingFileGivesNull) {
    LogSink old = setLogSink([](LogLevel, const std::string&) {});
    EXPECT_EQ(plist::readFromFile("/nonexistent/file.plist"), nullptr);
    setLogSink(old);
}

// What we write must load in Python's plistlib with the same content, and what plistlib
// writes must load here.
TEST(Plist, RoundTripsThroughPythonPlistlib) {
    slots::test::TempDir dir;
    auto* root = Dictionary::create();
    // Mixes characters that XML must escape with text outside ASCII, so both escaping and UTF-8
    // are exercised.
    root->setObject(String::create("Grüße <&> \"中文\""), "text");
    root->setObject(Integer::create(-42), "int");
    root->setObject(Double::create(0.1), "double");
    // 2.5 has an exact binary form, so a float prints it without the extra digits that 0.1f would
    // show when widened to double.
    root->setObject(Float::create(2.5f), "float");
    root->setObject(Bool::create(true), "yes");
    root->setObject(Bool::create(false), "no");
    root->setObject(String::create(""), "empty");
    auto* list = Array::create();
    list->addObject(Integer::create(1));
    list->addObject(Dictionary::create());
    list->addObject(Array::create());
    root->setObject(list, "list");
    // An integer key is written as its decimal text, so Python sees the string "7".
    root->setObject(String::create("by int key"), 7);
    std::string path = dir.file("ours.plist");
    ASSERT_TRUE(plist::writeToFile(root, path));

    std::string script =
        "import plistlib,json,sys\n"
        "d=plistlib.load(open(sys.argv[1],'rb'))\n"
        "print(json.dumps(d,sort_keys=True,ensure_ascii=False))\n"
        "plistlib.dump(d,open(sys.argv[2],'wb'))\n";
    std::string scriptPath = dir.file("rt.py");
    ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile(script, scriptPath));
    std::string theirs = dir.file("theirs.plist");
    std::string out = runCommand("python3 " + scriptPath + " " + path + " " + theirs);
    EXPECT_EQ(out,
              "{\"7\": \"by int key\", \"double\": 0.1, \"empty\": \"\", \"float\": 2.5, \"int\": -42, "
              "\"list\": [1, {}, []], \"no\": false, \"text\": \"Grüße <&> \\\"中文\\\"\", \"yes\": true}\n");

    // Reads the file plistlib wrote, not our own, so the reader meets XML laid out by another
    // writer.
    auto* back = plist::readDictionaryFromFile(theirs);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->stringForKey("text")->getString(), "Grüße <&> \"中文\"");
    EXPECT_EQ(back->stringForKey("int")->getString(), "-42");
    EXPECT_EQ(back->stringForKey("yes")->getString(), "1");
    EXPECT_EQ(back->stringForKey("no")->getString(), "0");
    EXPECT_DOUBLE_EQ(back->stringForKey("double")->doubleValue(), 0.1);
}

TEST(Plist, ReadBackOfOwnOutputKeepsStructure) {
    auto* root = Array::create();
    auto* d = Dictionary::create();
    d->setObject(String::create("v"), "k");
    root->addObject(d);
    std::string xml = plist::writeToString(root);
    auto* back = dynamic_cast<Array*>(plist::readFromString(xml));
    ASSERT_NE(back, nullptr);
    auto* d2 = dynamic_cast<Dictionary*>(back->objectAtIndex(0));
    ASSERT_NE(d2, nullptr);
    EXPECT_EQ(d2->stringForKey("k")->getString(), "v");
    // The writer refuses a scalar root with an empty string, matching the reader, which gives null
    // for one.
    EXPECT_TRUE(plist::writeToString(String::create("scalar root")).empty());
}

}  // namespace
