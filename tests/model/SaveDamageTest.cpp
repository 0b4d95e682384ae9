// Damaged save files: whatever happened to "userdata.bin", the player gets the newest whole copy on
// disk (the file, its ".bk", then the launch copy "userdata_bk.bin"), the file is put back from the
// copy that was used, and nothing damaged is ever copied over a good copy.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Plist.h"
#include "kit/VnBase64Encode.h"
#include "kit/VnCoder.h"
#include "kit/VnEncryptRC4.h"
#include "kit/VnJSON.h"
#include "kit/VnKeyedArchiver.h"
#include "kit/VnNumber.h"
#include "tests/model/ModelTestEnv.h"
#include "tests/support/FileBytes.h"

using engine::Dictionary;
using slots::test::ModelTestEnv;
using vantorel::VnKeyedArchiver;

using slots::test::readFile;
using slots::test::writeFile;

namespace {

const char* const kKey = buildsettings::kSaveFileKey;

bool isFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The JSON text an archive holds, and the archive with its JSON text changed but its check value
// kept: what a flipped bit of the cipher text does, since RC4 flips the same bit of the text.
std::string jsonOf(const std::string& archive) {
    auto* root = static_cast<Dictionary*>(engine::plist::readFromString(archive));
    std::string cipher;
    vantorel::VnBase64Encode::decode(root->stringForKey(vantorel::kVnKeyedArchiverKey)->getCString(), &cipher);
    vantorel::VnEncryptRC4::apply(cipher, kKey);
    return cipher;
}

std::string withJson(const std::string& archive, std::string json) {
    auto* root = static_cast<Dictionary*>(engine::plist::readFromString(archive));
    vantorel::VnEncryptRC4::apply(json, kKey);
    root->setObject(engine::String::create(vantorel::VnBase64Encode::encode(json)), vantorel::kVnKeyedArchiverKey);
    return engine::plist::writeToString(root);
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

std::string withoutCheckValue(const std::string& archive) {
    auto* root = static_cast<Dictionary*>(engine::plist::readFromString(archive));
    auto* out = Dictionary::create();
    out->setObject(root->objectForKey(vantorel::kVnKeyedArchiverKey), vantorel::kVnKeyedArchiverKey);
    return engine::plist::writeToString(out);
}

std::string withCheckBitFlipped(const std::string& archive) {
    auto* root = static_cast<Dictionary*>(engine::plist::readFromString(archive));
    std::string check = root->stringForKey(vantorel::kVnKeyedArchiverCrc32Key)->getString();
    check[0] = static_cast<char>(check[0] ^ 0x01);  // still a hex digit, another value
    root->setObject(engine::String::create(check), vantorel::kVnKeyedArchiverCrc32Key);
    return engine::plist::writeToString(root);
}

class SaveDamageTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldSink_ = engine::setLogSink([](engine::LogLevel, const std::string&) {});
        env.host().answerText("getAppVersion", "1.4.0");
    }
    void TearDown() override { engine::setLogSink(oldSink_); }

    std::string file() const { return env.dir().file("userdata.bin"); }
    std::string backup() const { return file() + ".bk"; }
    std::string launchCopy() const { return env.dir().file("userdata_bk.bin"); }
    // Saves the player with that many coins and gives the archive's bytes.
    std::string saveWithCoins(int coins) {
        env.user()->setCoinsCount(coins);
        DataSource::saveDataSource();
        return readFile(file());
    }
    std::vector<std::string> loadFailures() const {
        return env.attributeValues("VnKeyedArchiverException", "ReadUserDataException");
    }
    // The four records as the next save would write them.
    static std::string stateJson() {
        DataSource* data = DataSource::sharedDataSource();
        auto* root = Dictionary::create();
        root->setObject(data->getAppInfo(), "appInfo");
        root->setObject(data->getAppSetting(), "appSetting");
        root->setObject(data->getGameUser(), "gameUser");
        root->setObject(data->getIAPInfo(), "iapInfo");
        return vantorel::VnJSON::create()->stringWithObject(vantorel::VnCoder::getEncodeDictionary(root))->getString();
    }

