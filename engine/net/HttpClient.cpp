/*
 * Turns each request into a job: the main thread copies the request's data into it, a worker
 * thread carries it out, and a function posted to the main-thread queue delivers the response. One
 * watchdog thread, started by the first send, stops the client of a job past its deadline, and the
 * worker then reports the time-out. mutex_ guards the job list and each job's client pointer and
 * flags, which these threads share. The client retains a request in send() and releases it in the
 * posted function, after the callback.
 */
#include "engine/net/HttpClient.h"

#include <httplib.h>

#include <algorithm>
#include <cstdlib>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace engine {

namespace {

struct ParsedUrl {
    bool ok = false;
    std::string origin;  // "http://host:port"
    std::string path;    // "/path?query"
    std::string error;
};

ParsedUrl parseUrl(const std::string& url) {
    ParsedUrl out;
    const std::string scheme = "http://";
    if (url.compare(0, scheme.size(), scheme) != 0) {
        out.error = "only plain http:// URLs are supported: " + url;
        return out;
    }
    std::size_t slash = url.find('/', scheme.size());
    out.origin = url.substr(0, slash);
    out.path = slash == std::string::npos ? "/" : url.substr(slash);
    if (out.origin.size() == scheme.size()) {
        out.error = "no host in URL: " + url;
        return out;
    }
    out.ok = true;
    return out;
}

// What the worker found; plain data, so no reference counts change off the main thread.
struct Outcome {
    bool succeed = false;
    int code = 0;
    std::string body;
    std::string error;
};

}  // namespace

struct HttpClient::Job {
    HttpRequest* request = nullptr;  // retained on the main thread; the worker never touches it
    HttpRequest::Type type = HttpRequest::Type::Get;
    ParsedUrl url;
    std::string body;
    httplib::Headers headers;
    int timeoutSeconds = 10;
    // Counted from send(), so the start of the thread is part of the time allowed.
    std::chrono::steady_clock::time_point deadline;
    // Guarded by the client's mutex.
    httplib::Client* client = nullptr;
    bool timedOut = false;
    // Set as the worker's last act, so reapFinished() joins only threads that are about to end.
    bool finished = false;
};

HttpClient* HttpClient::getInstance() {
    static HttpClient instance;
    return &instance;
}

HttpClient::~HttpClient() {
    {
        // stopping_ changes under the lock, so watch() cannot miss the wake between testing it and
        // going to sleep.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        for (auto& job : jobs_)
            if (job->client) job->client->stop();
    }
    wake_.notify_all();
    // The joins come after the lock is released, because the watchdog and the workers both need
    // mutex_ to finish.
    if (watchdog_.joinable()) watchdog_.join();
    for (auto& [job, thread] : workers_)
        if (thread.joinable()) thread.join();
}

std::size_t HttpClient::pendingCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return jobs_.size();
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    // Balanced by the release in the function that runJob() posts.
    request->retain();
    auto job = std::make_shared<Job>();
    job->request = request;
    job->type = request->getRequestType();
    job->url = parseUrl(request->getUrl());
    job->body = request->getRequestData();
    for (const std::string& line : request->getHeaders()) {
        // "X-Id:  7" becomes the name "X-Id" and the value "7". "X-Id:" gets an empty value, and a
        // line without a colon is dropped.
        std::size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::size_t valueStart = line.find_first_not_of(' ', colon + 1);
        job->headers.emplace(line.substr(0, colon), valueStart == std::string::npos ? "" : line.substr(valueStart));
    }
    job->timeoutSeconds = timeoutSeconds_ > 0 ? timeoutSeconds_ : 1;
    job->deadline = std::chrono::steady_clock::now() + std::chrono::seconds(job->timeoutSeconds);

    // Must come before the lock below: reapFinished() takes mutex_ itself, and a std::mutex cannot
    // be locked twice by one thread.
    reapFinished();
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back(job);
    if (!watchdog_.joinable()) watchdog_ = std::thread([this] { watch(); });
    // Started under the lock, so even a worker that fails at once cannot reach the end of runJob()
    // before both jobs_ and workers_ hold its job.
    workers_.emplace(job, std::thread([this, job] { runJob(job); }));
    // Lets the watchdog work out its next waking time with the new deadline.
    wake_.notify_all();
}

