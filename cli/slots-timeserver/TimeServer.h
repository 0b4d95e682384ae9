#pragma once
// A stand-in for the game's time servers: answers "/timestamp/default.asp" and
// "/adv/ws.do?action=getServerTimeStamp" with {"servertimestamp": <milliseconds since 1970>},
// with faults that tests switch on (a delay, another status, a malformed body, the number as a
// string, a JSON array, or a connection closed without any reply).

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace slots::timeserver {

inline constexpr const char* kPathTimestamp = "/timestamp/default.asp";
inline constexpr const char* kPathWebService = "/adv/ws.do";  // with ?action=getServerTimeStamp

struct Faults {
    double delaySeconds = 0;      // wait before answering (a large value: never answers)
    int status = 200;             // HTTP status of the reply
    bool malformed = false;       // a body that is not JSON
    bool numberAsString = false;  // "servertimestamp" holds the number as a string
    bool array = false;           // the body is a JSON array, not an object
    bool closeWithoutReply = false;
    double offsetSeconds = 0;     // added to the served time
};

// The reply body for the faults at the given time (milliseconds since 1970).
std::string replyBody(const Faults& faults, long long nowMilliseconds);

class TimeServer {
public:
    explicit TimeServer(Faults faults);
    ~TimeServer();
    TimeServer(const TimeServer&) = delete;
    TimeServer& operator=(const TimeServer&) = delete;

    // Listens on host:port (port 0: any free one) and serves from a background thread.
    // Returns the port, or -1 when it cannot listen (a port another server holds included).
    int start(const std::string& host, int port);
    // Why start() failed, e.g. "Address already in use".
    [[nodiscard]] const std::string& error() const { return error_; }
    void stop();
    [[nodiscard]] int port() const { return port_; }
    // Requests received so far (answered or not).
    [[nodiscard]] int requestCount() const { return requests_; }

private:
    void serveClosing();  // the close-without-reply listener
    bool waitOrStop(double seconds);

    Faults faults_;
    std::unique_ptr<httplib::Server> server_;
    int listenFd_ = -1;
    int port_ = -1;
    std::string error_;
    std::atomic<int> requests_{0};
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::condition_variable wake_;
    std::thread thread_;
};

}  // namespace slots::timeserver
