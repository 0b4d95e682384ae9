#pragma once
// Everything the player keeps between runs: four records loaded once from the save file in the
// writable folder and written back whole at the save points of play.

#include <string>

#include "config/AppSetting.h"
#include "engine/core/Ref.h"
#include "model/data/AppInfo.h"
#include "model/data/GameUser.h"
#include "model/data/IAPInfo.h"

class DataSource : public engine::Ref {
public:
    // Save files, in the writable folder.
    static constexpr const char* kSaveFileName = "userdata.bin";
    static constexpr const char* kOldBackupFileName = "userdata_bk.bin";

    // Made (and loaded) on first use. The host must be installed first: loading asks it for
    // the app version.
    static DataSource* sharedDataSource();
    // The singleton if it has been made, else null (nothing is loaded).
    static DataSource* existingDataSource();
    // Saves when the singleton exists; otherwise does nothing.
    static void saveDataSource();
    // Drops the singleton without saving; the next sharedDataSource() loads from the file again
    // (tests, tools that switch save folders).
    static void purgeSharedDataSource();
    ~DataSource() override;

    void save();
    [[nodiscard]] AppInfo* getAppInfo() const { return appInfo_; }
    [[nodiscard]] AppSetting* getAppSetting() const { return appSetting_; }
    [[nodiscard]] GameUser* getGameUser() const { return gameUser_; }
    [[nodiscard]] IAPInfo* getIAPInfo() const { return iapInfo_; }

    [[nodiscard]] static std::string saveFilePath();

private:
    DataSource();
    void load();

    AppInfo* appInfo_ = nullptr;        // retained
    AppSetting* appSetting_ = nullptr;  // retained, also the process's current switches
    GameUser* gameUser_ = nullptr;      // retained
    IAPInfo* iapInfo_ = nullptr;        // retained
};
