/*
 * Keeps a moment as seconds and derives the local calendar fields from it on demand. The getters
 * read through localTime, which fills the cache; the field setters go through setField, which
 * edits a copy of that broken-down time, converts it back with mktime and stores the result.
 * Changes to the seconds end in setSeconds, which marks the cache stale, so seconds_ must not be
 * assigned elsewhere after construction.
 */
#include "kit/VnDate.h"

#include <chrono>
#include <cmath>

#include "kit/VnCoder.h"

namespace vantorel {

double VnDate::currentSeconds() {
    auto us = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    return static_cast<double>(us.count()) / 1e6;
}

VnDate* VnDate::create() { return createWithSecondsSince1970(currentSeconds()); }

VnDate* VnDate::createWithSecondsSince1970(double seconds) { return engine::autoreleased(new VnDate(seconds)); }

VnDate* VnDate::createWithSinceDate(VnDate* date, double seconds) {
    return createWithSecondsSince1970((date ? date->seconds_ : currentSeconds()) + seconds);
}

VnDate* VnDate::createWithSecondsSizeNow(double seconds) { return createWithSinceDate(nullptr, seconds); }

void VnDate::setSeconds(double seconds) {
    seconds_ = seconds;
    cached_ = false;
}

void VnDate::addSeconds(double seconds) { setSeconds(seconds_ + seconds); }

double VnDate::timeIntervalSinceDate(const VnDate* other) const { return seconds_ - (other ? other->seconds_ : 0.0); }

const std::tm& VnDate::localTime() const {
    if (!cached_) {
        // The whole second the moment falls in (floor, so a moment just before 1970 is still
        // 23:59:59 of the last day of 1969).
        std::time_t whole = static_cast<std::time_t>(std::floor(seconds_));
        // If the conversion fails the fields are all zero, so getYear gives 1900 and getDay 0, and
        // that result is cached too.
        if (!localtime_r(&whole, &cache_)) cache_ = std::tm{};
        cached_ = true;
    }
    return cache_;
}

int VnDate::getYear() const { return localTime().tm_year + 1900; }
int VnDate::getMonth() const { return localTime().tm_mon + 1; }
int VnDate::getDay() const { return localTime().tm_mday; }
int VnDate::getHour() const { return localTime().tm_hour; }
int VnDate::getMinute() const { return localTime().tm_min; }
int VnDate::getSecond() const { return localTime().tm_sec; }
// tm_wday counts from Sunday as 0; Monday to Saturday are already 1 to 6.
int VnDate::getWeekday() const { return localTime().tm_wday == 0 ? 7 : localTime().tm_wday; }

void VnDate::setField(int std::tm::*field, int value) {
    std::tm t = localTime();
    t.*field = value;
    // Let the conversion decide summer time for the new date: keeping the old date's flag would
    // move the clock by an hour when the change crosses a summer-time boundary.
    t.tm_isdst = -1;
    // mktime carries excess into the next field: setMonth(2) on 31 January asks for 31 February
    // and gives 3 March in a common year, so the order of setter calls matters.
    std::time_t converted = std::mktime(&t);
    if (converted == static_cast<std::time_t>(-1)) return;
    setSeconds(static_cast<double>(converted));
}

void VnDate::setYear(int year) { setField(&std::tm::tm_year, year - 1900); }
void VnDate::setMonth(int month) { setField(&std::tm::tm_mon, month - 1); }
void VnDate::setDay(int day) { setField(&std::tm::tm_mday, day); }
void VnDate::setHour(int hour) { setField(&std::tm::tm_hour, hour); }
void VnDate::setMinute(int minute) { setField(&std::tm::tm_min, minute); }
void VnDate::setSecond(int second) { setField(&std::tm::tm_sec, second); }

void VnDate::encodeWithCoder(VnCoder* coder) { coder->encodeDoubleForKey(seconds_, "seconds"); }

void VnDate::initWithCoder(VnCoder* coder) { setSeconds(coder->decodeDoubleForKey("seconds", seconds_)); }

}  // namespace vantorel
