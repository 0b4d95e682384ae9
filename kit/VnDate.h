#pragma once
// A moment as seconds since 1970 (with a fraction), with its local calendar fields. The
// broken-down local time is built on first use and dropped whenever the seconds change.
// Coded under the key "seconds".

#include <ctime>

#include "kit/VnCoding.h"

namespace vantorel {

class VnDate : public VnCoding {
public:
    // The current time (device clock, microseconds as the fraction).
    static VnDate* create();
    static VnDate* now() { return create(); }
    static VnDate* createWithSecondsSince1970(double seconds);
    // date + seconds; a null date means now.
    static VnDate* createWithSinceDate(VnDate* date, double seconds);
    // now + seconds.
    static VnDate* createWithSecondsSizeNow(double seconds);

    [[nodiscard]] double getSecondsSince1970() const { return seconds_; }
    void addSeconds(double seconds);
    // this − other in seconds; with a null other, this date's own seconds.
    [[nodiscard]] double timeIntervalSinceDate(const VnDate* other) const;

    // Local calendar fields.
    [[nodiscard]] int getYear() const;     // full year
    [[nodiscard]] int getMonth() const;    // 1 to 12
    [[nodiscard]] int getDay() const;      // 1 to 31
    [[nodiscard]] int getHour() const;
    [[nodiscard]] int getMinute() const;
    [[nodiscard]] int getSecond() const;
    [[nodiscard]] int getWeekday() const;  // 1 Monday to 7 Sunday

    // Each replaces one local field and converts back; values out of range normalise (month 13
    // is January of the next year). The fraction of a second is lost; if the conversion fails
    // the date keeps its seconds.
    void setYear(int year);
    void setMonth(int month);  // 1 to 12
    void setDay(int day);
    void setHour(int hour);
    void setMinute(int minute);
    void setSecond(int second);

    void encodeWithCoder(VnCoder* coder) override;
    // A missing "seconds" keeps the current value.
    void initWithCoder(VnCoder* coder) override;

    static double currentSeconds();

private:
    explicit VnDate(double seconds) : seconds_(seconds) {}
    const std::tm& localTime() const;
    void setField(int std::tm::*field, int value);
    void setSeconds(double seconds);

    double seconds_;
    mutable std::tm cache_{};
    mutable bool cached_ = false;
};

}  // namespace vantorel