namespace {

// Asks for the reply as it is (no compression) and reads it through a receiver that gives up
// past kMaxResponseBytes, so neither a huge body nor a small compressed one that inflates to
// gigabytes can take the memory of the game.
Outcome fetchCapped(httplib::Client& client, HttpRequest::Type type, const ParsedUrl& url, const httplib::Headers& headers,
                    const std::string& body) {
    Outcome outcome;
    client.set_decompress(false);
    httplib::Request req;
    req.method = type == HttpRequest::Type::Post ? "POST" : "GET";
    req.path = url.path;
    req.headers = headers;
    // Headers can hold one name several times, so without the erase the caller's own
    // Accept-Encoding would be sent as well.
    req.headers.erase("Accept-Encoding");
    req.headers.emplace("Accept-Encoding", "identity");
    if (type == HttpRequest::Type::Post) {
        // JSON is only the default; a Content-Type set by the caller stays.
        if (!req.has_header("Content-Type")) req.headers.emplace("Content-Type", "application/json");
        req.body = body;
    }
    std::string received;
    std::string refused;
    // Runs when the headers are in and before the body is read; returning false abandons the
    // reply, with the reason left in refused.
    req.response_handler = [&refused](const httplib::Response& res) {
        std::string encoding = res.get_header_value("Content-Encoding");
        if (!encoding.empty() && encoding != "identity") {
            refused = "reply in content encoding " + encoding + ", which was not asked for";
            return false;
        }
        std::string length = res.get_header_value("Content-Length");
        // An announced length of 65536 passes and 65537 is refused. A reply without a length is
        // left to the count in the receiver below.
        if (!length.empty() && std::strtoull(length.c_str(), nullptr, 10) > HttpClient::kMaxResponseBytes) {
            refused = "reply of " + length + " bytes is over the limit of " + std::to_string(HttpClient::kMaxResponseBytes);
            return false;
        }
        return true;
    };
    req.content_receiver = [&received, &refused](const char* data, std::size_t size, uint64_t, uint64_t) {
        // Tested before appending, so received never grows past the limit: with 60000 bytes held,
        // a piece of 6000 would make 66000 and ends the transfer.
        if (received.size() + size > HttpClient::kMaxResponseBytes) {
            refused = "reply is over the limit of " + std::to_string(HttpClient::kMaxResponseBytes) + " bytes";
            return false;
        }
        received.append(data, size);
        return true;
    };
    httplib::Result result = client.send(req);
    // Comes first because a refusal also makes send() fail, and the library's general error would
    // hide the actual reason.
    if (!refused.empty()) {
        outcome.error = refused;
    } else if (!result) {
        outcome.error = httplib::to_string(result.error());
    } else {
        outcome.code = result->status;
        outcome.body = std::move(received);
        // A 404 reply fails but keeps its code and body, with the error "HTTP status 404".
        outcome.succeed = result->status >= 200 && result->status < 300;
        if (!outcome.succeed) outcome.error = "HTTP status " + std::to_string(result->status);
    }
    return outcome;
}

}  // namespace

