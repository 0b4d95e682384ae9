#include "model/data/DataSource.h"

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
    std::string path = saveFilePath();
    std::string oldBackup = writableFile(kOldBackupFileName);
    bool firstReadOk = true;
    engine::Dictionary* root = vantorel::VnKeyedArchiver::unarchiveFromFile(buildsettings::kSaveFileKey, path.c_str(), &firstReadOk);
    bool fromSaveFile = root != nullptr;
    if (!root && !firstReadOk) {
        bool backupOk = true;
        root = vantorel::VnKeyedArchiver::unarchiveFromFile(buildsettings::kSaveFileKey, oldBackup.c_str(), &backupOk);
        if (!root) reportLoadFailure("LoadBackupUserDataError");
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
        if (fromSaveFile) vantorel::VnGameCommon::keyedArchiverCopyFile(path.c_str(), oldBackup.c_str());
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
