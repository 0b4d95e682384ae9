/*
 * Runs the HTTP client against a real server inside the test process and checks the outcome, the
 * time taken and the amount read. LoopbackServer answers on its own threads, while fetch() sends a
 * request through the shared client and drains the main-thread queue until the callback has filled
 * an Answer. The streaming routes count what they send, so a test can tell from the server's side
 * when the client stopped reading. The connect timeout belongs to the one client instance, so each
 * test sets its own before fetching.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "engine/core/MainThreadQueue.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;

namespace {

// A loopback server on a free port for the length of a test.
class LoopbackServer {
public:
    // Routes are registered and the port is bound before the listening thread starts, so url() is
    // valid and requests are answered as soon as the constructor returns.
    LoopbackServer() {
        server_.Get("/hello", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("hello " + req.get_header_value("X-Name"), "text/plain");
        });
        server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) { res.set_content(req.body, "text/plain"); });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        // The number in the path is the body length: /bytes/5 answers "xxxxx". This body is set
        // whole and does not add to streamed_.
        server_.Get(R"(/bytes/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
            noteEncoding(req);
            res.set_content(std::string(std::stoul(req.matches[1]), 'x'), "application/octet-stream");
        });
        // Streams without end, 16 KB every 5 ms: slowly enough that what a stalled client leaves
        // in the socket buffers stays well below what the test allows.
        server_.Get("/endless", [this](const httplib::Request& req, httplib::Response& res) {
            noteEncoding(req);
            // httplib calls the provider again for as long as it returns true. With no done()
            // call, the body ends only when streamChunk() returns false.
            res.set_chunked_content_provider("application/octet-stream", [this](std::size_t, httplib::DataSink& sink) {
                return streamChunk(sink, std::string(16 * 1024, '7'));
            });
        });
        // A small gzip reply that inflates to 128 MB.
        server_.Get("/bomb", [this](const httplib::Request& req, httplib::Response& res) {
            noteEncoding(req);
            res.set_header("Content-Encoding", "gzip");
            res.set_chunked_content_provider("application/octet-stream", [this](std::size_t offset, httplib::DataSink& sink) {
                const std::string& bomb = gzipBomb();
                // The offset counts the body bytes already sent, so each call resumes where the
                // last one ended. substr() shortens the final piece, and the call after it ends
                // the chunked body.
                if (offset >= bomb.size()) {
                    sink.done();
                    return true;
                }
                return streamChunk(sink, bomb.substr(offset, 16 * 1024));
            });
        });
        server_.Get("/silent", [this](const httplib::Request&, httplib::Response&) {
            // Holds the request open without a reply. The wait releases the mutex, and it ends
            // when the server shuts down or after 30 seconds.
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait_for(lock, std::chrono::seconds(30), [this] { return stopping_.load(); });
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The order matters: the flag is set under the mutex so that a /silent handler cannot check it
    // and then sleep through the notification. Waking that handler first keeps join() from waiting
    // out its 30 seconds.
    ~LoopbackServer() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        server_.stop();
        thread_.join();
    }
    [[nodiscard]] std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Body bytes the streaming routes have handed to the socket.
    [[nodiscard]] std::size_t streamed() const { return streamed_; }
    // Returns a copy made under the lock, because handlers write the string on server threads.
    [[nodiscard]] std::string lastAcceptEncoding() {
        std::lock_guard<std::mutex> lock(mutex_);
        return acceptEncoding_;
    }

private:
    // A request without the header stores an empty string, so a client that sends none is told
    // apart from one that asks for "identity".
    void noteEncoding(const httplib::Request& req) {
        std::lock_guard<std::mutex> lock(mutex_);
        acceptEncoding_ = req.get_header_value("Accept-Encoding");
    }
    // Sends one piece and counts it only once the write has succeeded. Returning false, on
    // shutdown or when the client has gone, makes httplib drop the reply. The pause caps the rate
    // at 200 pieces a second, about 3.2 MB with 16 KB pieces.
    bool streamChunk(httplib::DataSink& sink, const std::string& chunk) {
        if (stopping_ || !sink.write(chunk.data(), chunk.size())) return false;
        streamed_ += chunk.size();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return true;
    }
    // Built on the first request and kept for later ones; initialisation of a local static is
    // thread-safe, so handlers may race to it.
    static const std::string& gzipBomb() {
        static const std::string bomb = [] {
            z_stream z{};
            // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of
            // its own, to match the Content-Encoding sent.
            deflateInit2(&z, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
            std::string zeros(1 << 20, '\0'), out;
            char buffer[1 << 16];
            // Rounds 0 to 127 each feed the same 1 MB of zeros; round 128 feeds nothing and
            // finishes the stream, which writes the trailer.
            for (int mb = 0; mb <= 128; ++mb) {
                z.next_in = reinterpret_cast<Bytef*>(zeros.data());
                z.avail_in = mb < 128 ? static_cast<uInt>(zeros.size()) : 0;
                int flush = mb < 128 ? Z_NO_FLUSH : Z_FINISH;
                // A completely filled buffer means deflate may have more output waiting, so the
                // loop goes on until some space is left over.
                do {
                    z.next_out = reinterpret_cast<Bytef*>(buffer);
                    z.avail_out = sizeof buffer;
                    deflate(&z, flush);
                    out.append(buffer, sizeof buffer - z.avail_out);
                } while (z.avail_out == 0);
            }
            deflateEnd(&z);
            return out;
        }();
        return bomb;
    }

    httplib::Server server_;
    int port_ = -1;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    // Atomic because streamChunk() reads it without taking the mutex.
    std::atomic<bool> stopping_{false};
    std::atomic<std::size_t> streamed_{0};
    // Guarded by mutex_.
    std::string acceptEncoding_;
};

// The defaults stand for a callback that never ran: code -1 differs from the 0 expected of a
// request that got no HTTP reply.
struct Answer {
    bool arrived = false;
    bool succeed = false;
    int code = -1;
    std::string data;
    std::string error;
    std::thread::id thread;
};

// Sends one request and delivers main-thread work until its callback ran.
Answer fetch(HttpRequest::Type type, const std::string& url, const std::string& body = {},
             std::vector<std::string> headers = {}) {
    Answer answer;
    HttpRequest* request = HttpRequest::create();
    request->setRequestType(type);
    request->setUrl(url);
    request->setRequestData(body);
    request->setHeaders(headers);
    // Copies everything out of the response while the callback runs, and notes the thread it runs
    // on.
    request->setResponseCallback([&answer](HttpClient*, HttpResponse* r) {
        answer = Answer{true, r->isSucceed(), r->getResponseCode(), r->getResponseData(), r->getErrorBuffer(),
                        std::this_thread::get_id()};
    });
    HttpClient::getInstance()->send(request);
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!answer.arrived && std::chrono::steady_clock::now() < until) {
        // Queued callbacks run inside drain(), on the thread that called fetch(), which is why the
        // tests expect their own thread id in the answer.
        engine::MainThreadQueue::getInstance()->drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return answer;
}

TEST(HttpClient, ResponsesArriveOnTheMainThreadWithStatusAndBody) {
    LoopbackServer server;
    HttpClient::getInstance()->setTimeoutForConnect(5);
    struct Case {
        const char* name;
        HttpRequest::Type type;
        std::string url;
        std::string body;
        std::vector<std::string> headers;
        bool succeed;
        int code;
        std::string data;
    } cases[] = {
        {"get", HttpRequest::Type::Get, server.url("/hello"), "", {"X-Name: reels"}, true, 200, "hello reels"},
        {"post", HttpRequest::Type::Post, server.url("/echo"), "{\"a\":1}", {}, true, 200, "{\"a\":1}"},
        {"not found", HttpRequest::Type::Get, server.url("/missing"), "", {}, false, 404, ""},
        {"nobody listening", HttpRequest::Type::Get, "http://127.0.0.1:1/x", "", {}, false, 0, ""},
        {"not plain http", HttpRequest::Type::Get, "https://127.0.0.1/x", "", {}, false, 0, ""},
        {"no host", HttpRequest::Type::Get, "http:///x", "", {}, false, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Answer a = fetch(c.type, c.url, c.body, c.headers);
        // Without an answer the checks below would only compare defaults, so the test stops here.
        ASSERT_TRUE(a.arrived);
        EXPECT_EQ(a.thread, std::this_thread::get_id());
        EXPECT_EQ(a.succeed, c.succeed);
        // A 404 keeps its status but still counts as a failure with an error text; a request that
        // never reached a server reports 0.
        EXPECT_EQ(a.code, c.code);
        EXPECT_EQ(a.data, c.data);
        EXPECT_EQ(a.error.empty(), c.succeed);
    }
}

// The server accepts the connection and reads the request but sends nothing back, so a limit on
// connecting alone would not end this fetch.
TEST(HttpClient, TheTimeOutBoundsTheWholeRequest) {
    LoopbackServer server;
    HttpClient::getInstance()->setTimeoutForConnect(1);
    auto start = std::chrono::steady_clock::now();
    Answer a = fetch(HttpRequest::Type::Get, server.url("/silent"));
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(a.arrived);
    EXPECT_FALSE(a.succeed);
    EXPECT_EQ(a.code, 0);
    EXPECT_NE(a.error.find("timed out"), std::string::npos) << a.error;
    // The lower bound shows that the client really waited; 0.9 leaves some slack under the 1
    // second set above.
    EXPECT_GE(took, 0.9);
    EXPECT_EQ(HttpClient::getInstance()->pendingCount(), 0u);
    // The client outlives the test, so the short timeout must not carry over to later ones.
    HttpClient::getInstance()->setTimeoutForConnect(10);
}

// A reply must neither outgrow the limit nor inflate past it: the client asks for the plain
// body, takes a compressed one as a failure, and stops reading at the limit.
TEST(HttpClient, RepliesAreTakenUncompressedAndOnlyUpToTheLimit) {
    LoopbackServer server;
    // Short enough to end a stalled case quickly, yet long enough for /endless to send several
    // megabytes to a client that ignored the limit.
    HttpClient::getInstance()->setTimeoutForConnect(3);
    const std::size_t limit = HttpClient::kMaxResponseBytes;
    struct Case {
        const char* name;
        std::string path;
        bool succeed;
    } cases[] = {
        {"exactly the limit", "/bytes/" + std::to_string(limit), true},
        {"one byte over", "/bytes/" + std::to_string(limit + 1), false},
        {"endless plain body", "/endless", false},
        {"gzip bomb", "/bomb", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter runs on across the cases, so each one is measured from its own starting
        // value.
        std::size_t before = server.streamed();
        Answer a = fetch(HttpRequest::Type::Get, server.url(c.path));
        ASSERT_TRUE(a.arrived);
        EXPECT_EQ(a.succeed, c.succeed) << a.error;
        // A failed reply may still carry some data, but no more than the limit.
        EXPECT_LE(a.data.size(), limit);
        if (c.succeed) {
            EXPECT_EQ(a.data.size(), limit);
        }
        EXPECT_EQ(server.lastAcceptEncoding(), "identity");
        // Let the server notice the hang-up, then count what it had to send.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // 1 MB is 64 pieces of 16 KB, at least 320 ms of streaming. A client that read on until
        // its timeout would go well past that.
        EXPECT_LT(server.streamed() - before, 1u << 20);
    }
    HttpClient::getInstance()->setTimeoutForConnect(10);
}

}  // namespace
