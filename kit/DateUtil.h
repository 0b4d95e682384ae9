#pragma once
// The game's trusted clock: the server's time at the last answer, advanced since by the time the
// device has been running (which the player cannot set), so winding the device clock after the
// answer moves nothing. While no answer has arrived (status other than received), callers have
// no trusted time.
// Every status change posts "kNotificationRequetServerTimeStatusUpdated".

#include <functional>

#include "engine/core/Ref.h"

namespace vantorel {

inline constexpr const char* kNotificationRequetServerTimeStatusUpdated = "kNotificationRequetServerTimeStatusUpdated";

enum RequestServerTimeStatus {
    RequestServerTimeStatusNone = 0,
    RequestServerTimeStatusRequesting = 1,
    RequestServerTimeStatusReceived = 2,
    RequestServerTimeStatusFailed = 3,
};

class DateUtil : public engine::Ref {
public:
    static DateUtil* sharedDateUtil();
    // Drops the shared clock (tests).
    static void purgeSharedDateUtil();
    ~DateUtil() override;

    [[nodiscard]] virtual RequestServerTimeStatus getRequestServerTimeStatus() const { return status_; }
    // Stores the status and posts the status notification.
    virtual void setRequestServerTimeStatus(RequestServerTimeStatus status);
    // Server time − device time when the last answer arrived, seconds; kept across requests.
    [[nodiscard]] virtual double gettimeDelay() const { return timeDelay_; }

    // The trusted now, seconds since 1970 (with a fraction); before any answer the device clock
    // plus the kept delay. Every bonus and countdown reads this.
    [[nodiscard]] double getTrustedTime() const;
    // The same in whole seconds (rounded down).
    [[nodiscard]] long long getTrustedTimeStamp() const;
    // Replaces the trusted now (seconds since 1970) for tests and tools that replay days; an empty
    // function restores it. Dropping the shared clock restores it too.
    static void setTrustedClock(std::function<double()> clock);

    // Asks the servers (10-second time-out) unless a request is already out.
    void requestServerTimeStamp();
    // Whole seconds since 1970 of the last server answer (0 before any).
    [[nodiscard]] long long getServerTimeStamp() const { return serverTimeStamp_; }

    // The device clock, whole seconds since 1970.
    [[nodiscard]] static long long getCurrentTimeStamp();
    // a − b in seconds.
    [[nodiscard]] static double diffTime(long long a, long long b);
    // Local calendar fields of a time stamp.
    [[nodiscard]] static int getYear(long long t);     // full year
    [[nodiscard]] static int getMonth(long long t);    // 1 to 12
    [[nodiscard]] static int getDay(long long t);
    [[nodiscard]] static int getHour(long long t);
    [[nodiscard]] static int getMinute(long long t);
    [[nodiscard]] static int getSecond(long long t);
    [[nodiscard]] static int getWeekDay(long long t);  // 0 Sunday to 6 Saturday
    // Seconds east of UTC of the local zone at that moment (3600 in Paris in winter).
    [[nodiscard]] static long long getUTCOffset(long long t);

private:
    DateUtil();
    void didLoadServerTime(engine::Ref* date);

    RequestServerTimeStatus status_ = RequestServerTimeStatusNone;
    long long serverTimeStamp_ = 0;
    double timeDelay_ = 0;
    bool answered_ = false;
    double serverSecondsAtAnswer_ = 0;  // seconds since 1970
    double uptimeAtAnswer_ = 0;         // seconds of the running clock when the answer came
};

}  // namespace vantorel
