// The save data: first launch, upgrades, the app records and healing a damaged save file.

#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <fstream>

#include "BuildSettings.h"
#include "engine/core/FileUtils.h"
#include "kit/VnCoder.h"
#include "kit/VnHostCallbacks.h"
#include "kit/VnKeyedArchiver.h"
#include "kit/VnNumber.h"
#include "tests/model/ModelTestEnv.h"

using slots::test::ModelTestEnv;

namespace {

// Drives the save data through saving, loading and reloading, with a test folder and a simulated
// host from ModelTestEnv. A test first prepares the disk, by saving through DataSource or by
// archiving a hand-built dictionary, and then lets the shared DataSource load it. What was loaded
// shows in the records, and what went wrong shows in the failure values collected by
// loadFailures(). The preparation has to come before the load it is meant for, because the
// DataSource is shared and stays in memory until it is reloaded or purged.
class SaveDataTest : public ::testing::Test {
protected:
    // Answered before a test body first asks for the DataSource, because loading compares the
    // stored version with this one. The upgrade test later replaces the answer.
    void SetUp() override { env.host().answerText("getAppVersion", "1.4.0"); }
    // Opening the stream truncates the file, so nothing of the old save remains. The temporary
    // stream closes at the end of the statement, which puts the damage on disk before the next
    // load.
    void damage(const std::string& path) { std::ofstream(path) << "not a property list"; }
    std::string saveFile() const { return env.dir().file("userdata.bin"); }
    std::string oldBackup() const { return env.dir().file("userdata_bk.bin"); }
    // The healing test reads this list from its end, so the values have to stay in the order they
    // were reported.
    std::vector<std::string> loadFailures() const {
        return env.attributeValues("VnKeyedArchiverException", "ReadUserDataException");
    }
    ModelTestEnv env;
};

TEST_F(SaveDataTest, FirstLaunchStoresTheRunningVersion) {
    DataSource* data = DataSource::sharedDataSource();
    EXPECT_EQ(data->getAppInfo()->localAppVersion(), "1.4.0");
    EXPECT_EQ(data->getAppInfo()->getShowRatePlayTimes(), 5);
    // Compares pointers: the static accessor and the data source must hand out the same object, or
    // a setting changed through one would be missing from the other.
    EXPECT_EQ(AppSetting::currentAppSetting(), data->getAppSetting());
    EXPECT_TRUE(loadFailures().empty());
    EXPECT_EQ(env.host().count("keyedArchiverCopyFile"), 0u);  // nothing to copy yet
    data->save();
    EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(saveFile()));
}

TEST_F(SaveDataTest, UpgradeResetsTheRatingCounters) {
    AppInfo* info = DataSource::sharedDataSource()->getAppInfo();
    info->setDidRate(true);
    info->setPlayGameTimes(7);
    // The value is held at 20 at most, so 25 reads back as 20.
    info->setShowRatePlayTimes(25);
    EXPECT_EQ(info->getShowRatePlayTimes(), 20);
    DataSource::saveDataSource();

    // This reload is the control for the next one: if every load reset the counters, the checks
    // after the upgrade would pass as well.
    env.reload();  // same version
    info = DataSource::sharedDataSource()->getAppInfo();
    EXPECT_TRUE(info->getDidRate());
    EXPECT_EQ(info->getPlayGameTimes(), 7);
    EXPECT_EQ(env.host().count("keyedArchiverCopyFile"), 1u);  // a good load is copied aside

    // The new answer has to be in place before the reload, since the version is compared while
    // loading. The play count then falls from 7 to 0 and the rating threshold from 20 to 5.
    env.host().answerText("getAppVersion", "1.5.0");
    env.reload();
    info = DataSource::sharedDataSource()->getAppInfo();
    EXPECT_FALSE(info->getDidRate());
    EXPECT_EQ(info->getPlayGameTimes(), 0);
    EXPECT_EQ(info->getShowRatePlayTimes(), 5);
    EXPECT_EQ(info->localAppVersion(), "1.5.0");
}

TEST_F(SaveDataTest, HostRatingAnswersUpdateTheCounters) {
    AppInfo::installHostHandlers();
    AppInfo* info = DataSource::sharedDataSource()->getAppInfo();
    info->setPlayGameTimes(9);
    // From the default of 5 each press adds 5 until the limit: 10, 15, 20, and the fourth press
    // stays at 20. The 9 plays set above are cleared by the first press.
    for (int expected : {10, 15, 20, 20}) {
        didPressRateLaterButton();
        EXPECT_EQ(info->getShowRatePlayTimes(), expected);
        EXPECT_EQ(info->getPlayGameTimes(), 0);
    }
    EXPECT_FALSE(info->getDidRate());
    didPressRateButton();
    EXPECT_TRUE(info->getDidRate());
}

TEST_F(SaveDataTest, MissingRecordsKeepTheirDefaults) {
    auto* root = engine::Dictionary::create();
    auto* wrapper = engine::Dictionary::create();
    auto* fields = engine::Dictionary::create();
    // This is the one value stored in the whole save. There are no settings or user records, and
    // the app record lacks its version.
    fields->setObject(vantorel::VnNumber::create(true), "didRemoveAd");
    wrapper->setObject(engine::String::create(vantorel::kVnCoderClassName), vantorel::kVnCodingClassKey);
    wrapper->setObject(fields, vantorel::kVnCodingValueKey);
    root->setObject(wrapper, "appInfo");
    // Written with the game's own key and path before the DataSource is first used, so it is
    // loaded like an ordinary save.
    ASSERT_TRUE(vantorel::VnKeyedArchiver::archiveDictionarytoFile(root, buildsettings::kSaveFileKey, saveFile().c_str()));
    DataSource* data = DataSource::sharedDataSource();
    // Proves that the file was really read. Without this check, the defaults expected below would
    // look the same as a fresh start.
    EXPECT_TRUE(data->getAppInfo()->getDidRemoveAd());
    EXPECT_EQ(data->getAppInfo()->localAppVersion(), "1.4.0");  // "1.0.0" when missing, then upgraded
    EXPECT_TRUE(data->getAppSetting()->getIsBackgroundSoundOn());
    EXPECT_TRUE(data->getAppSetting()->getIsEffectSoundOn());
    EXPECT_TRUE(data->getAppSetting()->getIsLocalNotificationOn());
    EXPECT_EQ(data->getGameUser()->getCoinsCount(), 5000);
}

