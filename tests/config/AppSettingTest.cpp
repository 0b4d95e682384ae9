/*
 * Checks how the settings record writes its switches into a coder, reads them back from one, and
 * is shared as the current record. The first two tests work on records of their own. The last goes
 * through the static current record, which outlives a test, so it clears that record before it
 * ends.
 */
#include <gtest/gtest.h>

#include "config/AppSetting.h"
#include "engine/core/Value.h"
#include "kit/VnNumber.h"

using vantorel::VnCoder;

TEST(AppSetting, CodesTheSwitchesInOrderAndNeverTheEditorMode) {
    AppSetting* setting = AppSetting::create();
    setting->setIsEffectSoundOn(false);
    // Turned on so that the false read back at the end shows the flag was not carried over.
    setting->setIsEditerModeOn(true);
    VnCoder* coder = VnCoder::create();
    setting->encodeWithCoder(coder);
    EXPECT_EQ(coder->getEncodeDic()->keyStrings(),
              (std::vector<std::string>{"isBackgroundSoundOn", "isEffectSoundOn", "isLocalNotificationOn"}));

    AppSetting* loaded = AppSetting::create();
    loaded->initWithCoder(coder);
    EXPECT_TRUE(loaded->getIsBackgroundSoundOn());
    EXPECT_FALSE(loaded->getIsEffectSoundOn());
    EXPECT_TRUE(loaded->getIsLocalNotificationOn());
    EXPECT_FALSE(loaded->getIsEditerModeOn());
}

TEST(AppSetting, MissingOrMistypedSwitchesReadAsOn) {
    auto* stored = engine::Dictionary::create();
    stored->setObject(vantorel::VnNumber::create(false), "isBackgroundSoundOn");
    stored->setObject(engine::String::create("0"), "isEffectSoundOn");  // not a number: ignored
    AppSetting* setting = AppSetting::create();
    // Starts as off, so reading true afterwards shows that loading overwrites the switch even when
    // its key is missing.
    setting->setIsLocalNotificationOn(false);
    setting->initWithCoder(VnCoder::create(stored));
    EXPECT_FALSE(setting->getIsBackgroundSoundOn());
    EXPECT_TRUE(setting->getIsEffectSoundOn());
    EXPECT_TRUE(setting->getIsLocalNotificationOn());
}

TEST(AppSetting, TheCurrentRecordIsFreshUntilOneIsMadeCurrent) {
    AppSetting* fresh = AppSetting::currentAppSetting();
    EXPECT_FALSE(fresh->getIsEditerModeOn());
    EXPECT_EQ(AppSetting::currentAppSetting(), fresh);

    AppSetting* loaded = AppSetting::create();
    loaded->setIsEditerModeOn(true);
    AppSetting::setCurrentAppSetting(loaded);
    EXPECT_TRUE(AppSetting::currentAppSetting()->getIsEditerModeOn());

    // Clearing drops the loaded record, and the next call supplies a different one with default
    // switches.
    AppSetting::setCurrentAppSetting(nullptr);
    EXPECT_NE(AppSetting::currentAppSetting(), loaded);
    EXPECT_FALSE(AppSetting::currentAppSetting()->getIsEditerModeOn());
    AppSetting::setCurrentAppSetting(nullptr);
}
