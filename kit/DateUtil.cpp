#include "kit/DateUtil.h"

#include <cmath>
#include <ctime>

#include "engine/core/NotificationCenter.h"
#include "kit/VnDate.h"
#include "kit/VnDateKitHelper.h"

namespace vantorel {

namespace {

DateUtil* gShared = nullptr;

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

DateUtil::~DateUtil() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

DateUtil* DateUtil::sharedDateUtil() {
    if (!gShared) gShared = new DateUtil();
    return gShared;
}

void DateUtil::purgeSharedDateUtil() {
    if (gShared) gShared->release();
    gShared = nullptr;
}

void DateUtil::setRequestServerTimeStatus(RequestServerTimeStatus status) {
    status_ = status;
    engine::NotificationCenter::getInstance()->postNotification(kNotificationRequetServerTimeStatusUpdated);
}

void DateUtil::requestServerTimeStamp() {
    if (status_ == RequestServerTimeStatusRequesting) return;
    status_ = RequestServerTimeStatusRequesting;
    VnDateKitHelper::sharedDateKitHelper()->requestServerTime(10);
    engine::NotificationCenter::getInstance()->postNotification(kNotificationRequetServerTimeStatusUpdated);
}

void DateUtil::didLoadServerTime(engine::Ref* object) {
    auto* date = dynamic_cast<VnDate*>(object);
    if (!date) return;
    serverTimeStamp_ = static_cast<long long>(std::floor(date->getSecondsSince1970()));
    timeDelay_ = date->timeIntervalSinceDate(VnDate::create());
    setRequestServerTimeStatus(RequestServerTimeStatusReceived);
}

long long DateUtil::getCurrentTimeStamp() { return static_cast<long long>(std::time(nullptr)); }

double DateUtil::diffTime(long long a, long long b) { return static_cast<double>(a - b); }

int DateUtil::getYear(long long t) { return localFields(t).tm_year + 1900; }
int DateUtil::getMonth(long long t) { return localFields(t).tm_mon + 1; }
int DateUtil::getDay(long long t) { return localFields(t).tm_mday; }
int DateUtil::getHour(long long t) { return localFields(t).tm_hour; }
int DateUtil::getMinute(long long t) { return localFields(t).tm_min; }
int DateUtil::getSecond(long long t) { return localFields(t).tm_sec; }
int DateUtil::getWeekDay(long long t) { return localFields(t).tm_wday; }

}  // namespace vantorel
