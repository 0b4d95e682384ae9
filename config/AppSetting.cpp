#include "config/AppSetting.h"

namespace {
AppSetting*& currentSlot() {
    static AppSetting* current = nullptr;
    return current;
}
}  // namespace

AppSetting* AppSetting::create() { return engine::autoreleased(new AppSetting()); }

AppSetting* AppSetting::currentAppSetting() {
    AppSetting*& current = currentSlot();
    if (!current) current = new AppSetting();  // kept until replaced
    return current;
}

void AppSetting::setCurrentAppSetting(AppSetting* setting) {
    AppSetting*& current = currentSlot();
    if (setting) setting->retain();
    if (current) current->release();
    current = setting;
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
