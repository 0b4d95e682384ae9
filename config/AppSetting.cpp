/*
 * Holds the current switches record in one shared slot and copies three of its switches to and
 * from a coder. Editor mode is left out of both coding methods, so decoding leaves it as it was.
 */
#include "config/AppSetting.h"

#include "engine/core/WorldReset.h"

namespace {
engine::SharedInstance<AppSetting> gCurrent(engine::ResetStage::Config);
}  // namespace

AppSetting* AppSetting::create() { return engine::autoreleased(new AppSetting()); }

AppSetting* AppSetting::currentAppSetting() {
    return gCurrent.getOrMake([] { return new AppSetting(); });  // kept until replaced
}

void AppSetting::setCurrentAppSetting(AppSetting* setting) {
    // Retained before the release: if the record is already the current one, release() could
    // otherwise drop its last reference before adopt() takes it.
    if (setting) setting->retain();
    gCurrent.release();
    if (setting) gCurrent.adopt(setting);
}

void AppSetting::encodeWithCoder(vantorel::VnCoder* coder) {
    coder->encodeBoolForKey(backgroundSoundOn_, kBackgroundSoundKey);
    coder->encodeBoolForKey(effectSoundOn_, kEffectSoundKey);
    coder->encodeBoolForKey(localNotificationOn_, kLocalNotificationKey);
}

void AppSetting::initWithCoder(vantorel::VnCoder* coder) {
    backgroundSoundOn_ = coder->decodeBoolForKey(kBackgroundSoundKey, true);
    effectSoundOn_ = coder->decodeBoolForKey(kEffectSoundKey, true);
    localNotificationOn_ = coder->decodeBoolForKey(kLocalNotificationKey, true);
}
