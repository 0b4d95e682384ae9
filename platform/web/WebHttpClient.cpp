// engine::HttpClient in the browser (the engine's net library leaves it to the page, since only
// platform code knows the browser): each request is one emscripten_fetch (the browser's own XHR),
// answered on the page's event loop; the response is handed to the main-thread queue like the
// desktop's worker does, so callbacks run where the director drains it. The same rules hold:
// plain http:// URLs only, the time-out bounds the whole request, and a reply longer than
// kMaxResponseBytes is a failed request (the browser itself undoes any compression it asked for).

#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <strings.h>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace engine {

struct HttpClient::Job {
    HttpClient* client = nullptr;
    HttpRequest* request = nullptr;  // retained until its callback has run
    std::string body;
    std::vector<std::string> headerTexts;    // name, value, name, value...
    std::vector<const char*> headerPointers;  // into headerTexts, ending in null
    int timeoutSeconds = 10;
    std::chrono::steady_clock::time_point deadline;
};

namespace {

void deliver(HttpClient* client, HttpRequest* request, bool succeed, int code, std::string body, std::string error) {
    MainThreadQueue::getInstance()->post(
        [client, request, succeed, code, body = std::move(body), error = std::move(error)]() mutable {
            HttpResponse* response = HttpResponse::create(request);
            response->setSucceed(succeed);
            response->setResponseCode(code);
            response->setResponseData(std::move(body));
            response->setErrorBuffer(std::move(error));
            if (!succeed)
                logf(LogLevel::Debug, "http: %s failed: %s", request->getUrl().c_str(),
                     response->getErrorBuffer().c_str());
            if (const auto& callback = request->getResponseCallback()) callback(client, response);
            request->release();
        });
}

}  // namespace

HttpClient* HttpClient::getInstance() {
    static HttpClient instance;
    return &instance;
}

// Nothing to stop: the page's fetches end with the page.
HttpClient::~HttpClient() = default;

std::size_t HttpClient::pendingCount() const { return jobs_.size(); }

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    request->retain();
    const std::string& url = request->getUrl();
    const std::string scheme = "http://";
    if (url.compare(0, scheme.size(), scheme) != 0 || url.size() == scheme.size() || url[scheme.size()] == '/') {
        deliver(this, request, false, 0, {},
                url.compare(0, scheme.size(), scheme) != 0 ? "only plain http:// URLs are supported: " + url
                                                            : "no host in URL: " + url);
        return;
    }

    auto job = std::make_shared<Job>();
    job->client = this;
    job->request = request;
    job->body = request->getRequestData();
    for (const std::string& line : request->getHeaders()) {
        std::size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::size_t valueStart = line.find_first_not_of(' ', colon + 1);
        job->headerTexts.push_back(line.substr(0, colon));
        job->headerTexts.push_back(valueStart == std::string::npos ? "" : line.substr(valueStart));
    }
    bool typed = false;
    for (std::size_t i = 0; i < job->headerTexts.size(); i += 2)
        typed = typed || strcasecmp(job->headerTexts[i].c_str(), "Content-Type") == 0;
    if (request->getRequestType() == HttpRequest::Type::Post && !typed) {
        job->headerTexts.push_back("Content-Type");
        job->headerTexts.push_back("application/json");
    }
    for (const std::string& text : job->headerTexts) job->headerPointers.push_back(text.c_str());
    job->headerPointers.push_back(nullptr);
    job->timeoutSeconds = timeoutSeconds_ > 0 ? timeoutSeconds_ : 1;
    job->deadline = std::chrono::steady_clock::now() + std::chrono::seconds(job->timeoutSeconds);
    jobs_.push_back(job);

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, request->getRequestType() == HttpRequest::Type::Post ? "POST" : "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = unsigned(job->timeoutSeconds) * 1000u;
    attr.requestHeaders = job->headerPointers.size() > 1 ? job->headerPointers.data() : nullptr;
    if (request->getRequestType() == HttpRequest::Type::Post) {
        attr.requestData = job->body.data();
        attr.requestDataSize = job->body.size();
    }
    attr.userData = job.get();
    auto finished = [](emscripten_fetch_t* fetch) {
        auto* raw = static_cast<Job*>(fetch->userData);
        HttpClient* client = raw->client;
        auto it = std::find_if(client->jobs_.begin(), client->jobs_.end(),
                               [raw](const std::shared_ptr<Job>& j) { return j.get() == raw; });
        std::shared_ptr<Job> job = *it;
        client->jobs_.erase(it);

        const int status = int(fetch->status);
        const bool answered = status != 0;
        const bool tooLong = fetch->numBytes > HttpClient::kMaxResponseBytes;
        const bool succeed = status >= 200 && status < 300 && !tooLong;
        std::string body(fetch->data && !tooLong ? fetch->data : "", fetch->data && !tooLong ? std::size_t(fetch->numBytes) : 0);
        std::string error;
        // A failure that arrives at the deadline is the time-out, as on the desktop.
        if (!answered && std::chrono::steady_clock::now() + std::chrono::milliseconds(100) >= job->deadline)
            error = "timed out after " + std::to_string(job->timeoutSeconds) + " s";
        else if (!answered)
            error = fetch->statusText[0] ? fetch->statusText : "the request could not be sent";
        else if (tooLong)
            error = "reply is over the limit of " + std::to_string(HttpClient::kMaxResponseBytes) + " bytes";
        else if (!succeed)
            error = "HTTP status " + std::to_string(status);
        emscripten_fetch_close(fetch);
        deliver(client, job->request, succeed, answered ? status : 0, std::move(body),
                std::move(error));
    };
    attr.onsuccess = finished;
    attr.onerror = finished;
    emscripten_fetch(&attr, url.c_str());
}

}  // namespace engine
