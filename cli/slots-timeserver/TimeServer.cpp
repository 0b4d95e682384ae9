#include "cli/slots-timeserver/TimeServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace slots::timeserver {

std::string replyBody(const Faults& faults, long long nowMilliseconds) {
    long long ms = nowMilliseconds + static_cast<long long>(faults.offsetSeconds * 1000.0);
    std::string number = std::to_string(ms);
    if (faults.malformed) return "{\"servertimestamp\":" + number.substr(0, 4);
    if (faults.array) return "[" + number + "]";
    if (faults.numberAsString) return "{\"servertimestamp\":\"" + number + "\"}";
    return "{\"servertimestamp\":" + number + "}";
}

namespace {

// SO_REUSEADDR only: a port in TIME_WAIT can be taken again, a port that another server listens
// on cannot. (The library's default adds SO_REUSEPORT, with which a second server on a busy port
// starts and the two split the requests between them.)
void exclusivePort(int fd) {
    int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

// Why host:port cannot be bound, by trying it the same way ("" when it can).
std::string bindError(const std::string& host, int port) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    if (::inet_pton(AF_INET, host.c_str(), &addr.sin_addr) != 1) return "not an IPv4 address";
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return std::strerror(errno);
    exclusivePort(fd);
    std::string error;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) error = std::strerror(errno);
    ::close(fd);
    return error;
}

}  // namespace

TimeServer::TimeServer(Faults faults) : faults_(faults) {}

TimeServer::~TimeServer() { stop(); }

bool TimeServer::waitOrStop(double seconds) {
    std::unique_lock<std::mutex> lock(mutex_);
    return !wake_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stopping_.load(); });
}

int TimeServer::start(const std::string& host, int port) {
    if (faults_.closeWithoutReply) {
        listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        exclusivePort(listenFd_);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(port));
        if (::inet_pton(AF_INET, host.c_str(), &addr.sin_addr) != 1 ||
            ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 16) != 0) {
            error_ = std::strerror(errno);
            ::close(listenFd_);
            listenFd_ = -1;
            return -1;
        }
        socklen_t len = sizeof addr;
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { serveClosing(); });
        return port_;
    }

    server_ = std::make_unique<httplib::Server>();
    server_->set_socket_options(exclusivePort);
    // The browser build asks from the page's own origin: every reply lets any page read it (the
    // time is public), and the browser's preflight question is answered for the headers the
    // game's request may carry.
    server_->set_default_headers({{"Access-Control-Allow-Origin", "*"}});
    server_->Options(R"(/.*)", [](const httplib::Request&, httplib::Response& res) {
        res.status = 204;
        res.set_header("Access-Control-Allow-Methods", "GET");
        res.set_header("Access-Control-Allow-Headers", "Content-Type");
        res.set_header("Access-Control-Max-Age", "600");
    });
    auto handler = [this](const httplib::Request&, httplib::Response& res) {
        ++requests_;
        if (faults_.delaySeconds > 0 && !waitOrStop(faults_.delaySeconds)) return;
        long long now = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
        res.status = faults_.status;
        res.set_content(replyBody(faults_, now), "application/json");
    };
    server_->Get(kPathTimestamp, handler);
    server_->Get(kPathWebService, [handler](const httplib::Request& req, httplib::Response& res) {
        if (req.get_param_value("action") != "getServerTimeStamp") {
            res.status = 404;
            return;
        }
        handler(req, res);
    });
    port_ = port == 0 ? server_->bind_to_any_port(host) : (server_->bind_to_port(host, port) ? port : -1);
    if (port_ < 0) {
        error_ = bindError(host, port);
        if (error_.empty()) error_ = "cannot listen";
        return -1;
    }
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // listen_after_bind() runs on the thread; wait until it accepts, so callers can connect.
    while (!server_->is_running() && !stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return port_;
}

void TimeServer::serveClosing() {
    while (!stopping_) {
        pollfd p{listenFd_, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) continue;
        int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        ++requests_;
        // Take the request's head, so the client has sent it, then hang up without a word.
        std::string head;
        char buf[1024];
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (head.find("\r\n\r\n") == std::string::npos && std::chrono::steady_clock::now() < until && !stopping_) {
            pollfd c{fd, POLLIN, 0};
            if (::poll(&c, 1, 100) <= 0) continue;
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) break;
            head.append(buf, static_cast<std::size_t>(n));
        }
        ::close(fd);
    }
}

void TimeServer::stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (server_) server_->stop();
    if (thread_.joinable()) thread_.join();
    if (listenFd_ >= 0) {
        ::close(listenFd_);
        listenFd_ = -1;
    }
}

}  // namespace slots::timeserver
