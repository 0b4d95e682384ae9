// The server-time request over real loopback HTTP: in-process time servers with faults, and
// once the real slots-timeserver program.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BuildSettings.h"
#include "cli/slots-timeserver/TimeServer.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/WorldReset.h"
#include "engine/net/HttpClient.h"
#include "kit/DateUtil.h"
#include "kit/VnDate.h"
#include "kit/VnDateKitHelper.h"
#include "tests/support/ChildProcess.h"

using slots::timeserver::Faults;
using slots::timeserver::TimeServer;
using vantorel::DateUtil;
using vantorel::VnDateKitHelper;

namespace {

// Delivers main-thread work until the condition holds; the limit only keeps a broken build from
// hanging (the requests themselves end within their own time-out).
bool pumpUntil(const std::function<bool()>& done, double limitSeconds = 30) {
    // The steady clock keeps a change of the system time from stretching or cutting the limit.
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    while (!done()) {
        // The condition is tested before the limit, so one that already holds returns true without
        // delivering anything, and false means the time ran out.
        if (std::chrono::steady_clock::now() > until) return false;
        // The test's own thread plays the main thread here: work queued for it runs inside this
        // call, so the status changes and notifications the tests wait for need this loop.
        engine::MainThreadQueue::getInstance()->drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Waits until no request is left anywhere, so nothing outlives the test.
void settle() {
    // Both counts must be zero in the same check, because an empty queue says little while a
    // request is still out, and a finished request may still have work queued. The result is not
    // looked at: after the limit the caller goes on anyway.
    pumpUntil([] {
        return engine::HttpClient::getInstance()->pendingCount() == 0 && engine::MainThreadQueue::getInstance()->pending() == 0;
    });
    engine::MainThreadQueue::getInstance()->drain();
}

// Counts the kit's notifications and the date of the success.
struct Listener {
    // The observers capture this object and are registered under its address. The destructor
    // removes them by the same address, because a notification posted later would otherwise write
    // into a dead object. A test creates its listener before the request, so that no notification
    // is missed.
    int successes = 0;
    int failures = 0;
    int statusUpdates = 0;
    double serverSeconds = 0;
    Listener() {
        auto* c = engine::NotificationCenter::getInstance();
        // The success notification carries a VnDate as its object; the cast is unchecked and
        // relies on that.
        c->addObserver(this, [this](engine::Ref* d) {
            ++successes;
            serverSeconds = static_cast<vantorel::VnDate*>(d)->getSecondsSince1970();
        }, vantorel::kNotificationVnDateKitDidLoadServerTime);
        c->addObserver(this, [this](engine::Ref*) { ++failures; }, vantorel::kNotificationVnDateKitLoadServerTimeFailed);
        c->addObserver(this, [this](engine::Ref*) { ++statusUpdates; },
                       vantorel::kNotificationRequetServerTimeStatusUpdated);
    }
    ~Listener() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }
};

std::string origin(int port) { return "http://127.0.0.1:" + std::to_string(port); }

// Keeps the servers alive until the test's requests are over: TearDown runs before the members are
// destroyed, so the servers still exist while the last requests are waited for.
class ServerTime : public ::testing::Test {
protected:
    void TearDown() override {
        // Settling comes before the reset, or a late reply could reach singletons that have just
        // been reset.
        settle();
        engine::resetWorld();
    }
    // Starts the two servers and points the kit at them.
    void serve(Faults first, Faults second) {
        // The servers are appended but then used as numbers 0 and 1, so a test that calls this
        // again has to clear the list first. Port 0 lets the system pick a free port, which keeps
        // parallel runs apart.
        servers_.push_back(std::make_unique<TimeServer>(first));
        servers_.push_back(std::make_unique<TimeServer>(second));
        int p1 = servers_[0]->start("127.0.0.1", 0), p2 = servers_[1]->start("127.0.0.1", 0);
        // A failed assertion here returns from this helper, not from the test that called it.
        ASSERT_GT(p1, 0);
        ASSERT_GT(p2, 0);
        VnDateKitHelper::sharedDateKitHelper()->setTimeServers(origin(p1), origin(p2));
    }
    std::vector<std::unique_ptr<TimeServer>> servers_;
};

// The delay puts the two answers in a known order, and the offset shifts the reported time in
// seconds, so a test can tell from the resulting clock which server was believed.
Faults answerAfter(double seconds, double offset = 0) {
    Faults f;
    f.delaySeconds = seconds;
    f.offsetSeconds = offset;
    return f;
}

TEST_F(ServerTime, FirstGoodAnswerSetsTheTrustedClock) {
    // The servers are an hour ahead and an hour behind. A delay near 3600 therefore proves that
    // the first answer was taken, and one near -3600 would show that the later answer had replaced
    // it.
    serve(answerAfter(0, 3600), answerAfter(0.5, -3600));
    Listener l;
    DateUtil* util = DateUtil::sharedDateUtil();
    EXPECT_EQ(util->getRequestServerTimeStatus(), vantorel::RequestServerTimeStatusNone);
    util->requestServerTimeStamp();
    EXPECT_EQ(util->getRequestServerTimeStatus(), vantorel::RequestServerTimeStatusRequesting);
    util->requestServerTimeStamp();  // already asking: nothing more is sent
    ASSERT_TRUE(pumpUntil([&] { return util->getRequestServerTimeStatus() == vantorel::RequestServerTimeStatusReceived; }));
    settle();  // the slower second answer arrives too and is ignored
    // One request to each server makes 2; had the second call above sent anything, the sum would
    // be higher.
    EXPECT_EQ(servers_[0]->requestCount() + servers_[1]->requestCount(), 2);
    EXPECT_EQ(l.successes, 1);
    EXPECT_EQ(l.failures, 0);
    EXPECT_EQ(l.statusUpdates, 2);  // asking, received
    // The 60 seconds absorb rounding and a slow machine and are still far from the other server's
    // -3600.
    EXPECT_NEAR(util->gettimeDelay(), 3600, 60);
    EXPECT_NEAR(static_cast<double>(util->getServerTimeStamp()), static_cast<double>(DateUtil::getCurrentTimeStamp()) + 3600, 60);
    EXPECT_FALSE(VnDateKitHelper::sharedDateKitHelper()->isLoadingServerTime());
}

// Every way the first server can fail; the second one answers.
TEST_F(ServerTime, OneFailingServerStillGivesOneSuccess) {
    // Builds default faults with one field changed. The setters capture nothing, so they convert
    // to plain function pointers.
    auto with = [](void (*set)(Faults&)) {
        Faults f;
        set(f);
        return f;
    };
    const std::pair<const char*, Faults> faults[] = {
        {"status 500", with([](Faults& f) { f.status = 500; })},
        {"malformed body", with([](Faults& f) { f.malformed = true; })},
        {"number as a string", with([](Faults& f) { f.numberAsString = true; })},
        {"JSON array", with([](Faults& f) { f.array = true; })},
        {"closed without reply", with([](Faults& f) { f.closeWithoutReply = true; })},
    };
    for (const auto& [name, fault] : faults) {
        SCOPED_TRACE(name);
        // The servers of the previous round must go first, since serve() addresses the new ones by
        // index 0 and 1.
        servers_.clear();
        // The good answer comes 0.2 seconds late, so the fault is normally met while the other
        // request is still open. That is the moment when a failure must not end the loading.
        serve(fault, answerAfter(0.2));
        Listener l;
        VnDateKitHelper* helper = VnDateKitHelper::sharedDateKitHelper();
        helper->requestServerTime(5);
        EXPECT_TRUE(helper->isLoadingServerTime());
        ASSERT_TRUE(pumpUntil([&] { return !helper->isLoadingServerTime(); }));
        settle();
        EXPECT_EQ(l.successes, 1);
        EXPECT_EQ(l.failures, 0);
        // The count shows that the faulty server was really asked, and asked once: its failure is
        // not followed by a retry.
        EXPECT_EQ(servers_[0]->requestCount(), 1);
    }
}

// Answers what the stand-in cannot: any body, at once, on both paths.
class FixedReplyServer {
public:
    // The handler captures this object, so it has to stay in place while the server runs. The port
    // is bound before the thread starts, and the constructor waits until the server is running, so
    // port() can be used at once and the destructor's stop() has a running server to end.
    explicit FixedReplyServer(std::string body) : body_(std::move(body)) {
        auto reply = [this](const httplib::Request&, httplib::Response& res) { res.set_content(body_, "application/json"); };
        server_.Get(vantorel::kTimeServerPath1, reply);
        server_.Get("/adv/ws.do", reply);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~FixedReplyServer() {
        // Stopping makes the listening call return; joining first would wait for a thread that has
        // no reason to end.
        server_.stop();
        thread_.join();
    }
    [[nodiscard]] int port() const { return port_; }

private:
    std::string body_;
    httplib::Server server_;
    int port_ = -1;
    std::thread thread_;
};

// A stamp that cannot be now must not become the trusted time: it would make the bonuses due
// without end (0, negative, far future) or overflow the day arithmetic (huge, infinite).
TEST_F(ServerTime, ImplausibleAnswersCountAsFailuresSoTheOtherServerWins) {
    // The setting is in seconds and the stamps in milliseconds, hence the factor 1000. Taking off
    // 1000 below gives a time one second too early.
    const long long earliestMs = buildsettings::kEarliestServerTime * 1000;
    // The stamps are kept as text so that they reach the JSON exactly as written: 1e400 lies
    // beyond the range of a double and could not be passed as a number. 4102444801000 is one
    // second past the start of 2100 in UTC.
    const std::pair<const char*, std::string> stamps[] = {
        {"zero", "0"},
        {"negative", "-86400000"},
        {"just before the earliest time", std::to_string(earliestMs - 1000)},
        {"after 2100", "4102444801000"},
        {"1e300", "1e300"},
        {"infinite", "1e400"},
    };
    for (const auto& [name, stamp] : stamps) {
        SCOPED_TRACE(name);
        FixedReplyServer absurd("{\"servertimestamp\":" + stamp + "}");
        // The honest server answers 0.3 seconds later, so the implausible stamp normally arrives
        // first and has every chance to be taken.
        TimeServer honest(answerAfter(0.3));
        int port = honest.start("127.0.0.1", 0);
        ASSERT_GT(port, 0);
        VnDateKitHelper::sharedDateKitHelper()->setTimeServers(origin(absurd.port()), origin(port));
        Listener l;
        DateUtil* util = DateUtil::sharedDateUtil();
        util->requestServerTimeStamp();
        // Waits for the end of the asking rather than for success, so that a wrong failure shows
        // up in the expectations below instead of as a time-out.
        ASSERT_TRUE(pumpUntil([&] { return util->getRequestServerTimeStatus() != vantorel::RequestServerTimeStatusRequesting; }));
        settle();
        EXPECT_EQ(util->getRequestServerTimeStatus(), vantorel::RequestServerTimeStatusReceived);
        EXPECT_EQ(l.successes, 1);
        // The honest server has no offset, so the delay must be near 0. Had the zero stamp been
        // accepted, the delay would be about minus the present Unix time.
        EXPECT_NEAR(util->gettimeDelay(), 0, 60);
    }
    // Both implausible: a failure, and the trusted clock keeps no offset.
    FixedReplyServer zero("{\"servertimestamp\":0}");
    // The fixed server answers on both paths, so one instance can stand for both time servers.
    VnDateKitHelper::sharedDateKitHelper()->setTimeServers(origin(zero.port()), origin(zero.port()));
    // The listeners of the loop are gone by now, so this one counts from 0.
    Listener l;
    DateUtil* util = DateUtil::sharedDateUtil();
    util->requestServerTimeStamp();
    ASSERT_TRUE(pumpUntil([&] { return util->getRequestServerTimeStatus() != vantorel::RequestServerTimeStatusRequesting; }));
    settle();
    EXPECT_EQ(util->getRequestServerTimeStatus(), vantorel::RequestServerTimeStatusFailed);
    EXPECT_EQ(l.failures, 1);
}

TEST_F(ServerTime, BothFailingGiveOneFailureAfterTheSecond) {
    Faults bad;
    bad.status = 503;
    Faults slowBad = bad;
    // The second server fails half a second after the first, which leaves a gap in which a failure
    // posted too early would be counted.
    slowBad.delaySeconds = 0.5;
    serve(bad, slowBad);
    Listener l;
    DateUtil* util = DateUtil::sharedDateUtil();
    util->requestServerTimeStamp();
    // The first failure alone posts nothing.
    ASSERT_TRUE(pumpUntil([&] { return servers_[0]->requestCount() == 1; }));
    ASSERT_TRUE(pumpUntil([&] { return util->getRequestServerTimeStatus() == vantorel::RequestServerTimeStatusFailed; }));
    settle();
    // Two failed requests make one notification, because the outcome is decided when the last open
    // request ends.
    EXPECT_EQ(l.failures, 1);
    EXPECT_EQ(l.successes, 0);
    // Exactly 0, not merely close: a failed request leaves the clock without any offset.
    EXPECT_DOUBLE_EQ(util->gettimeDelay(), 0);
    // The next request starts again from "asking".
    servers_[1]->stop();
    // A call made while asking is ignored, but after a failure it starts a new round. With the
    // second server stopped, that round again has no good answer to find and must also end in
    // failure.
    util->requestServerTimeStamp();
    EXPECT_EQ(util->getRequestServerTimeStatus(), vantorel::RequestServerTimeStatusRequesting);
    ASSERT_TRUE(pumpUntil([&] { return util->getRequestServerTimeStatus() == vantorel::RequestServerTimeStatusFailed; }));
}

TEST_F(ServerTime, ServersThatNeverAnswerEndInFailureWithinTheTimeOut) {
    serve(answerAfter(3600), answerAfter(3600));  // accept, then never answer
    Listener l;
    VnDateKitHelper* helper = VnDateKitHelper::sharedDateKitHelper();
    auto start = std::chrono::steady_clock::now();
    // The argument is the time-out in seconds. Both servers would take an hour to answer, so the
    // time-out is what ends the loading here.
    helper->requestServerTime(1);
    ASSERT_TRUE(pumpUntil([&] { return !helper->isLoadingServerTime(); }));
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(l.failures, 1);
    EXPECT_GE(took, 0.9);  // not before the time-out: the servers did accept
    for (auto& s : servers_) s->stop();
}

TEST_F(ServerTime, NoServerListeningFailsAtOnce) {
    VnDateKitHelper* helper = VnDateKitHelper::sharedDateKitHelper();
    // One address has no listener and the other is not a URL. Both kinds of failure have to be
    // counted towards the end of the request, or the loading flag would stay set.
    helper->setTimeServers("http://127.0.0.1:1", "not a url");
    Listener l;
    helper->requestServerTime(5);
    ASSERT_TRUE(pumpUntil([&] { return !helper->isLoadingServerTime(); }));
    EXPECT_EQ(l.failures, 1);
}

// The real program, as `make run` starts it: one process per server.
class TimeServerProcess {
public:
    // Starts the program with its standard output on a pipe and reads the first line to learn
    // which port it got. That read blocks until the line comes or the pipe ends, so the port is
    // known when the constructor returns. Whenever a step fails the port stays -1, which the test
    // checks.
    explicit TimeServerProcess(const std::vector<std::string>& args) {
        int out[2];
        if (::pipe(out) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], 1);
            ::close(out[0]);
            ::close(out[1]);
            // execv needs a list that ends in a null pointer. The entries point into the strings
            // of the caller and into the program path, which live until the call.
            std::vector<char*> argv;
            std::string program = std::string(SLOTS_BINARY_DIR) + "/cli/slots-timeserver/slots-timeserver";
            argv.push_back(program.data());
            for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(program.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        // The parent has closed its own writing end by now. Otherwise this read would not see the
        // end of the pipe if the child died without printing. The stream takes over the
        // descriptor, so closing the stream closes both.
        std::FILE* in = ::fdopen(out[0], "r");
        char line[256];
        // If the program cannot be started, the child exits with 127 and nothing is read; a line
        // of another form does not match. Either way the port remains -1.
        if (in && std::fgets(line, sizeof line, in)) std::sscanf(line, "listening on http://127.0.0.1:%d", &port_);
        if (in) std::fclose(in);
    }
    ~TimeServerProcess() {
        // The check matters because kill() with -1 would signal every process the user may signal.
        // Waiting afterwards collects the child, so no zombie process is left.
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    [[nodiscard]] int port() const { return port_; }

private:
    pid_t pid_ = -1;
    int port_ = -1;
};

TEST_F(ServerTime, RealProgramsOneDownOneUp) {
    // Port 0 makes each program pick and print a free port. The first closes connections without a
    // reply, and the second runs two minutes slow, so its answer can be recognised.
    TimeServerProcess down({"--port", "0", "--close"});
    TimeServerProcess up({"--port", "0", "--offset", "-120"});
    ASSERT_GT(down.port(), 0);
    ASSERT_GT(up.port(), 0);
    VnDateKitHelper::sharedDateKitHelper()->setTimeServers(origin(down.port()), origin(up.port()));
    Listener l;
    DateUtil* util = DateUtil::sharedDateUtil();
    util->requestServerTimeStamp();
    ASSERT_TRUE(pumpUntil([&] { return util->getRequestServerTimeStatus() != vantorel::RequestServerTimeStatusRequesting; }));
    EXPECT_EQ(util->getRequestServerTimeStatus(), vantorel::RequestServerTimeStatusReceived);
    EXPECT_EQ(l.successes, 1);
    // The range runs from -180 to -60, so a clock left without an offset would not pass.
    EXPECT_NEAR(util->gettimeDelay(), -120, 60);
}

// A stale server on the port must keep a new one from starting, or the two would split the
// requests between them.
TEST_F(ServerTime, AServerRefusesAPortThatIsTaken) {
    // A server that closes every connection still holds its port, so the refusal has to work in
    // both modes.
    for (bool closing : {false, true}) {
        SCOPED_TRACE(closing ? "close without reply" : "answering");
        Faults faults;
        faults.closeWithoutReply = closing;
        TimeServer stale(faults);
        int port = stale.start("127.0.0.1", 0);
        ASSERT_GT(port, 0);
        TimeServer fresh{Faults{}};
        // A failed start gives -1 instead of a port and leaves the system's reason in error().
        EXPECT_EQ(fresh.start("127.0.0.1", port), -1);
        EXPECT_EQ(fresh.error(), "Address already in use");

        // Bounded by timeout(1): a server that did start would wait for a signal.
        auto run = slots::test::runChild({"/usr/bin/timeout", "10", std::string(SLOTS_BINARY_DIR) + "/cli/slots-timeserver/slots-timeserver",
                                          "--port", std::to_string(port)},
                                         {});
        // The program's own exit code for this is 1, whereas timeout(1) would give 124, so the two
        // cannot be mixed up.
        EXPECT_EQ(run.code, 1);
        // Nothing may appear on the standard output, because a starter such as TimeServerProcess
        // reads the port from its first line.
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("cannot listen on 127.0.0.1:" + std::to_string(port) + ": Address already in use"),
                  std::string::npos)
            << run.err;
    }
}

}  // namespace

// Uses the server and a plain HTTP client without the kit, so it needs neither the fixture nor a
// reset of the world.
TEST(TimeServerProgram, PagesOfAnyOriginMayReadTheTime) {
    TimeServer server(Faults{});
    const int port = server.start("127.0.0.1", 0);
    ASSERT_GT(port, 0);
    httplib::Client client("127.0.0.1", port);
    // The origin names port 8080 and the server has a port of its own, so a browser would treat
    // this as a cross-origin read and hide the reply from the page without the allowing header.
    auto reply = client.Get("/timestamp/default.asp", {{"Origin", "http://127.0.0.1:8080"}});
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(reply->get_header_value("Access-Control-Allow-Origin"), "*");
    // This is the question a browser may send before the real request. It is asked on the second
    // server's path, with the query attached, so that both paths are covered.
    auto preflight = client.Options("/adv/ws.do?action=getServerTimeStamp",
                                    {{"Origin", "http://127.0.0.1:8080"}, {"Access-Control-Request-Method", "GET"}});
    ASSERT_TRUE(preflight);
    EXPECT_EQ(preflight->status, 204);
    EXPECT_EQ(preflight->get_header_value("Access-Control-Allow-Origin"), "*");
    EXPECT_EQ(preflight->get_header_value("Access-Control-Allow-Methods"), "GET");
    server.stop();
}
