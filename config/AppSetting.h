#pragma once
// The player's sound and notification switches, kept in the save file, and the designers'
// editor-mode switch, which is never saved. The save data owns the record it loads and makes it
// the current one; until then the current record is a fresh one (everything on, editor mode
// off), so code below the save data can ask the switches at any time.

#include "kit/VnCoder.h"
#include "kit/VnCoding.h"

class AppSetting : public vantorel::VnCoding {
public:
    // Coded keys, written in this order.
    static constexpr const char* kBackgroundSoundKey = "isBackgroundSoundOn";
    static constexpr const char* kEffectSoundKey = "isEffectSoundOn";
    static constexpr const char* kLocalNotificationKey = "isLocalNotificationOn";

    static AppSetting* create();

    // The record the game reads its switches from: the one last made current, else a fresh
    // record made on first use and kept.
    static AppSetting* currentAppSetting();
    // Makes a record current (retained); null drops it, so the next call makes a fresh one.
    static void setCurrentAppSetting(AppSetting* setting);

    void encodeWithCoder(vantorel::VnCoder* coder) override;
    // A missing or mistyped switch reads as on.
    void initWithCoder(vantorel::VnCoder* coder) override;

    virtual bool getIsBackgroundSoundOn() const { return backgroundSoundOn_; }
    virtual void setIsBackgroundSoundOn(bool on) { backgroundSoundOn_ = on; }
    virtual bool getIsEffectSoundOn() const { return effectSoundOn_; }
    virtual void setIsEffectSoundOn(bool on) { effectSoundOn_ = on; }
    virtual bool getIsLocalNotificationOn() const { return localNotificationOn_; }
    virtual void setIsLocalNotificationOn(bool on) { localNotificationOn_ = on; }
    // Editor mode opens the designer tools and makes the configuration prefer edited files.
    virtual bool getIsEditerModeOn() const { return editerModeOn_; }
    virtual void setIsEditerModeOn(bool on) { editerModeOn_ = on; }

private:
    AppSetting() = default;

    bool backgroundSoundOn_ = true;
    bool effectSoundOn_ = true;
    bool localNotificationOn_ = true;
    bool editerModeOn_ = false;  // not saved
};