void HttpClient::runJob(std::shared_ptr<Job> job) {
    Outcome outcome;
    // A bad URL skips the network but still goes through the queue below, so its callback runs
    // later like the others and not inside send().
    if (!job->url.ok) {
        outcome.error = job->url.error;
    } else {
        httplib::Client client(job->url.origin);
        client.set_connection_timeout(job->timeoutSeconds, 0);
        client.set_read_timeout(job->timeoutSeconds, 0);
        client.set_write_timeout(job->timeoutSeconds, 0);
        client.set_keep_alive(false);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // From here until the pointer is cleared, the watchdog and the destructor can stop
            // this client from their own threads.
            job->client = &client;
        }
        // Nothing may leave a worker thread (that would end the game): whatever goes wrong in
        // the library is a failed request.
        try {
            outcome = fetchCapped(client, job->type, job->url, job->headers, job->body);
        } catch (const std::exception& e) {
            outcome = Outcome{};
            outcome.error = std::string("request failed: ") + e.what();
        } catch (...) {
            outcome = Outcome{};
            outcome.error = "request failed";
        }
        // Besides the watchdog's flag, a failure without a status close to the deadline counts:
        // with a limit of 10 s, one at 9.95 s is a time-out, since 9.95 + 0.1 passes 10, while one
        // at 5 s keeps the library's error.
        bool timedOut;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            job->client = nullptr;  // the watchdog must not reach the client once it goes
            timedOut = job->timedOut;
        }
        // The library's own read and connect time-outs end at the same deadline as the watchdog
        // and may fire a moment before it: a failure that arrives at the deadline is the time-out.
        if (!outcome.succeed && outcome.code == 0 && std::chrono::steady_clock::now() + std::chrono::milliseconds(100) >= job->deadline)
            timedOut = true;
        // The time-out replaces the whole outcome, even a reply that was completed after the
        // watchdog set its flag, so the code goes back to 0.
        if (timedOut) {
            outcome = Outcome{};
            outcome.error = "timed out after " + std::to_string(job->timeoutSeconds) + " s";
        }
    }
    HttpRequest* request = job->request;
    // Captures the bare pointer, so no reference count changes on this thread; the reference from
    // send() keeps the request alive until the function runs.
    MainThreadQueue::getInstance()->post([this, request, outcome = std::move(outcome)]() mutable {
        HttpResponse* response = HttpResponse::create(request);
        response->setSucceed(outcome.succeed);
        response->setResponseCode(outcome.code);
        response->setResponseData(std::move(outcome.body));
        response->setErrorBuffer(std::move(outcome.error));
        if (!response->isSucceed())
            logf(LogLevel::Debug, "http: %s failed: %s", request->getUrl().c_str(), response->getErrorBuffer().c_str());
        if (const auto& callback = request->getResponseCallback()) callback(this, response);
        // Must stay last: the URL and the callback used above belong to the request.
        request->release();
    });
    std::lock_guard<std::mutex> lock(mutex_);
    // Follows the post, so a job that has left pendingCount() has its response queued, though
    // perhaps not yet delivered. The thread stays in workers_, since it cannot join itself.
    job->finished = true;
    jobs_.erase(std::remove(jobs_.begin(), jobs_.end(), job), jobs_.end());
}

// Sleeps until the nearest deadline, at most 1 s: a job due in 300 ms wakes it then, and an
// overdue one every 50 ms until its worker removes it. The wait gives up mutex_ while asleep.
void HttpClient::watch() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopping_) {
        auto now = std::chrono::steady_clock::now();
        auto next = now + std::chrono::seconds(1);
        for (auto& job : jobs_) {
            if (now >= job->deadline) {
                job->timedOut = true;
                // Repeated until the worker lets go: a stop during the connect has no socket to
                // close yet, and the connect itself ends at the same deadline.
                if (job->client) job->client->stop();
                next = std::min(next, now + std::chrono::milliseconds(50));
            } else {
                next = std::min(next, job->deadline);
            }
        }
        wake_.wait_until(lock, next);
    }
}

void HttpClient::reapFinished() {
    // Destroying a std::thread that was not joined ends the program, so the threads are moved out
    // under the lock and joined after it, without holding up the others.
    std::vector<std::thread> done;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto it = workers_.begin(); it != workers_.end();) {
            if (it->first->finished) {
                done.push_back(std::move(it->second));
                it = workers_.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto& t : done) t.join();
}

}  // namespace engine
