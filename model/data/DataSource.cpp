#include "model/data/DataSource.h"

#include "BuildSettings.h"
#include "engine/core/FileUtils.h"
#include "kit/VnGameCommon.h"
#include "kit/VnKeyedArchiver.h"
#include "kit/VnUmengHelper.h"
#include "model/rules/Retain.h"

namespace {

DataSource* g_dataSource = nullptr;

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
    if (!g_dataSource) {
        g_dataSource = new DataSource;
        g_dataSource->load();
    }
    return g_dataSource;
}

DataSource* DataSource::existingDataSource() { return g_dataSource; }

void DataSource::saveDataSource() {
    if (g_dataSource) g_dataSource->save();
}

void DataSource::purgeSharedDataSource() {
    if (!g_dataSource) return;
    DataSource* old = g_dataSource;
    g_dataSource = nullptr;
    if (AppSetting::currentAppSetting() == old->appSetting_) AppSetting::setCurrentAppSetting(nullptr);
    old->release();
}

std::string DataSource::saveFilePath() { return writableFile(kSaveFileName); }

DataSource::DataSource() = default;

DataSource::~DataSource() {
    releaseAndClear(appInfo_);
    releaseAndClear(appSetting_);
    releaseAndClear(gameUser_);
    releaseAndClear(iapInfo_);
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

    assignRetained(appInfo_, AppInfo::create());
    assignRetained(appSetting_, AppSetting::create());
    assignRetained(gameUser_, GameUser::create());
    assignRetained(iapInfo_, IAPInfo::create());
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
