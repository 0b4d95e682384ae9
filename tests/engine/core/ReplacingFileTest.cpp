// Whole-or-nothing file replacement: the content, the temporary, failures that must leave the old
// file whole, and the flush to the disk.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/FileUtils.h"
#include "engine/core/ReplacingFile.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempDir.h"

using engine::FileUtils;
using engine::ReplacingFile;

using slots::test::readFile;
using slots::test::writeFile;
using slots::test::pathExists;

namespace {

mode_t umaskNow() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

TEST(ReplacingFile, TheNewContentReplacesTheOldWholeAndNoTemporaryStays) {
    slots::test::TempDir dir;
    const std::string path = dir.file("userdata.bin");
    const std::string temporary = ReplacingFile::temporaryPath(path);
    EXPECT_EQ(temporary, path + ".tmp");
    struct Case {
        const char* name;
        std::function<void()> before;
        std::string content;
    } cases[] = {
        {"a new file", [] {}, "first"},
        {"a shorter content over a longer one", [&] { writeFile(path, std::string(5000, 'x')); }, "short"},
        {"an empty content", [] {}, ""},
        {"over the temporary a kill left behind", [&] { writeFile(temporary, std::string(9000, 'k')); }, "after a kill"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        ASSERT_TRUE(ReplacingFile::replace(path, c.content));
        EXPECT_EQ(readFile(path), c.content);
        EXPECT_FALSE(pathExists(temporary));
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0644u & ~umaskNow());
    }

    // Written in pieces.
    ReplacingFile file(path);
    ASSERT_TRUE(file.isOpen());
    EXPECT_TRUE(file.write("ab", 2));
    EXPECT_TRUE(file.write("cd", 2));
    EXPECT_EQ(readFile(path), "after a kill");  // nothing shows before the commit
    EXPECT_TRUE(file.commit());
    EXPECT_EQ(readFile(path), "abcd");
    EXPECT_FALSE(file.write("e", 1));
    EXPECT_FALSE(file.commit());
}

TEST(ReplacingFile, FailuresLeaveTheOldFileAsItWas) {
    slots::test::TempDir dir;
    const std::string path = dir.file("userdata.bin");
    writeFile(path, "old");

    // Given up before the commit.
    {
        ReplacingFile file(path);
        ASSERT_TRUE(file.write("new", 3));
    }
    EXPECT_EQ(readFile(path), "old");
    EXPECT_FALSE(pathExists(ReplacingFile::temporaryPath(path)));

    // A folder in the temporary's place: nothing can be written.
    ASSERT_EQ(::mkdir(ReplacingFile::temporaryPath(path).c_str(), 0755), 0);
    EXPECT_FALSE(ReplacingFile::replace(path, "new"));
    EXPECT_EQ(readFile(path), "old");
    ::rmdir(ReplacingFile::temporaryPath(path).c_str());

    // A folder in the file's place: the rename fails and the folder stays.
    const std::string folder = dir.file("folder");
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    writeFile(folder + "/inside", "kept");
    EXPECT_FALSE(ReplacingFile::replace(folder, "new"));
    EXPECT_EQ(readFile(folder + "/inside"), "kept");
    EXPECT_FALSE(pathExists(ReplacingFile::temporaryPath(folder)));

    // No such folder.
    EXPECT_FALSE(ReplacingFile::replace(dir.file("none/userdata.bin"), "new"));
}

// The page-cache state of a file (cachestat, Linux 6.5), declared here because older system
// headers lack it. Pages still dirty after a write are what a power loss takes away.
struct PageCacheState {
    std::uint64_t cached, dirty, writeback, evicted, recentlyEvicted;
};

bool pageCacheState(const std::string& path, PageCacheState* state) {
#ifdef __NR_cachestat
    const long number = __NR_cachestat;
#else
    const long number = 451;  // the same on every architecture
#endif
    struct {
        std::uint64_t offset, length;  // length 0: to the end of the file
    } range{0, 0};
    int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return false;
    bool ok = ::syscall(number, fd, &range, state, 0) == 0;
    ::close(fd);
    return ok;
}

TEST(ReplacingFile, DurableWritesLeaveNothingForAPowerLossToTake) {
    slots::test::TempDir dir;
    struct statfs fs {};
    ASSERT_EQ(::statfs(dir.path().c_str(), &fs), 0);
    if (fs.f_type == TMPFS_MAGIC || fs.f_type == RAMFS_MAGIC) GTEST_SKIP() << "the temporary folder is in memory";
    FileUtils* files = FileUtils::getInstance();
    ASSERT_TRUE(files->isDurableWrites()) << "durable unless turned off";
    const std::string content(256 * 1024, 's');

    // Without the flush the pages wait in memory; if they do not here, this machine cannot tell.
    files->setDurableWrites(false);
    ASSERT_TRUE(ReplacingFile::replace(dir.file("bulk.bin"), content));
    files->setDurableWrites(true);
    PageCacheState state{};
    if (!pageCacheState(dir.file("bulk.bin"), &state)) GTEST_SKIP() << "no cachestat on this kernel";
    if (state.dirty == 0) GTEST_SKIP() << "this file system writes back at once";

    ASSERT_TRUE(ReplacingFile::replace(dir.file("durable.bin"), content));
    ASSERT_TRUE(pageCacheState(dir.file("durable.bin"), &state));
    EXPECT_EQ(state.dirty, 0u);
    EXPECT_EQ(state.writeback, 0u);
    EXPECT_EQ(readFile(dir.file("durable.bin")), content);
}

}  // namespace