TEST_F(SaveDataTest, ASaveWithThousandsOfPurchasesLoadsTheNewestHundred) {
    // The coded form the store writes: transaction id -> product { purchasedInfo { transactionId } }.
    auto wrap = [](engine::Dictionary* fields) {
        // A coded object keeps its class name and its fields under two separate keys. The purchase
        // info, the product and the iapInfo record are wrapped this way, while the map of products
        // stays a plain dictionary.
        auto* wrapper = engine::Dictionary::create();
        wrapper->setObject(engine::String::create(vantorel::kVnCoderClassName), vantorel::kVnCodingClassKey);
        wrapper->setObject(fields, vantorel::kVnCodingValueKey);
        return wrapper;
    };
    auto* products = engine::Dictionary::create();
    for (int n = 0; n < 1642; ++n) {
        const std::string id = "GPA." + std::to_string(n);
        auto* info = engine::Dictionary::create();
        info->setObject(engine::String::create(id), "transactionId");
        auto* product = engine::Dictionary::create();
        product->setObject(wrap(info), "purchasedInfo");
        products->setObject(wrap(product), id);
    }
    auto* iap = engine::Dictionary::create();
    iap->setObject(products, "purchasedProducts");
    auto* root = engine::Dictionary::create();
    root->setObject(wrap(iap), "iapInfo");
    ASSERT_TRUE(vantorel::VnKeyedArchiver::archiveDictionarytoFile(root, buildsettings::kSaveFileKey, saveFile().c_str()));

    engine::Dictionary* kept = DataSource::sharedDataSource()->getIAPInfo()->getPurchasedProducts();
    ASSERT_NE(kept, nullptr);
    ASSERT_EQ(kept->count(), IAPInfo::kKeptTransactions);
    // With ids 0 to 1641 and 100 kept, the first one left is 1642 - 100 = 1542. Sorting the ids as
    // text would not do, as "GPA.999" would then come last.
    EXPECT_EQ(kept->entries().front().key.strKey, "GPA.1542");
    EXPECT_EQ(kept->entries().back().key.strKey, "GPA.1641");
}

TEST_F(SaveDataTest, ARelativeDataFolderKeepsTheSaveFromRunToRun) {
    char cwd[PATH_MAX];
    // The working directory belongs to the whole process, so it is remembered here and restored at
    // the end for the tests that follow.
    ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
    ASSERT_EQ(::chdir(env.dir().path().c_str()), 0);
    auto* files = engine::FileUtils::getInstance();
    // Set after the change of directory, so the relative path resolves inside the test folder.
    files->setWritablePath("relative-saves");  // as `--data-dir relative-saves` sets it
    env.user()->setCoinsCount(777);
    DataSource::saveDataSource();
    // Drops the data held in memory, so the 777 coins below can come from the disk alone.
    DataSource::purgeSharedDataSource();  // the next run
    files->setWritablePath("relative-saves");
    EXPECT_EQ(env.user()->getCoinsCount(), 777);
    EXPECT_TRUE(loadFailures().empty());
    ASSERT_EQ(::chdir(cwd), 0);
}

TEST_F(SaveDataTest, DamagedSavesHealInOrder) {
    GameUser* user = env.user();
    user->setCoinsCount(1234);
    DataSource::saveDataSource();
    // The older copy the host would have made.
    ASSERT_TRUE(vantorel::VnKeyedArchiver::copyFileWithPosixWay(saveFile().c_str(), oldBackup().c_str()));
    // Changed after the older copy was made, so the coin count tells which source a load used:
    // 4321 for the save or its own backup, 1234 for the older copy, 5000 for a fresh start.
    user->setCoinsCount(4321);
    DataSource::saveDataSource();

    damage(saveFile());  // healed from its own backup
    EXPECT_EQ(env.reload()->getCoinsCount(), 4321);
    EXPECT_TRUE(loadFailures().empty());

    damage(saveFile());
    damage(vantorel::VnKeyedArchiver::backupPath(saveFile().c_str()));
    // Forgets the earlier host calls, so the count below covers this reload alone: a load rescued
    // from the older copy asks for no new copy.
    env.host().clear();
    EXPECT_EQ(env.reload()->getCoinsCount(), 1234);  // from the older copy
    EXPECT_EQ(env.host().count("keyedArchiverCopyFile"), 0u);

    // All three files are damaged anew, because the recovery before this may have left readable
    // ones behind.
    damage(saveFile());
    damage(vantorel::VnKeyedArchiver::backupPath(saveFile().c_str()));
    damage(oldBackup());
    env.host().clear();
    EXPECT_EQ(env.reload()->getCoinsCount(), 5000);  // nothing readable: a fresh start
    auto failures = loadFailures();
    // Checked first because size() is unsigned: with fewer than two entries, size() - 2 would wrap
    // to a huge index.
    ASSERT_GE(failures.size(), 2u);
    EXPECT_EQ(failures[failures.size() - 2], "LoadBackupUserDataError");
    EXPECT_EQ(failures.back(), "LoadUserDataError");
}

}  // namespace
