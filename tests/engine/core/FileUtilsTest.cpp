/*
 * Tests how the shared FileUtils object resolves names, reads and writes files and chooses the
 * writable folder. The fixture saves the search paths and resource roots before a test body and
 * puts them back after it, and it supplies a temporary folder. Settings, environment variables and
 * the working directory belong to the whole process, so a change left behind reaches the next
 * test; ScopedEnvironment and the closing chdir undo such changes in the tests that use them.
 */
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/FileUtils.h"
#include "engine/core/ResourceLog.h"
#include "tests/support/TempDir.h"

using engine::FileUtils;

namespace {

// Restores the process-wide file settings after each test.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        fu_ = FileUtils::getInstance();
        savedPaths_ = fu_->getSearchPaths();
        savedRoots_ = fu_->getResourceRoots();
    }
    // The writable folder and the listener have no saved value and go back to unset. The listener
    // must go because a test's lambda captures locals by reference, and those are gone once the
    // test body ends.
    void TearDown() override {
        fu_->setSearchPaths(savedPaths_);
        fu_->setResourceRoots(savedRoots_);
        fu_->setWritablePath("");
        fu_->setMissingFileListener(nullptr);
    }
    // The parent folder, the part before the last '/', is created first because a write into a
    // missing folder fails. A failed ASSERT leaves only this helper, so the calling test still
    // runs on.
    void put(const std::string& path, const std::string& text) {
        FileUtils::createDirectory(path.substr(0, path.rfind('/')));
        ASSERT_TRUE(fu_->writeStringToFile(text, path));
    }
    FileUtils* fu_ = nullptr;
    std::vector<std::string> savedPaths_, savedRoots_;
    slots::test::TempDir dir_;
};

TEST_F(FileUtilsTest, SearchOrderPrefersEarlierPathsThenTheRoot) {
    put(dir_.file("res/768x1280/a.png"), "hi-res");
    put(dir_.file("res/480x800/a.png"), "low-res");
    put(dir_.file("res/480x800/b.png"), "only-low");
    put(dir_.file("res/c.png"), "root");
    fu_->setResourceRoots({dir_.file("res")});
    // The entries are relative to the root: "a.png" is found as res/768x1280/a.png before
    // res/480x800/a.png is considered. "c.png" is in neither and comes from res itself, which the
    // list does not name.
    fu_->setSearchPaths({"768x1280", "480x800"});
    EXPECT_EQ(*fu_->getStringFromFile("a.png"), "hi-res");
    EXPECT_EQ(*fu_->getStringFromFile("b.png"), "only-low");
    EXPECT_EQ(*fu_->getStringFromFile("c.png"), "root");
    // Replacing the list forgets the old entries.
    fu_->setSearchPaths({"480x800"});
    EXPECT_EQ(*fu_->getStringFromFile("a.png"), "low-res");
}

TEST_F(FileUtilsTest, MissingNameIsEmptyAndReported) {
    fu_->setResourceRoots({dir_.path()});
    std::vector<std::string> missing;
    fu_->setMissingFileListener([&](const std::string& n) { missing.push_back(n); });
    EXPECT_EQ(fu_->fullPathForFilename("nope.png"), "");
    EXPECT_FALSE(fu_->isFileExist("nope.png"));
    EXPECT_FALSE(fu_->getStringFromFile("nope.png").has_value());
    // Only the first report is checked, so the test does not fix how often the three lookups
    // report the same name.
    EXPECT_EQ(missing.front(), "nope.png");
}

TEST_F(FileUtilsTest, WritableFolderFollowsOverrideThenEnvironment) {
    fu_->setWritablePath(dir_.file("explicit"));
    EXPECT_EQ(fu_->getWritablePath(), dir_.file("explicit") + "/");
    EXPECT_TRUE(FileUtils::isDirectoryExist(dir_.file("explicit")));
    // An empty override hands the choice back to the environment.
    fu_->setWritablePath("");
    setenv("SLOTS_DATA_DIR", dir_.file("env").c_str(), 1);
    EXPECT_EQ(fu_->getWritablePath(), dir_.file("env") + "/");
    unsetenv("SLOTS_DATA_DIR");
    setenv("XDG_DATA_HOME", dir_.file("xdg").c_str(), 1);
    EXPECT_EQ(fu_->getWritablePath(), dir_.file("xdg") + "/vantorel-slots/");
    unsetenv("XDG_DATA_HOME");
}

