/*
 * Keeps a clock that runs from the last server answer and converts time stamps to local calendar
 * fields. A request goes out through the time helper, and its outcome comes back as one of two
 * notifications the constructor subscribes to. A good answer stores the server's seconds together
 * with the device's uptime, and later readings add the uptime elapsed since. Status changes are
 * posted so that observers can read the new state.
 */
#include "kit/DateUtil.h"

#include <cmath>
#include <ctime>

#include "engine/core/NotificationCenter.h"
#include "engine/core/WorldReset.h"
#include "kit/Require.h"
#include "kit/VnDate.h"
#include "kit/VnDateKitHelper.h"

namespace vantorel {

namespace {

// The reset goes through purgeSharedDateUtil: it also forgets a trusted clock a test installed.
engine::SharedInstance<DateUtil> gShared(engine::ResetStage::Clock, &DateUtil::purgeSharedDateUtil);

// Kept outside the DateUtil object, so a replacement clock can be installed before the shared
// instance exists.
std::function<double()>& trustedClockHook() {
    static std::function<double()> hook;
    return hook;
}

// Seconds the device has been running, sleep included; neither the player nor a network time
// update can set it. Usually 10^3 to 10^6.
double uptimeSeconds() {
    timespec t{};
#ifdef CLOCK_BOOTTIME
    clock_gettime(CLOCK_BOOTTIME, &t);
#else
    clock_gettime(CLOCK_MONOTONIC, &t);
#endif
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Whole seconds, held inside the range of long long (NaN gives 0).
long long wholeSeconds(double seconds) {
    // NaN is the one value unequal to itself. The limits below sit just inside long long, because
    // casting a double beyond its range is undefined. Floor, unlike a plain cast, takes -0.5 to
    // -1.
    if (!(seconds == seconds)) return 0;
    double whole = std::floor(seconds);
    if (whole >= 9.2e18) return 9200000000000000000LL;
    if (whole <= -9.2e18) return -9200000000000000000LL;
    return static_cast<long long>(whole);
}

// A failed conversion gives zeroed fields, which the getters report as year 1900, month 1, day 0.
std::tm localFields(long long t) {
    std::time_t whole = static_cast<std::time_t>(t);
    std::tm out{};
    if (!localtime_r(&whole, &out)) out = std::tm{};
    return out;
}

}  // namespace

DateUtil::DateUtil() {
    auto* center = engine::NotificationCenter::getInstance();
    center->addObserver(this, [this](engine::Ref* date) { didLoadServerTime(date); },
                        kNotificationVnDateKitDidLoadServerTime);
    center->addObserver(this, [this](engine::Ref*) { setRequestServerTimeStatus(RequestServerTimeStatusFailed); },
                        kNotificationVnDateKitLoadServerTimeFailed);
}

// The observers capture this object, so they must go before it does.
DateUtil::~DateUtil() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

DateUtil* DateUtil::sharedDateUtil() {
    return gShared.getOrMake([] { return new DateUtil(); });
}

void DateUtil::purgeSharedDateUtil() {
    gShared.release();
    trustedClockHook() = nullptr;
}

void DateUtil::setTrustedClock(std::function<double()> clock) { trustedClockHook() = std::move(clock); }

// An installed clock wins over everything. Otherwise an answer of 1000 s taken at uptime 50 reads
// 1030 at uptime 80. A later request that fails leaves this running, since answered_ stays true.
double DateUtil::getTrustedTime() const {
    if (trustedClockHook()) return trustedClockHook()();
    if (!answered_) return VnDate::currentSeconds() + timeDelay_;
    return serverSecondsAtAnswer_ + (uptimeSeconds() - uptimeAtAnswer_);
}

long long DateUtil::getTrustedTimeStamp() const { return wholeSeconds(getTrustedTime()); }

void DateUtil::setRequestServerTimeStatus(RequestServerTimeStatus status) {
    status_ = status;
    engine::NotificationCenter::getInstance()->postNotification(kNotificationRequetServerTimeStatusUpdated);
}

void DateUtil::requestServerTimeStamp() {
    if (status_ == RequestServerTimeStatusRequesting) return;
    // Set before the helper is called, so an answer delivered during that call is not overwritten
    // by Requesting.
    status_ = RequestServerTimeStatusRequesting;
    VnDateKitHelper::sharedDateKitHelper()->requestServerTime(10);
    engine::NotificationCenter::getInstance()->postNotification(kNotificationRequetServerTimeStatusUpdated);
}

void DateUtil::didLoadServerTime(engine::Ref* object) {
    auto* date = dynamic_cast<VnDate*>(object);
    VN_REQUIRE(date);  // the time helper posts its answer as a VnDate
    serverSecondsAtAnswer_ = date->getSecondsSince1970();
    uptimeAtAnswer_ = uptimeSeconds();
    answered_ = true;
    serverTimeStamp_ = wholeSeconds(serverSecondsAtAnswer_);
    timeDelay_ = date->timeIntervalSinceDate(VnDate::create());
    // Comes last, so observers of the notification already see the new time and delay.
    setRequestServerTimeStatus(RequestServerTimeStatusReceived);
}

long long DateUtil::getCurrentTimeStamp() { return static_cast<long long>(std::time(nullptr)); }

double DateUtil::diffTime(long long a, long long b) { return static_cast<double>(a - b); }

// The C fields count years from 1900 and months from 0: 124 and 0 read as 2024 and 1.
int DateUtil::getYear(long long t) { return localFields(t).tm_year + 1900; }
int DateUtil::getMonth(long long t) { return localFields(t).tm_mon + 1; }
int DateUtil::getDay(long long t) { return localFields(t).tm_mday; }
int DateUtil::getHour(long long t) { return localFields(t).tm_hour; }
int DateUtil::getMinute(long long t) { return localFields(t).tm_min; }
int DateUtil::getSecond(long long t) { return localFields(t).tm_sec; }
int DateUtil::getWeekDay(long long t) { return localFields(t).tm_wday; }
long long DateUtil::getUTCOffset(long long t) { return localFields(t).tm_gmtoff; }

}  // namespace vantorel