    ModelTestEnv env;
    engine::LogSink oldSink_;
};

enum class FileAfter { Newest, AsDamaged, Folder };

struct Damage {
    const char* name;
    std::function<void()> apply;  // on top of: file and backup newest, launch copy older
    int coins;                    // what the player has after loading
    FileAfter file;
    bool launchCopyMade;  // the host was asked to copy the file over the launch copy
    std::vector<std::string> failures;
};

TEST_F(SaveDamageTest, EveryDamageGivesTheNewestWholeCopy) {
    const std::string older = saveWithCoins(1111);
    const std::string newest = saveWithCoins(4321);
    std::string otherKey;
    {
        auto* root = Dictionary::create();
        root->setObject(env.user(), "gameUser");
        ASSERT_TRUE(VnKeyedArchiver::archiveDictionarytoFile(root, "AnotherSaveKeyAbcde", file().c_str()));
        otherKey = readFile(file());
    }
    const std::string json = jsonOf(newest);
    auto damageFile = [&](std::string bytes) { return [this, bytes] { writeFile(file(), bytes); }; };
    auto damageBoth = [&](std::string bytes) {
        return [this, bytes] {
            writeFile(file(), bytes);
            writeFile(backup(), bytes);
        };
    };
    const std::string truncated = newest.substr(0, newest.size() / 2);
    const std::string notJson = withJson(newest, replaced(json, "{", "["));

    const Damage cases[] = {
        {"truncated", damageFile(truncated), 4321, FileAfter::Newest, true, {}},
        {"zero length", damageFile(""), 4321, FileAfter::Newest, true, {}},
        {"entry no longer JSON", damageFile(notJson), 4321, FileAfter::Newest, true, {}},
        {"entry not Base64", damageFile(replaced(newest, "<string>", "<string>=")), 4321, FileAfter::Newest, true, {}},
        {"entry missing", damageFile(replaced(newest, "kVnKeyedArchiverKey", "kVnKeyedArchiverKex")), 4321,
         FileAfter::Newest, true, {}},
        {"bit flip, still JSON: a record's key ('g' to 'G')", damageFile(withJson(newest, replaced(json, "\"gameUser\"", "\"GameUser\""))),
         4321, FileAfter::Newest, true, {}},
        {"bit flip, still JSON: a digit of the coins ('2' to '3')",
         damageFile(withJson(newest, replaced(json, "4321", "4331"))), 4321, FileAfter::Newest, true, {}},
        {"bit flip in the check value", damageFile(withCheckBitFlipped(newest)), 4321, FileAfter::Newest, true, {}},
        {"none of the records, no check value",
         damageFile(withoutCheckValue(withJson(
             newest, replaced(replaced(replaced(replaced(json, "\"appInfo\"", "\"AppInfo\""), "\"appSetting\"", "\"AppSetting\""),
                                       "\"gameUser\"", "\"GameUser\""),
                              "\"iapInfo\"", "\"IapInfo\"")))),
         4321, FileAfter::Newest, true, {}},
        {"wrong key", damageFile(otherKey), 4321, FileAfter::Newest, true, {}},
        {"a folder in the file's place",
         [this] {
             ::unlink(file().c_str());
             ::mkdir(file().c_str(), 0755);
         },
         4321, FileAfter::Folder, false, {}},
        {"file missing, backup good", [this] { ::unlink(file().c_str()); }, 4321, FileAfter::Newest, true, {}},
        {"only the backup damaged", [&, this] { writeFile(backup(), notJson); }, 4321, FileAfter::Newest, true, {}},
        {"both truncated", damageBoth(truncated), 1111, FileAfter::AsDamaged, false, {}},
        {"both no longer JSON", damageBoth(notJson), 1111, FileAfter::AsDamaged, false, {}},
        {"file missing, backup damaged",
         [&, this] {
             ::unlink(file().c_str());
             writeFile(backup(), notJson);
         },
         1111, FileAfter::AsDamaged, false, {}},
        {"all three damaged",
         [&, this] {
             writeFile(file(), notJson);
             writeFile(backup(), truncated);
             writeFile(launchCopy(), "");
         },
         5000, FileAfter::AsDamaged, false, {"LoadBackupUserDataError", "LoadUserDataError"}},
        {"only the launch copy left: a first launch",
         [this] {
             ::unlink(file().c_str());
             ::unlink(backup().c_str());
         },
         5000, FileAfter::AsDamaged, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ::rmdir(file().c_str());
        writeFile(file(), newest);
        writeFile(backup(), newest);
        writeFile(launchCopy(), older);
        c.apply();
        const bool hadFile = ::access(file().c_str(), F_OK) == 0;
        const std::string before = hadFile ? readFile(file()) : "";
        env.host().clear();

        EXPECT_EQ(env.reload()->getCoinsCount(), c.coins);
        EXPECT_EQ(env.host().count("keyedArchiverCopyFile") == 1, c.launchCopyMade);
        EXPECT_EQ(loadFailures(), c.failures);
        switch (c.file) {
            case FileAfter::Newest: EXPECT_EQ(readFile(file()), newest); break;
            case FileAfter::Folder: EXPECT_TRUE(isFolder(file())); break;
            case FileAfter::AsDamaged:
                EXPECT_EQ(::access(file().c_str(), F_OK) == 0, hadFile);
                if (hadFile) {
                    EXPECT_EQ(readFile(file()), before);
                }
                break;
        }
        auto copies = env.host().callsNamed("keyedArchiverCopyFile");
        if (c.launchCopyMade && copies.size() == 1) {
            auto copy = copies[0].args;
            EXPECT_EQ(vantorel::hostArgText(copy, 0), file());
            EXPECT_EQ(vantorel::hostArgText(copy, 1), launchCopy());
        }
    }
}

TEST_F(SaveDamageTest, NoFlippedBitLoadsAnAlteredPlayer) {
    // A small real save: a machine played, a level gained, some gems.
    env.chooseMachine(0);
    env.user()->addExp(700);
    env.user()->setGemsCount(37);
    const std::string newest = saveWithCoins(2468);
    const std::string expected = stateJson();
    const std::string older = saveWithCoins(1357);
    writeFile(launchCopy(), older);

    // Every seventh bit reaches every part of the file (markup, keys, the Base64 text, the check
    // value) and every bit of a byte. The flips are written in place: truncating or replacing the
    // file each time would wait for the disk, and this is not about the disk.
    auto putByte = [this](std::size_t at, char value) {
        int fd = ::open(file().c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::pwrite(fd, &value, 1, static_cast<off_t>(at)), 1);
        ::close(fd);
    };
    writeFile(file(), newest);
    writeFile(backup(), newest);
    int detected = 0, harmless = 0;
    for (std::size_t bit = 0; bit < newest.size() * 8; bit += 7) {
        const std::size_t at = bit / 8;
        putByte(at, static_cast<char>(newest[at] ^ (1 << (bit % 8))));
        DataSource::purgeSharedDataSource();
        ASSERT_EQ(stateJson(), expected) << "bit " << bit << " of " << newest.size() * 8;
        // The file is either put back, or its flip changed nothing that matters.
        if (readFile(file()) == newest) {
            ++detected;
        } else {
            // Loaded from the flipped file itself: it must hold the newest state on its own.
            ++harmless;
            ::unlink(backup().c_str());
            DataSource::purgeSharedDataSource();
            ASSERT_EQ(stateJson(), expected) << "bit " << bit << " without the backup";
            putByte(at, newest[at]);
            writeFile(backup(), newest);
        }
        env.host().clear();
    }
    EXPECT_GT(detected, harmless);
    RecordProperty("detected", detected);
    RecordProperty("harmless", harmless);
}

}  // namespace
