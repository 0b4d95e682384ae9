#include "model/data/DataSource.h"

#include <unistd.h>

#include "BuildSettings.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldReset.h"
#include "kit/VnGameCommon.h"
#include "kit/VnKeyedArchiver.h"
#include "kit/VnUmengHelper.h"

namespace {

// Its reset is purgeSharedDataSource, which also lets go of the settings it made current.
engine::SharedInstance<DataSource> g_dataSource(engine::ResetStage::Model, &DataSource::purgeSharedDataSource);

constexpr const char* kAppInfoKey = "appInfo";
constexpr const char* kAppSettingKey = "appSetting";
constexpr const char* kGameUserKey = "gameUser";
constexpr const char* kIAPInfoKey = "iapInfo";

std::string writableFile(const char* name) { return engine::FileUtils::getInstance()->getWritablePath() + name; }

void reportLoadFailure(const char* what) {
    vantorel::VnUmengHelper::event(vantorel::kVnKeyedArchiverExceptionEvent, {{"ReadUserDataException", what}});
}

const char* const kRecordKeys[] = {kAppInfoKey, kAppSettingKey, kGameUserKey, kIAPInfoKey};

// The root when it holds at least one of the records, else null.
engine::Dictionary* withRecords(engine::Dictionary* root) {
    if (!root) return nullptr;
    for (const char* key : kRecordKeys)
        if (dynamic_cast<vantorel::VnCoder*>(root->objectForKey(key))) return root;
    return nullptr;
}

bool fileExists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

// Decodes a record from the root when the root holds its coder.
void decodeRecord(const engine::Dictionary* root, const char* key, vantorel::VnCoding* record) {
    if (auto* coder = dynamic_cast<vantorel::VnCoder*>(root->objectForKey(key))) record->initWithCoder(coder);
}

}  // namespace

DataSource* DataSource::sharedDataSource() {
    if (!g_dataSource.get()) g_dataSource.adopt(new DataSource)->load();
    return g_dataSource.get();
}

DataSource* DataSource::existingDataSource() { return g_dataSource.get(); }

void DataSource::saveDataSource() {
    if (DataSource* shared = g_dataSource.get()) shared->save();
}

void DataSource::purgeSharedDataSource() {
    DataSource* old = g_dataSource.get();
    if (!old) return;
    if (AppSetting::currentAppSetting() == old->appSetting_) AppSetting::setCurrentAppSetting(nullptr);
    g_dataSource.release();
}

std::string DataSource::saveFilePath() { return writableFile(kSaveFileName); }

DataSource::DataSource() = default;

DataSource::~DataSource() {
    engine::releaseAndClear(appInfo_);
    engine::releaseAndClear(appSetting_);
    engine::releaseAndClear(gameUser_);
    engine::releaseAndClear(iapInfo_);
}

void DataSource::load() {
    const char* key = buildsettings::kSaveFileKey;
    const std::string path = saveFilePath();
    const std::string backup = vantorel::VnKeyedArchiver::backupPath(path.c_str());
    const std::string launchCopy = writableFile(kOldBackupFileName);

    // The newest whole copy wins: the file, then its backup (a save cut short between its two
    // renames leaves the backup one save ahead, and content damage is found only after the file
    // has read as a property list), then the copy from the last good launch.
    bool firstReadOk = true, fileHoldsState = false;
    engine::Dictionary* root = withRecords(vantorel::VnKeyedArchiver::unarchiveFromFile(key, path.c_str(), &firstReadOk, &fileHoldsState));
    // Damage as well, not a first launch: a file that decodes to none of the records (a flipped
    // bit in a key of an archive written without a check value), or the file alone missing
    // beside its backup.
    if (!root && firstReadOk && (fileExists(path) || fileExists(backup))) firstReadOk = false;
    if (!root && !firstReadOk) {
        root = withRecords(vantorel::VnKeyedArchiver::unarchiveFromFile(key, backup.c_str(), nullptr));
        // Put the file back before anything copies it; a file that cannot be put back (a folder in
        // its place) is left alone and is never copied over the launch copy.
        fileHoldsState = root && vantorel::VnKeyedArchiver::copyFileWithPosixWay(backup.c_str(), path.c_str());
        if (!root) {
            root = withRecords(vantorel::VnKeyedArchiver::unarchiveFromFile(key, launchCopy.c_str(), nullptr));
            if (!root) reportLoadFailure("LoadBackupUserDataError");
        }
    }

    engine::assignRetained(appInfo_, AppInfo::create());
    engine::assignRetained(appSetting_, AppSetting::create());
    engine::assignRetained(gameUser_, GameUser::create());
    engine::assignRetained(iapInfo_, IAPInfo::create());
    AppSetting::setCurrentAppSetting(appSetting_);
    if (root) {
        decodeRecord(root, kAppInfoKey, appInfo_);
        decodeRecord(root, kAppSettingKey, appSetting_);
        decodeRecord(root, kGameUserKey, gameUser_);
        decodeRecord(root, kIAPInfoKey, iapInfo_);
        if (fileHoldsState) vantorel::VnGameCommon::keyedArchiverCopyFile(path.c_str(), launchCopy.c_str());
    } else {
        if (!firstReadOk) reportLoadFailure("LoadUserDataError");
        gameUser_->resetWinControl(kGameEventNormal, 0, false);
    }

    if (appInfo_->updateVersion()) {
        appInfo_->setDidRate(false);
        appInfo_->setPlayGameTimes(0);
        appInfo_->setShowRatePlayTimes(5);
    }
}

void DataSource::save() {
    auto* root = engine::Dictionary::create();
    root->setObject(appInfo_, kAppInfoKey);
    root->setObject(appSetting_, kAppSettingKey);
    root->setObject(gameUser_, kGameUserKey);
    root->setObject(iapInfo_, kIAPInfoKey);
    vantorel::VnKeyedArchiver::archiveDictionarytoFile(root, buildsettings::kSaveFileKey, saveFilePath().c_str());
}