// Sets or clears environment variables for one test and puts them back.
class ScopedEnvironment {
public:
    void set(const char* name, const char* value) {
        // Only the first change of a name records the old value. A later set() in the same test
        // would otherwise save a value the test itself had put there.
        if (!saved_.count(name)) {
            const char* old = std::getenv(name);
            // nullopt means the variable was not set, which differs from set but empty; the
            // destructor unsets the first and restores the second.
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnvironment() {
        for (auto& [name, value] : saved_) value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST_F(FileUtilsTest, TheWritableFolderIsAlwaysAbsolute) {
    char cwd[PATH_MAX];
    ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
    // Relative settings resolve against the working directory, so it moves to the temporary
    // folder: "saves" must then come out as that folder plus "saves/".
    ASSERT_EQ(::chdir(dir_.path().c_str()), 0);
    ScopedEnvironment env;
    env.set("SLOTS_DATA_DIR", nullptr);
    env.set("XDG_DATA_HOME", nullptr);
    env.set("HOME", dir_.file("home").c_str());
    // Each arrange step changes one setting on top of the same base. A relative override,
    // SLOTS_DATA_DIR or HOME is made absolute, while a relative XDG_DATA_HOME is passed over and
    // the folder under HOME is used.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string expected;
    } cases[] = {
        {"--data-dir relative", [&] { fu_->setWritablePath("saves"); }, dir_.file("saves/")},
        {"--data-dir ./relative/", [&] { fu_->setWritablePath("./deep/saves/"); }, dir_.file("deep/saves/")},
        {"SLOTS_DATA_DIR relative", [&] { env.set("SLOTS_DATA_DIR", "from-env"); }, dir_.file("from-env/")},
        {"XDG_DATA_HOME relative counts as unset", [&] { env.set("XDG_DATA_HOME", "xdg"); },
         dir_.file("home/.local/share/vantorel-slots/")},
        {"HOME relative", [&] { env.set("HOME", "rel-home"); }, dir_.file("rel-home/.local/share/vantorel-slots/")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Back to the base state, or the setting of the previous case would leak into this one.
        fu_->setWritablePath("");
        env.set("SLOTS_DATA_DIR", nullptr);
        env.set("XDG_DATA_HOME", nullptr);
        env.set("HOME", dir_.file("home").c_str());
        c.arrange();
        EXPECT_EQ(fu_->getWritablePath(), c.expected);
        EXPECT_TRUE(FileUtils::isDirectoryExist(c.expected));
    }
    ASSERT_EQ(::chdir(cwd), 0);
}

TEST_F(FileUtilsTest, WithoutHomeTheUsersOwnHomeIsUsedNeverASharedFolder) {
    ScopedEnvironment env;
    env.set("SLOTS_DATA_DIR", nullptr);
    env.set("XDG_DATA_HOME", nullptr);
    env.set("HOME", nullptr);
    passwd* me = ::getpwuid(::getuid());
    if (!me || !me->pw_dir || me->pw_dir[0] != '/') GTEST_SKIP() << "this user has no home in the password database";
    // This function returns the folder without the closing slash that getWritablePath() adds.
    EXPECT_EQ(FileUtils::writablePathFromEnvironment(), std::string(me->pw_dir) + "/.local/share/vantorel-slots");

    // A user without a home at all gets no folder. Only root can become such a user.
    if (::getuid() != 0) GTEST_SKIP() << "needs root to run as a user without a password entry";
    // Giving up root cannot be undone, so a child process does it and the test process keeps its
    // user. The child inherits the cleared variables.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        uid_t nobody = 0x7ffe0001;  // no such entry in any password database here
        // The group changes before the user, because after setuid the process no longer has the
        // right to change it. _exit skips the exit handlers and buffered output inherited from the
        // test process.
        if (::getpwuid(nobody) || ::setgid(nobody) != 0 || ::setuid(nobody) != 0) ::_exit(2);
        ::_exit(FileUtils::writablePathFromEnvironment().empty() && FileUtils::getInstance()->getWritablePath().empty() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit status to read, so that case is ruled out first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "status 1: a folder was made up; status 2: could not become that user";
}

TEST_F(FileUtilsTest, WholeFileWritesReplaceContentAndFailCleanly) {
    std::string p = dir_.file("f.bin");
    ASSERT_TRUE(fu_->writeStringToFile("a much longer first content", p));
    // Three bytes over a longer text show that no old tail stays, and the zero byte shows that the
    // content is not cut at a terminator.
    ASSERT_TRUE(fu_->writeDataToFile({'x', 0, 'y'}, p));
    auto data = fu_->getDataFromFile(p);
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(*data, (std::vector<std::uint8_t>{'x', 0, 'y'}));
    EXPECT_FALSE(fu_->writeStringToFile("x", dir_.file("no/such/folder/f")));
    EXPECT_TRUE(FileUtils::createDirectory(dir_.file("deep/er/still")));
    EXPECT_TRUE(FileUtils::isDirectoryExist(dir_.file("deep/er/still")));
}

}  // namespace

namespace {

TEST_F(FileUtilsTest, MissingResourcesAreLoggedOnceEachButAbsolutePathsAreNot) {
    auto* log = engine::ResourceLog::getInstance();
    // The log is shared by the process; entries from earlier lookups would spoil the count below.
    log->clear();
    fu_->setResourceRoots({dir_.path()});
    (void)fu_->fullPathForFilename("GameLayer/none.png");
    (void)fu_->fullPathForFilename("GameLayer/none.png");
    (void)fu_->fullPathForFilename(dir_.file("userdata.bin"));
    auto entries = log->entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "GameLayer/none.png");
    EXPECT_EQ(entries[0].kind, engine::ResourceLog::Kind::File);
    log->clear();
}

}  // namespace
