/*
 * Saves trees of values to disk and reads them back under all sorts of damage. A tree becomes JSON
 * text, is enciphered with RC4, encoded as Base64 and stored in a plist together with the CRC-32
 * of the plain text. The same bytes go to a backup ending in ".bk", which is written first, so a
 * failed save leaves at least one whole file. The tests check the cipher, Base64 and CRC on their
 * own and then the archiver, whose failures they read from the events a recording host collects.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "KitTestUtil.h"
#include "engine/core/Dictionary.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Plist.h"
#include "engine/core/Value.h"
#include "kit/VnBase64Encode.h"
#include "kit/VnCrc32.h"
#include "kit/VnEncryptRC4.h"
#include "kit/VnKeyedArchiver.h"
#include "kit/VnNumber.h"
#include "kit/VnRecordingHost.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempDir.h"

using engine::Dictionary;
using engine::String;
using vantorel::VnBase64Encode;
using vantorel::VnEncryptRC4;
using vantorel::VnKeyedArchiver;

using slots::test::readFile;
using slots::test::writeFile;
using slots::test::pathExists;

namespace {

constexpr const char* kKey = "TestArchiveKeyAbcde";  // tests use their own keys
constexpr const char* kOtherKey = "AnotherArchiveKeyXyz";

// The loop variable is unsigned because a negative char would index in front of the digits. The
// byte 0xBB gives 11 twice, hence "BB".
std::string hex(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

// Attribute=value of each archive event the host saw, in order.
std::vector<std::string> archiveEvents(const vantorel::VnRecordingHost& host) {
    // An event adds one entry for each of its attributes; an event with another name is reported
    // as a test failure but still listed.
    std::vector<std::string> out;
    for (const auto& e : host.events()) {
        EXPECT_EQ(e.name, "VnKeyedArchiverException");
        for (const auto& [k, v] : e.attributes) out.push_back(k + "=" + v);
    }
    return out;
}

// The number tells later which tree was read back, and the padding sets the size of the file.
// sampleTree(3, 2) becomes {"n":3,"pad":"xx"}.
Dictionary* sampleTree(int n, int padding) {
    auto* d = Dictionary::create();
    d->setObject(vantorel::VnNumber::create(n), "n");
    d->setObject(String::create(std::string(static_cast<std::size_t>(padding), 'x')), "pad");
    return d;
}

// Gives -1 for a null tree and also when "n" is absent or of another type, so the sample trees use
// numbers from 0 up.
int treeNumber(Dictionary* d) {
    auto* n = d ? dynamic_cast<vantorel::VnNumber*>(d->objectForKey("n")) : nullptr;
    return n ? n->intValue() : -1;
}

// Many tests here provoke failures on purpose, so the log is silenced for the length of each test
// and the previous sink is put back afterwards.
class QuietLog : public ::testing::Test {
protected:
    void SetUp() override { old_ = engine::setLogSink([](engine::LogLevel, const std::string&) {}); }
    void TearDown() override { engine::setLogSink(old_); }
    engine::LogSink old_;
};

using VnRC4Base64 = QuietLog;

TEST_F(VnRC4Base64, CipherMatchesTheStandardVectors) {
    struct Case {
        const char* key;
        const char* plain;
        const char* cipherHex;
    } cases[] = {{"Key", "Plaintext", "BBF316E8D940AF0AD3"},
                 {"Wiki", "pedia", "1021BF0420"},
                 {"Secret", "Attack at dawn", "459448701A190F4FA514250A38D4"}};
    for (const auto& c : cases) {
        // The cipher works in place and combines the data with a key stream by exclusive or, so
        // the same call both enciphers and deciphers.
        std::string data = c.plain;
        VnEncryptRC4::apply(data, c.key);
        EXPECT_EQ(hex(data), c.cipherHex);
        // Unlike apply(), this pair works on text: encrypt gives Base64, and decrypt takes it back
        // to the plain text.
        String* b64 = VnEncryptRC4::encrypt(c.plain, c.key);
        ASSERT_NE(b64, nullptr);
        EXPECT_EQ(VnEncryptRC4::decrypt(b64->getCString(), c.key)->getString(), c.plain);
    }
    // A missing text or key gives null, which callers can tell from the result for an empty text.
    EXPECT_EQ(VnEncryptRC4::encrypt(nullptr, "k"), nullptr);
    EXPECT_EQ(VnEncryptRC4::encrypt("t", nullptr), nullptr);
    EXPECT_EQ(VnEncryptRC4::decrypt("Zg==", nullptr), nullptr);
}

TEST_F(VnRC4Base64, Base64EncodesWithPaddingAndDecodesTolerantly) {
    struct Encode {
        const char* plain;
        const char* text;
    } encodes[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}};
    for (const auto& c : encodes) EXPECT_EQ(VnBase64Encode::encode(c.plain), c.text);
    std::string all;
    // All 256 byte values, the zero byte among them, must survive the round trip, since cipher
    // text can contain any of them.
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
    std::string back;
    ASSERT_TRUE(VnBase64Encode::decode(VnBase64Encode::encode(all), &back));
    EXPECT_EQ(back, all);

    // The rows fix how tolerant the decoder is. Characters outside the alphabet are skipped, and a
    // padding sign ends the text, so "Zm9v=YmFy" gives "foo". An unfinished group without padding
    // is dropped: "Zm9vYm" gives "foo" too. A padding sign after a single character of a group is
    // an error, because one character carries 6 bits and a byte needs 8.
    struct Decode {
        const char* text;
        bool ok;
        const char* bytes;
    } decodes[] = {
        {"Zm9v\nYmFy", true, "foobar"},  {"*Zm 9v!", true, "foo"}, {"Zm8=", true, "fo"},
        {"Zg==", true, "f"},             {"Zm9v=YmFy", true, "foo"}, {"Zm9vYm", true, "foo"},
        {"Zm9vY", true, "foo"},          {"Z===", false, ""},        {"Zm9vY=", false, ""},
        {"", true, ""},
    };
    for (const auto& c : decodes) {
        SCOPED_TRACE(c.text);
        // The old content shows that the output is replaced even when decoding fails, where the
        // table expects it to be empty.
        std::string out = "stale";
        EXPECT_EQ(VnBase64Encode::decode(c.text, &out), c.ok);
        EXPECT_EQ(out, c.bytes);
    }
}

TEST_F(VnRC4Base64, Crc32IsTheStandardOneAndStoredAsEightHexDigits) {
    using vantorel::VnCrc32;
    // This is the customary check input for CRC-32, with its known result.
    EXPECT_EQ(VnCrc32::of("123456789"), 0xCBF43926u);
    EXPECT_EQ(VnCrc32::of(""), 0u);
    // Leading zeros are kept, so the text has eight digits for small values as well. It is written
    // in lower case, while reading also accepts upper case.
    EXPECT_EQ(VnCrc32::toText(0x0000BEEFu), "0000beef");
    std::uint32_t crc = 0;
    EXPECT_TRUE(VnCrc32::fromText("CBF43926", &crc));
    EXPECT_EQ(crc, 0xCBF43926u);
    // The texts are empty, one digit short, one digit long, ended by a letter that is no hex
    // digit, and begun with a space, which a lenient number parser would skip.
    for (const char* bad : {"", "cbf4392", "cbf439260", "cbf4392g", " bf43926"}) EXPECT_FALSE(VnCrc32::fromText(bad, &crc)) << bad;
}

// Each test gets a temporary folder and a recording host of its own, so files and events do not
// carry over between tests. The log is silenced by the base class.
class VnKeyedArchiverTest : public QuietLog {
protected:
    std::string path() const { return dir_.file("userdata.bin"); }
    std::string backup() const { return path() + ".bk"; }
    bool save(Dictionary* d, const char* key = kKey) {
        return VnKeyedArchiver::archiveDictionarytoFile(d, key, path().c_str());
    }
    Dictionary* load(bool* ok, const char* key = kKey) {
        return VnKeyedArchiver::unarchiveFromFile(key, path().c_str(), ok);
    }

    slots::test::TempDir dir_;
    vantorel::VnRecordingHost host_;
};

TEST_F(VnKeyedArchiverTest, FileIsAPlistHoldingTheEncipheredJson) {
    ASSERT_TRUE(save(sampleTree(3, 2)));
    EXPECT_EQ(readFile(path()), readFile(backup()));
    // Reads the plist directly instead of through the archiver. A change made to writing and
    // reading alike would pass a round trip but make existing files unreadable; this check would
    // notice it.
    Dictionary* root = engine::plist::readDictionaryFromFile(path());
    ASSERT_NE(root, nullptr);
    // The entry, and the CRC-32 of its JSON text as eight hex digits.
    ASSERT_EQ(root->count(), 2u);
    const String* entry = root->stringForKey("kVnKeyedArchiverKey");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(VnEncryptRC4::decrypt(entry->getCString(), kKey)->getString(), R"({"n":3,"pad":"xx"})");
    const String* check = root->stringForKey("kVnKeyedArchiverCrc32");
    ASSERT_NE(check, nullptr);
    // The check value covers the plain JSON, not the cipher text, so it can only be compared after
    // deciphering.
    EXPECT_EQ(check->getString(), vantorel::VnCrc32::toText(vantorel::VnCrc32::of(R"({"n":3,"pad":"xx"})")));
    bool ok = false;
    EXPECT_EQ(treeNumber(load(&ok)), 3);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(archiveEvents(host_).empty());
}

TEST_F(VnKeyedArchiverTest, WritingEdgeCases) {
    // Only values without an encoded form: the JSON of an empty object.
    auto* onlyDouble = Dictionary::create();
    // A value of this type is left out of the JSON and the save still succeeds, unlike the
    // infinite number in the next test, which makes the whole save fail.
    onlyDouble->setObject(engine::Double::create(1.5), "d");
    ASSERT_TRUE(save(onlyDouble));
    Dictionary* root = engine::plist::readDictionaryFromFile(path());
    EXPECT_EQ(VnEncryptRC4::decrypt(root->stringForKey("kVnKeyedArchiverKey")->getCString(), kKey)->getString(), "{}");

    // A shorter archive over a longer one leaves no trace of the longer one.
    ASSERT_TRUE(save(sampleTree(1, 5000)));
    ASSERT_TRUE(save(sampleTree(2, 1)));
    EXPECT_EQ(readFile(path()), readFile(backup()));
    // The 5000 padding characters alone would take over 6600 characters in Base64, so a size below
    // 1000 shows that nothing of the first archive remains.
    EXPECT_LT(readFile(path()).size(), 1000u);
    // The success flag is optional; a null pointer is accepted.
    EXPECT_EQ(treeNumber(load(nullptr)), 2);

    // Null arguments are refused with false before anything is written, and without an event, as
    // the last line checks.
    EXPECT_FALSE(VnKeyedArchiver::archiveDictionarytoFile(nullptr, kKey, path().c_str()));
    EXPECT_FALSE(VnKeyedArchiver::archiveDictionarytoFile(sampleTree(1, 1), nullptr, path().c_str()));
    EXPECT_FALSE(VnKeyedArchiver::archiveDictionarytoFile(sampleTree(1, 1), kKey, nullptr));
    EXPECT_TRUE(archiveEvents(host_).empty());
}

TEST_F(VnKeyedArchiverTest, WriteFailuresKeepTheLastGoodFile) {
    ASSERT_TRUE(save(sampleTree(1, 10)));
    const std::string good = readFile(path());

    // A non-finite number cannot be written as JSON.
    auto* bad = sampleTree(2, 1);
    // The division gives infinity, which JSON has no form for. The encoding fails before a file is
    // touched, so the earlier archive stays as it was.
    bad->setObject(vantorel::VnNumber::create(1.0 / 0.0), "inf");
    EXPECT_FALSE(save(bad));
    EXPECT_EQ(readFile(path()), good);

    // The backup cannot be written (a folder stands in its place).
    ::unlink(backup().c_str());
    // Since the backup is written first, its failure ends the save while the main file still holds
    // the last good content.
    ASSERT_EQ(::mkdir(backup().c_str(), 0755), 0);
    EXPECT_FALSE(save(sampleTree(3, 1)));
    EXPECT_EQ(readFile(path()), good);
    ::rmdir(backup().c_str());

    // The file cannot be replaced: the backup holds the new content.
    std::string blocked = dir_.file("blocked.bin");
    // A folder under the file's own name cannot be replaced by a file, but the backup beside it
    // can still be written. The save reports false although the new content is on disk.
    ASSERT_EQ(::mkdir(blocked.c_str(), 0755), 0);
    EXPECT_FALSE(VnKeyedArchiver::archiveDictionarytoFile(sampleTree(4, 1), kKey, blocked.c_str()));
    EXPECT_NE(engine::plist::readDictionaryFromFile(blocked + ".bk"), nullptr);
    // Failing again at the next save points is the same failure: reported once for the run.
    for (int n = 5; n < 8; ++n) EXPECT_FALSE(VnKeyedArchiver::archiveDictionarytoFile(sampleTree(n, 1), kKey, blocked.c_str()));
    // Six saves have failed by now: one while encoding, one at the backup and four at the blocked
    // file. The last four share one event, which leaves three.
    EXPECT_EQ(archiveEvents(host_), (std::vector<std::string>{"ArchiveException=EncodeJsonError",
                                                              "ArchiveException=SaveToFileError",
                                                              "ArchiveException=CopyToFileError"}));
    // Once a save gets through, the next failure is news again.
    ::rmdir(blocked.c_str());
    EXPECT_TRUE(VnKeyedArchiver::archiveDictionarytoFile(sampleTree(8, 1), kKey, blocked.c_str()));
    ::unlink(blocked.c_str());
    ASSERT_EQ(::mkdir(blocked.c_str(), 0755), 0);
    EXPECT_FALSE(VnKeyedArchiver::archiveDictionarytoFile(sampleTree(9, 1), kKey, blocked.c_str()));
    // The three from before and one more: the successful save in between made the copy failure
    // reportable again.
    EXPECT_EQ(archiveEvents(host_).size(), 4u);
    // No temporaries are left beside the files.
    EXPECT_FALSE(pathExists(blocked + ".tmp"));
    // Both the file and its backup are checked for leftovers, after failures at either stage.
    EXPECT_FALSE(pathExists(blocked + ".bk.tmp"));
    EXPECT_FALSE(pathExists(path() + ".tmp"));
    EXPECT_FALSE(pathExists(backup() + ".tmp"));
}

// One damaged-file situation: what the file and its backup hold before the read, and what the
// read must give.
struct Damage {
    const char* name;
    // Gets the paths of the file and its backup. The rows run one after another in the same
    // folder, so a row that does not touch the backup finds the one an earlier row left.
    std::function<void(const std::string& file, const std::string& backup)> setUp;
    int expected;  // the tree's number, or -1 for null
    // False means that an archive was there but gave no tree. A missing file counts as fine, with
    // a null tree: that is the state before the first save.
    bool ok;
    // The expected events in their order, each as attribute=value; an empty list demands a read
    // without any report.
    std::vector<std::string> events;
    bool healed;  // the file equals the backup afterwards
};

// Keeps the first half, so the closing tags are lost and the plist can no longer be parsed.
std::string truncated(const std::string& s) { return s.substr(0, s.size() / 2); }

std::string flippedInEntry(const std::string& s) {
    std::string out = s;
    // The 8 is the length of "<string>". Both replacement letters belong to the Base64 alphabet,
    // so plist and Base64 stay readable and the damage shows only after decoding.
    std::size_t at = out.find("<string>") + 8;  // the entry's first character: the JSON's "{"
    out[at] = out[at] == 'A' ? 'B' : 'A';
    return out;
}

std::string flippedInMarkup(const std::string& s) {
    std::string out = s;
    // Position 1 is the "d", and flipping its lowest bit turns it into "e". The opening tag no
    // longer matches its closing one, so the plist itself is broken.
    out[out.find("<dict>") + 1] ^= 0x01;
    return out;
}

// A flip of one bit of the cipher text flips the same bit of the JSON text: 'x' becomes 'y' in the
// padding and the text is still a well-formed tree, only a different one.
std::string flippedStillJson(const std::string& s) {
    auto* root = static_cast<Dictionary*>(engine::plist::readFromString(s));
    std::string cipher;
    VnBase64Encode::decode(root->stringForKey("kVnKeyedArchiverKey")->getCString(), &cipher);
    // A copy is deciphered to find where an "x" lies. The cipher keeps every byte in its place, so
    // the same index applies to the cipher text: in {"n":1,"pad":"xx... it is 14.
    std::string plain = cipher;
    VnEncryptRC4::apply(plain, kKey);
    cipher[plain.find('x')] ^= 0x01;
    // Only the entry is replaced. The old check value stays in the plist, and it is what must
    // expose the change.
    root->setObject(String::create(VnBase64Encode::encode(cipher)), "kVnKeyedArchiverKey");
    return engine::plist::writeToString(root);
}

// The same archive with another check value, or without one (as written before it existed).
std::string withCheckValue(const std::string& s, const char* check) {
    // A new dictionary takes over the entry alone, so with a null check the key is really absent
    // rather than empty.
    auto* root = static_cast<Dictionary*>(engine::plist::readFromString(s));
    auto* out = Dictionary::create();
    out->setObject(const_cast<String*>(root->stringForKey("kVnKeyedArchiverKey")), "kVnKeyedArchiverKey");
    if (check) out->setObject(String::create(check), "kVnKeyedArchiverCrc32");
    return engine::plist::writeToString(out);
}

// A null entry leaves the key out, while an empty text stores it with nothing in it. The second
// key keeps the plist from being empty in either case.
std::string plistWithEntry(const char* entry) {
    auto* root = Dictionary::create();
    if (entry) root->setObject(String::create(entry), "kVnKeyedArchiverKey");
    root->setObject(String::create("x"), "other");
    return engine::plist::writeToString(root);
}

TEST_F(VnKeyedArchiverTest, DamagedFilesTable) {
    // Archives of tree 1 (the file's) and tree 2 (the backup's), made once.
    std::string good1, good2, wrongKey;
    // Each save overwrites the same path, so its bytes are taken into a string before the next
    // one. The rows then put these strings back in whatever combination they need.
    ASSERT_TRUE(save(sampleTree(1, 30)));
    good1 = readFile(path());
    ASSERT_TRUE(save(sampleTree(2, 30)));
    good2 = readFile(path());
    ASSERT_TRUE(save(sampleTree(1, 30), kOtherKey));
    wrongKey = readFile(path());
    // Correctly enciphered and valid JSON, but an array where the archiver needs an object at the
    // top.
    const std::string arrayEntry = VnEncryptRC4::encryptToBase64("[1,2]", kKey);

    // The rows fall into groups. If the file cannot be read as a plist, the backup is tried, and a
    // good one both supplies the tree and replaces the file. If the plist is readable but its
    // entry is missing, undecodable or at odds with its check value, the read fails without asking
    // the backup. An archive without a check value is still accepted, while a malformed value is
    // treated like a wrong one.
    const Damage cases[] = {
        {"no file", [](auto& f, auto& b) { ::unlink(f.c_str()); ::unlink(b.c_str()); }, -1, true, {}, false},
        {"good file, no backup", [&](auto& f, auto& b) { writeFile(f, good1); ::unlink(b.c_str()); }, 1, true, {}, false},
        {"truncated, no backup", [&](auto& f, auto& b) { writeFile(f, truncated(good1)); ::unlink(b.c_str()); }, -1,
         false, {"UnarchiveException=ReadToDictionaryError", "UnarchiveException=ReadBackupToDictionaryError"}, false},
        {"truncated, good backup", [&](auto& f, auto& b) { writeFile(f, truncated(good1)); writeFile(b, good2); }, 2,
         true, {"UnarchiveException=ReadToDictionaryError"}, true},
        {"empty, good backup", [&](auto& f, auto& b) { writeFile(f, ""); writeFile(b, good2); }, 2, true,
         {"UnarchiveException=ReadToDictionaryError"}, true},
        {"markup bit flipped, good backup", [&](auto& f, auto& b) { writeFile(f, flippedInMarkup(good1)); writeFile(b, good2); },
         2, true, {"UnarchiveException=ReadToDictionaryError"}, true},
        {"not a plist, damaged backup", [&](auto& f, auto& b) { writeFile(f, "hello"); writeFile(b, truncated(good2)); },
         -1, false,
         {"UnarchiveException=ReadToDictionaryError", "UnarchiveException=BackupFileExistButFailed",
          "UnarchiveException=ReadBackupToDictionaryError"},
         false},
        {"entry bit flipped, good backup not consulted",
         [&](auto& f, auto& b) { writeFile(f, flippedInEntry(good1)); writeFile(b, good2); }, -1, false,
         {"UnarchiveException=DecodeJsonError"}, false},
        {"wrong key", [&](auto& f, auto& b) { writeFile(f, wrongKey); ::unlink(b.c_str()); }, -1, false,
         {"UnarchiveException=DecodeJsonError"}, false},
        {"entry holds an array", [&](auto& f, auto&) { writeFile(f, plistWithEntry(arrayEntry.c_str())); }, -1, false,
         {"UnarchiveException=DecodeJsonError"}, false},
        {"entry missing", [&](auto& f, auto&) { writeFile(f, plistWithEntry(nullptr)); }, -1, false,
         {"UnarchiveException=ReadJsonStringError"}, false},
        {"entry empty", [&](auto& f, auto&) { writeFile(f, plistWithEntry("")); }, -1, false,
         {"UnarchiveException=ReadJsonStringError"}, false},
        {"entry not Base64 at all", [&](auto& f, auto&) { writeFile(f, plistWithEntry("Z===")); }, -1, false,
         {"UnarchiveException=DecodeJsonError"}, false},
        {"entry bit flipped, still JSON: the check value finds it",
         [&](auto& f, auto& b) { writeFile(f, flippedStillJson(good1)); ::unlink(b.c_str()); }, -1, false,
         {"UnarchiveException=DecodeJsonError"}, false},
        {"check value changed", [&](auto& f, auto&) { writeFile(f, withCheckValue(good1, "00000000")); }, -1, false,
         {"UnarchiveException=DecodeJsonError"}, false},
        {"check value not eight hex digits", [&](auto& f, auto&) { writeFile(f, withCheckValue(good1, "12x4")); }, -1,
         false, {"UnarchiveException=DecodeJsonError"}, false},
        {"written before check values existed", [&](auto& f, auto&) { writeFile(f, withCheckValue(good1, nullptr)); }, 1,
         true, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.setUp(path(), backup());
        host_.clear();
        // Starts as the opposite of the expected value, so a read that forgets to set the flag is
        // noticed.
        bool ok = !c.ok;
        Dictionary* d = load(&ok);
        EXPECT_EQ(treeNumber(d), c.expected);
        EXPECT_EQ(ok, c.ok);
        // Read failures are reported anew in each row, even when the row before had the same one,
        // unlike the repeated write failures above.
        EXPECT_EQ(archiveEvents(host_), c.events);
        if (c.healed) {
            // Healing copies the backup over the damaged file, so both must hold the same bytes
            // afterwards.
            EXPECT_EQ(readFile(path()), readFile(backup()));
        }
    }
}

// Makes a folder and its files unwritable: by mode bits, and where those do not bind (the tests
// run as root in CI) by the immutable flag. False when neither works here.
bool setUnwritable(const std::string& dir, const std::vector<std::string>& files, bool on) {
    // Sets or clears the flag by reading the present flags and changing one bit, so the others are
    // kept. It gives false where the file system has no such flags or the process lacks the right
    // to change them.
    auto setImmutable = [on](const std::string& p) {
        int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK);
        if (fd < 0) return false;
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return ok;
    };
    // The folder's own mode counts as well: without write permission on it no file can be created,
    // renamed or removed inside, so new temporaries are blocked too.
    for (const auto& f : files) ::chmod(f.c_str(), on ? 0444 : 0644);
    ::chmod(dir.c_str(), on ? 0555 : 0755);
    if (!on) {
        for (const auto& f : files) setImmutable(f);
        setImmutable(dir);
        return true;
    }
    // Creating a file tells whether the mode bits bind this process. If it fails they are enough;
    // if it succeeds, as for root, the probe is removed while the folder still allows it and the
    // immutable flag is tried.
    std::string probe = dir + "/probe";
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT, 0644);
    if (fd < 0) return true;
    ::close(fd);
    ::unlink(probe.c_str());
    bool ok = setImmutable(dir);
    // The call stands before the "&& ok", so each file gets its flag even when an earlier one
    // failed.
    for (const auto& f : files) ok = setImmutable(f) && ok;
    return ok;
}

TEST_F(VnKeyedArchiverTest, ReadOnlyFolder) {
    ASSERT_TRUE(save(sampleTree(1, 10)));
    // These are the bytes of tree 1. The next save puts tree 2 into both files, and then the main
    // file is replaced by half of the old bytes, so a result of 2 can only come from the backup.
    const std::string good = readFile(path());
    ASSERT_TRUE(save(sampleTree(2, 10)));
    writeFile(path(), truncated(good));  // damaged file, good backup (tree 2)
    std::string folder = dir_.path();
    if (!setUnwritable(folder, {path(), backup()}, true)) GTEST_SKIP() << "cannot make a folder read-only here";
    host_.clear();
    bool ok = false;
    // Reading still gives the backup's tree; the file cannot be healed.
    EXPECT_EQ(treeNumber(load(&ok)), 2);
    // The flag tells whether a tree was obtained; that the file could not be healed does not turn
    // it to false.
    EXPECT_TRUE(ok);
    EXPECT_EQ(readFile(path()), truncated(good));
    // Writing fails at the backup and leaves both files as they were.
    EXPECT_FALSE(save(sampleTree(3, 10)));
    // Lifted before the test ends, because the temporary folder cannot be deleted while its files
    // are immutable.
    setUnwritable(folder, {path(), backup()}, false);
    // The failed healing adds no event of its own: one entry is for the damaged file and one for
    // the refused save.
    EXPECT_EQ(archiveEvents(host_), (std::vector<std::string>{"UnarchiveException=ReadToDictionaryError",
                                                              "ArchiveException=SaveToFileError"}));
    // Still tree 2, so the refused save of tree 3 did not reach the backup.
    EXPECT_EQ(treeNumber(load(&ok)), 2);
}

TEST_F(VnKeyedArchiverTest, CopiesFilesAndRefusesNullPaths) {
    // The source is shorter than the destination, so any of the 9000 old bytes left behind would
    // show.
    writeFile(dir_.file("a"), std::string(5000, 'a'));
    writeFile(dir_.file("b"), std::string(9000, 'b'));
    EXPECT_TRUE(VnKeyedArchiver::copyFileWithPosixWay(dir_.file("a").c_str(), dir_.file("b").c_str()));
    EXPECT_EQ(readFile(dir_.file("b")), std::string(5000, 'a'));
    struct stat st {};
    ASSERT_EQ(::stat(dir_.file("b").c_str(), &st), 0);
    // A missing source fails before the destination is created.
    EXPECT_FALSE(VnKeyedArchiver::copyFileWithPosixWay(dir_.file("missing").c_str(), dir_.file("c").c_str()));
    EXPECT_FALSE(pathExists(dir_.file("c")));
    // A source that opens but cannot be read (a folder) leaves the destination whole.
    ASSERT_EQ(::mkdir(dir_.file("folder").c_str(), 0755), 0);
    EXPECT_FALSE(VnKeyedArchiver::copyFileWithPosixWay(dir_.file("folder").c_str(), dir_.file("b").c_str()));
    EXPECT_EQ(readFile(dir_.file("b")), std::string(5000, 'a'));
    EXPECT_FALSE(pathExists(dir_.file("b.tmp")));
    EXPECT_FALSE(VnKeyedArchiver::copyFileWithPosixWay(nullptr, dir_.file("c").c_str()));
    EXPECT_FALSE(VnKeyedArchiver::copyFile(dir_.file("a").c_str(), nullptr));
    // The count covers all the calls above: a null path is refused before the host is asked, and
    // the POSIX copy does not go through the host at all.
    EXPECT_EQ(host_.count("keyedArchiverCopyFile"), 0u);
    // The host-side copy goes through the host.
    host_.answerBool("keyedArchiverCopyFile", true);
    // The host's answer is prepared and no bytes are copied. What counts is that the result is
    // passed on and that the destination arrives as argument 1, counted from 0.
    EXPECT_TRUE(VnKeyedArchiver::copyFile(dir_.file("a").c_str(), dir_.file("c").c_str()));
    auto calls = host_.callsNamed("keyedArchiverCopyFile");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(vantorel::hostArgText(calls[0].args, 1), dir_.file("c"));
}

}  // namespace
