// Purchases reach the save: through a full disk, and without the save growing with every
// purchase ever made.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "kit/VnRecordingHost.h"
#include "store/IAPConfig.h"
#include "store/IAPHelper.h"
#include "tests/model/ModelTestEnv.h"
#include "tests/support/FileBytes.h"

using slots::test::ModelTestEnv;
using vantorel::VnRecordingHost;

using slots::test::readFile;
using slots::test::writeFile;
using slots::test::pathExists;

namespace {

class PurchaseSaveTest : public ::testing::Test {
protected:
    PurchaseSaveTest() {
        oldSink_ = engine::setLogSink([](engine::LogLevel, const std::string&) {});
        IAPHelper::installHostHandlers();
    }
    ~PurchaseSaveTest() override {
        IAPHelper::purgeSharedIAPHelper();
        IAPConfig::purgeSharedIAPConfig();
        engine::setLogSink(oldSink_);
    }
    std::string file() const { return env.dir().file("userdata.bin"); }
    std::string backup() const { return file() + ".bk"; }
    engine::Dictionary* kept() const { return DataSource::sharedDataSource()->getIAPInfo()->getPurchasedProducts(); }
    std::size_t saveFailures() const {
        auto failures = env.attributeValues("VnKeyedArchiverException", "ArchiveException");
        return static_cast<std::size_t>(std::count(failures.begin(), failures.end(), "SaveToFileError"));
    }

    engine::LogSink oldSink_;
    ModelTestEnv env;
};

// What the child saw while the disk was full.
struct FullDiskReport {
    int coins;
    int saveFailures;
};

TEST_F(PurchaseSaveTest, AFullDiskKeepsBothCopiesWholeAndThePurchaseReachesTheNextSave) {
    engine::FileUtils::getInstance()->setDurableWrites(true);  // as the game saves
    env.user();
    DataSource::saveDataSource();
    const std::string before = readFile(file());
    ASSERT_EQ(readFile(backup()), before);

    int report[2], go[2];
    ASSERT_EQ(::pipe(report), 0);
    ASSERT_EQ(::pipe(go), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The disk is full: no file may grow past the size of the current save, and the write
        // that would fails (EFBIG) instead of killing the process.
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        rlimit full = limit;
        full.rlim_cur = before.size() + 64;
        if (::setrlimit(RLIMIT_FSIZE, &full) != 0) ::_exit(3);
        VnRecordingHost::playDidPurchaseProduct("com.test.coins1", "T-full");  // credited, its save fails
        DataSource::saveDataSource();                                         // the next save point fails too
        FullDiskReport seen{env.user()->getCoinsCount(), static_cast<int>(saveFailures())};
        if (::write(report[1], &seen, sizeof seen) != sizeof seen) ::_exit(4);
        char c;
        if (::read(go[0], &c, 1) != 1) ::_exit(5);
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(6);  // space again
        DataSource::saveDataSource();
        ::_exit(0);
    }
    FullDiskReport seen{};
    ASSERT_EQ(::read(report[0], &seen, sizeof seen), static_cast<ssize_t>(sizeof seen));
    EXPECT_EQ(seen.coins, 5000 + 1200) << "the game keeps the credited state";
    EXPECT_EQ(seen.saveFailures, 1) << "one event for the whole run of failures";
    EXPECT_EQ(readFile(file()), before);
    EXPECT_EQ(readFile(backup()), before);
    EXPECT_FALSE(pathExists(file() + ".tmp"));
    EXPECT_FALSE(pathExists(backup() + ".tmp"));
    ASSERT_EQ(::write(go[1], "g", 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    for (int fd : {report[0], report[1], go[0], go[1]}) ::close(fd);

    // The purchase reached the disk once space returned, and it is not credited again.
    GameUser* user = env.reload();
    EXPECT_EQ(user->getCoinsCount(), 6200);
    ASSERT_NE(kept(), nullptr);
    EXPECT_NE(kept()->objectForKey("T-full"), nullptr);
    VnRecordingHost::playDidPurchaseProduct("com.test.coins1", "T-full");
    EXPECT_EQ(env.user()->getCoinsCount(), 6200);
}

TEST_F(PurchaseSaveTest, TheSaveKeepsTheRecentTransactionsAndStaysSmall) {
    auto buy = [](int n) { VnRecordingHost::playDidPurchaseProduct("com.test.gems1", "GPA." + std::to_string(10000 + n)); };
    for (int n = 0; n < 100; ++n) buy(n);
    const std::size_t sizeAtHundred = readFile(file()).size();
    for (int n = 100; n < 2000; ++n) buy(n);
    EXPECT_EQ(env.user()->getGemsCount(), 10 + 2000 * 29);
    EXPECT_LE(readFile(file()).size(), sizeAtHundred + sizeAtHundred / 50) << "the save no longer grows with purchases";

    // The newest hundred are kept, oldest first, across a restart.
    env.reload();
    ASSERT_NE(kept(), nullptr);
    ASSERT_EQ(kept()->count(), 100u);
    EXPECT_EQ(kept()->entries().front().key.strKey, "GPA.11900");
    EXPECT_EQ(kept()->entries().back().key.strKey, "GPA.11999");
    // A recent transaction the store reports again is credited once.
    const int gems = env.user()->getGemsCount();
    buy(1950);
    buy(1999);
    EXPECT_EQ(env.user()->getGemsCount(), gems);
    buy(2000);
    EXPECT_EQ(env.user()->getGemsCount(), gems + 29);
    EXPECT_EQ(kept()->count(), 100u);
    EXPECT_EQ(kept()->entries().front().key.strKey, "GPA.11901");
}

}  // namespace
