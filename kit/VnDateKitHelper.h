#pragma once
// Asks the two configured time servers for the current time, both at once; the first good
// answer wins and is posted as "kNotificationVnDateKitDidLoadServerTime" (object: the server's
// VnDate). When both fail, "kNotificationVnDateKitLoadServerTimeFailed" is posted once, after
// the second failure.

#include <string>

#include "engine/core/Ref.h"

namespace engine {
class HttpResponse;
}

namespace vantorel {

class VnDate;

inline constexpr const char* kNotificationVnDateKitDidLoadServerTime = "kNotificationVnDateKitDidLoadServerTime";
inline constexpr const char* kNotificationVnDateKitLoadServerTimeFailed = "kNotificationVnDateKitLoadServerTimeFailed";
inline constexpr const char* kTimeServerPath1 = "/timestamp/default.asp";
inline constexpr const char* kTimeServerPath2 = "/adv/ws.do?action=getServerTimeStamp";

class VnDateKitHelper : public engine::Ref {
public:
    static VnDateKitHelper* sharedDateKitHelper();
    // Drops the shared helper (tests); requests in flight keep it alive until they complete.
    static void purgeSharedDateKitHelper();

    // Sends a GET to each server whose request is not already in flight; does nothing while a
    // request is loading. The time-out (seconds, usually 10) bounds each whole request.
    void requestServerTime(double timeoutSeconds);
    [[nodiscard]] bool isLoadingServerTime() const { return loading_; }

    // The servers' base URLs ("http://host:port"); the build settings give the defaults.
    void setTimeServers(const std::string& first, const std::string& second);

    // A JSON object with a number under "servertimestamp" (milliseconds since 1970) gives the
    // date at that many seconds / 1000; anything else gives null.
    static VnDate* parseDate(const char* text);
    // Whether a server's answer (seconds since 1970) can be the present: from the build's
    // earliest time up to 2100-01-01. Zero, negative, huge and non-finite stamps are not.
    static bool isPlausibleServerTime(double seconds);

private:
    VnDateKitHelper();
    void send(int which, double timeoutSeconds);
    void requestCompleted(int which, engine::HttpResponse* response);

    bool loading_ = false;
    bool firstInFlight_ = false;
    bool secondInFlight_ = false;
    std::string servers_[2];
};

}  // namespace vantorel
