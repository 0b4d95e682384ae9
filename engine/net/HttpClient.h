#pragma once
// HTTP client: each request runs on a worker thread with cpp-httplib, and its response is handed
// to the main thread through the main-thread queue, where the request's callback runs. The
// time-out bounds the whole request (connect, send, wait and receive), so a server that accepts
// and never answers still ends in the failure path. Replies are asked for uncompressed and read
// up to kMaxResponseBytes; a compressed or longer reply is a failed request.

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class HttpRequest;

class HttpClient {
public:
    static HttpClient* getInstance();

    // The longest reply body taken, bytes. The time servers answer about 30 bytes.
    static constexpr std::size_t kMaxResponseBytes = 64 * 1024;

    // Retains the request until its callback has run. Runs on the main thread.
    void send(HttpRequest* request);

    // Seconds; applies to requests sent afterwards. 0 or less falls back to 1.
    void setTimeoutForConnect(int seconds) { timeoutSeconds_ = seconds; }
    [[nodiscard]] int getTimeoutForConnect() const { return timeoutSeconds_; }

    // Requests whose worker has not finished yet.
    [[nodiscard]] std::size_t pendingCount() const;

    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

private:
    struct Job;
    HttpClient() = default;
    void runJob(std::shared_ptr<Job> job);
    void watch();
    void reapFinished();

    int timeoutSeconds_ = 10;  // usually 10, as the time request sets it

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<std::shared_ptr<Job>> jobs_;  // running, guarded by mutex_
    std::map<std::shared_ptr<Job>, std::thread> workers_;
    std::thread watchdog_;
    bool stopping_ = false;
};

}  // namespace engine
