/*
 * Keeps the app record of the save and the rules of the rating prompt. DataSource::load decodes it
 * and then calls updateVersion, whose true result makes the loader clear the rated flag and
 * restart both prompt counters. The fields are read back under the keys they were written with,
 * each with a default for a save that lacks the key.
 */
#include "model/data/AppInfo.h"

#include <algorithm>

#include "kit/VnGameCommon.h"
#include "kit/VnHostCallbacks.h"
#include "model/data/DataSource.h"

AppInfo* AppInfo::create() { return engine::autoreleased(new AppInfo); }

AppInfo::~AppInfo() = default;

void AppInfo::encodeWithCoder(vantorel::VnCoder* coder) {
    coder->encodeStringForKey(localAppVersion_, "localAppVersion");
    coder->encodeBoolForKey(didRate_, "didRate");
    coder->encodeIntForKey(showRatePlayTimes_, "showRatePlayTimes");
    coder->encodeIntForKey(playGameTimes_, "playGameTimes");
    coder->encodeBoolForKey(didRemoveAd_, "didRemoveAd");
}

void AppInfo::initWithCoder(vantorel::VnCoder* coder) {
    engine::String* version = coder->decodeStringForKey("localAppVersion");
    localAppVersion_ = version ? version->getString() : "1.0.0";
    didRate_ = coder->decodeBoolForKey("didRate", false);
    showRatePlayTimes_ = coder->decodeIntForKey("showRatePlayTimes", 5);
    playGameTimes_ = coder->decodeIntForKey("playGameTimes", 0);
    didRemoveAd_ = coder->decodeBoolForKey("didRemoveAd", false);
}

std::string AppInfo::currentAppVersion() { return vantorel::VnGameCommon::getAppVersion(); }

void AppInfo::setShowRatePlayTimes(int times) { showRatePlayTimes_ = std::min(times, kShowRatePlayTimesMax); }

bool AppInfo::updateVersion() {
    std::string current = currentAppVersion();
    if (current == localAppVersion_) return false;
    localAppVersion_ = current;
    return true;
}

void AppInfo::ratePromptPutOff() {
    // Repeated delays go 5, 10, 15, 20 and then stay at 20 through the setter's cap.
    setShowRatePlayTimes(showRatePlayTimes_ + 5);
    playGameTimes_ = 0;
}

void AppInfo::installHostHandlers() {
    auto& h = vantorel::hostCallbackHandlers();
    // The handlers look the record up when they run, so they still reach the right one after the
    // data source was purged and loaded again.
    h.didPressRateLaterButton = [] { DataSource::sharedDataSource()->getAppInfo()->ratePromptPutOff(); };
    h.didPressRateButton = [] { DataSource::sharedDataSource()->getAppInfo()->setDidRate(true); };
}
