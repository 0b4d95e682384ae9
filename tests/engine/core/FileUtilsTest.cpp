#include <gtest/gtest.h>

#include <cstdlib>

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
    void TearDown() override {
        fu_->setSearchPaths(savedPaths_);
        fu_->setResourceRoots(savedRoots_);
        fu_->setWritablePath("");
        fu_->setMissingFileListener(nullptr);
    }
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
    EXPECT_EQ(missing.front(), "nope.png");
}

TEST_F(FileUtilsTest, WritableFolderFollowsOverrideThenEnvironment) {
    fu_->setWritablePath(dir_.file("explicit"));
    EXPECT_EQ(fu_->getWritablePath(), dir_.file("explicit") + "/");
    EXPECT_TRUE(FileUtils::isDirectoryExist(dir_.file("explicit")));
    fu_->setWritablePath("");
    setenv("SLOTS_DATA_DIR", dir_.file("env").c_str(), 1);
    EXPECT_EQ(fu_->getWritablePath(), dir_.file("env") + "/");
    unsetenv("SLOTS_DATA_DIR");
    setenv("XDG_DATA_HOME", dir_.file("xdg").c_str(), 1);
    EXPECT_EQ(fu_->getWritablePath(), dir_.file("xdg") + "/vantorel-slots/");
    unsetenv("XDG_DATA_HOME");
}

TEST_F(FileUtilsTest, WholeFileWritesReplaceContentAndFailCleanly) {
    std::string p = dir_.file("f.bin");
    ASSERT_TRUE(fu_->writeStringToFile("a much longer first content", p));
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
