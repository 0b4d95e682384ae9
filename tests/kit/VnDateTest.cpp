/*
 * Checks date objects, the DateUtil functions on raw seconds, and the parsing of a server
 * timestamp from JSON. Calendar fields depend on the process's time zone, so tests that read them
 * first construct an InZone, which must stay alive until the last field has been read. Tests that
 * only compare seconds run in whatever zone is set.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/core/Dictionary.h"
#include "kit/DateUtil.h"
#include "kit/VnCoder.h"
#include "kit/VnDate.h"
#include "kit/VnDateKitHelper.h"
#include "kit/VnNumber.h"

using vantorel::DateUtil;
using vantorel::VnDate;

namespace {

// Runs a test in a fixed time zone and puts the process's zone back afterwards.
class InZone {
public:
    explicit InZone(const char* zone) {
        const char* old = std::getenv("TZ");
        // Remembered separately from the text because an unset TZ and an empty one are different
        // states, and the destructor has to restore the right one.
        hadOld_ = old != nullptr;
        // The text is copied because the pointer from getenv may no longer be valid after setenv
        // changes the variable.
        if (old) old_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    // Runs on every exit from the test body, including the early return of a failed ASSERT or a
    // skip. The closing tzset makes the C library take up the restored zone.
    ~InZone() {
        if (hadOld_)
            ::setenv("TZ", old_.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    bool hadOld_ = false;
    std::string old_;
};

constexpr double kSunday = 1700352000.0;  // 2023-11-19 00:00:00 UTC, a Sunday

TEST(VnDate, CalendarFieldsAndWeekdays) {
    InZone utc("UTC");
    VnDate* d = VnDate::createWithSecondsSince1970(kSunday + 3723.75);  // 01:02:03.75
    EXPECT_EQ(d->getYear(), 2023);
    EXPECT_EQ(d->getMonth(), 11);
    EXPECT_EQ(d->getDay(), 19);
    EXPECT_EQ(d->getHour(), 1);
    EXPECT_EQ(d->getMinute(), 2);
    EXPECT_EQ(d->getSecond(), 3);
    // The two interfaces number weekdays differently: VnDate gives Sunday as 7 and the following
    // Monday as 1, while DateUtil gives Sunday as 0 and Saturday as 6.
    EXPECT_EQ(d->getWeekday(), 7);
    EXPECT_EQ(VnDate::createWithSinceDate(d, 86400)->getWeekday(), 1);
    long long t = static_cast<long long>(kSunday);
    EXPECT_EQ(DateUtil::getWeekDay(t), 0);
    EXPECT_EQ(DateUtil::getWeekDay(t + 6 * 86400), 6);
    EXPECT_EQ(DateUtil::getYear(t), 2023);
    EXPECT_EQ(DateUtil::getMonth(t), 11);
    EXPECT_EQ(DateUtil::getDay(t), 19);
    EXPECT_EQ(DateUtil::getHour(t + 3723), 1);
    EXPECT_EQ(DateUtil::getMinute(t + 3723), 2);
    EXPECT_EQ(DateUtil::getSecond(t + 3723), 3);
    EXPECT_DOUBLE_EQ(DateUtil::diffTime(10, 25), -15.0);
    // Just before 1970 is still the last second of 1969.
    EXPECT_EQ(VnDate::createWithSecondsSince1970(-0.5)->getYear(), 1969);
}

TEST(VnDate, SettersNormaliseAndDropTheFraction) {
    InZone utc("UTC");
    VnDate* d = VnDate::createWithSecondsSince1970(kSunday + 0.75);
    // Month 13 carries into the next year, so 2023-11-19 becomes 2024-01-19.
    d->setMonth(13);
    EXPECT_EQ(d->getYear(), 2024);
    EXPECT_EQ(d->getMonth(), 1);
    EXPECT_EQ(d->getDay(), 19);
    EXPECT_DOUBLE_EQ(d->getSecondsSince1970(), 1705622400.0);  // 2024-01-19 00:00:00, no fraction
    d->setDay(0);  // the last day of the month before
    EXPECT_EQ(d->getMonth(), 12);
    EXPECT_EQ(d->getDay(), 31);
    // Each setter normalises before the next one runs. From 2030-12-31 00:00:00, hour 25 gives
    // 2031-01-01 01:00, minute 61 gives 02:01, and second -1 steps back to 02:00:59.
    d->setYear(2030);
    d->setHour(25);
    d->setMinute(61);
    d->setSecond(-1);
    EXPECT_EQ(d->getYear(), 2031);
    EXPECT_EQ(d->getMonth(), 1);
    EXPECT_EQ(d->getDay(), 1);
    EXPECT_EQ(d->getHour(), 2);
    EXPECT_EQ(d->getMinute(), 0);
    EXPECT_EQ(d->getSecond(), 59);
}

TEST(VnDate, SetterAcrossSummerTimeKeepsTheWallClock) {
    InZone berlin("Europe/Berlin");
    // Without zone data the C library does not report CET as the standard name, and the summer
    // time checks below would mean nothing.
    if (std::string(tzname[0]) != "CET") GTEST_SKIP() << "no time-zone data here";
    VnDate* d = VnDate::createWithSecondsSince1970(1688212800.0);  // 2023-07-01 14:00 CEST
    ASSERT_EQ(d->getHour(), 14);
    d->setMonth(1);  // January: no summer time
    EXPECT_EQ(d->getMonth(), 1);
    // Berlin is two hours ahead of UTC in July and one in January. Keeping the old offset would
    // show 13 here instead of 14.
    EXPECT_EQ(d->getHour(), 14);
}

TEST(VnDate, ArithmeticAndCoding) {
    VnDate* a = VnDate::createWithSecondsSince1970(100.5);
    VnDate* b = VnDate::createWithSinceDate(a, 50);
    EXPECT_DOUBLE_EQ(b->timeIntervalSinceDate(a), 50.0);
    // A null date counts as second 0, so the result is the date's own 100.5 seconds.
    EXPECT_DOUBLE_EQ(a->timeIntervalSinceDate(nullptr), 100.5);
    a->addSeconds(-0.5);
    EXPECT_DOUBLE_EQ(a->getSecondsSince1970(), 100.0);
    // Taken before the dates are created, so the comparisons can be "at least" and do not depend
    // on how long the calls take.
    double before = VnDate::currentSeconds();
    double soon = VnDate::createWithSecondsSizeNow(60)->getSecondsSince1970();
    EXPECT_GE(soon, before + 60);
    // A null base date stands for the current time, unlike in timeIntervalSinceDate.
    EXPECT_GE(VnDate::createWithSinceDate(nullptr, 0)->getSecondsSince1970(), before);

    vantorel::VnCoder* coder = vantorel::VnCoder::create();
    b->encodeWithCoder(coder);
    auto* n = dynamic_cast<vantorel::VnNumber*>(coder->getEncodeDic()->objectForKey("seconds"));
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->valueType(), vantorel::VnNumber::kTypeDouble);
    // Starts at 1 so that 150.5, which is 100.5 + 50, can only have come from the coder.
    VnDate* c = VnDate::createWithSecondsSince1970(1);
    c->initWithCoder(coder);
    EXPECT_DOUBLE_EQ(c->getSecondsSince1970(), 150.5);
    c->initWithCoder(vantorel::VnCoder::create());  // no "seconds": unchanged
    EXPECT_DOUBLE_EQ(c->getSecondsSince1970(), 150.5);
}

TEST(VnDateKitHelper, ParsesOnlyAnObjectWithANumber) {
    struct Case {
        const char* text;
        // The input is in milliseconds and the result in seconds, so 1500 becomes 1.5. The number
        // must be a real JSON number: quoted digits and true both give null.
        double seconds;  // < 0: null
    } cases[] = {
        {R"({"servertimestamp":1700000000123})", 1700000000.123},
        {R"({"servertimestamp":1500, "other":1})", 1.5},
        {R"({"servertimestamp":"1700000000123"})", -1},
        {"[1700000000123]", -1},
        {R"({"servertimestamp":true})", -1},
        {R"({"time":1})", -1},
        {R"({"servertimestamp":17)", -1},
        {"", -1},
        {nullptr, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(null)");
        VnDate* d = vantorel::VnDateKitHelper::parseDate(c.text);
        if (c.seconds < 0) {
            EXPECT_EQ(d, nullptr);
        } else {
            ASSERT_NE(d, nullptr);
            EXPECT_DOUBLE_EQ(d->getSecondsSince1970(), c.seconds);
        }
    }
}

}  // namespace
