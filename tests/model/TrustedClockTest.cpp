// The trusted clock against a wound device clock: a child process runs the bonuses under
// libfaketime, whose wall clock the test winds after the server has answered, while the server
// (in this process) keeps the true time.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <thread>

#include "cli/slots-timeserver/TimeServer.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/net/HttpClient.h"
#include "kit/DateUtil.h"
#include "kit/VnDateKitHelper.h"
#include "tests/model/ModelTestEnv.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

using slots::test::ModelTestEnv;
using vantorel::DateUtil;

namespace {

constexpr const char* kClockFileVariable = "SLOTS_TEST_CLOCK_FILE";
constexpr const char* kServerVariable = "SLOTS_TEST_TIME_SERVER";

void writeClock(const std::string& file, const std::string& setting) { std::ofstream(file) << setting << "\n"; }

// A fixed-offset zone in which it is now about noon, so no true midnight falls inside the test.
std::string zoneAtNoon() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    int east = 12 - utc.tm_hour;  // hours east of UTC, -11 to 12
    return "TZ=NOON" + std::string(east >= 0 ? "-" : "+") + std::to_string(east >= 0 ? east : -east);
}

// Runs this very test again as a child under a fake clock; the child does the checking.
void runInChildUnderFakeClock(const char* testName) {
    ASSERT_FALSE(slots::test::fakeTimeLibrary().empty()) << "libfaketime is missing (Debian package faketime)";
    slots::timeserver::TimeServer server{slots::timeserver::Faults{}};
    int port = server.start("127.0.0.1", 0);
    ASSERT_GT(port, 0);
    slots::test::TempDir dir;
    std::string clock = dir.file("clock");
    writeClock(clock, "+0");
    char self[4096] = {};
    ASSERT_GT(::readlink("/proc/self/exe", self, sizeof self - 1), 0);
    std::vector<std::string> env = slots::test::fakeTimeEnvironment("", clock);
    env.push_back(std::string(kClockFileVariable) + "=" + clock);
    env.push_back(std::string(kServerVariable) + "=http://127.0.0.1:" + std::to_string(port));
    env.push_back(zoneAtNoon());
    auto run = slots::test::runChild({self, std::string("--gtest_filter=TrustedClock.") + testName}, env);
    EXPECT_EQ(run.code, 0) << run.out;
    EXPECT_NE(run.out.find("[  PASSED  ] 1 test"), std::string::npos) << run.out;
}

// Asks the server named by the parent and waits for the answer.
bool receiveServerTime() {
    vantorel::VnDateKitHelper::sharedDateKitHelper()->setTimeServers(std::getenv(kServerVariable), std::getenv(kServerVariable));
    DateUtil* util = DateUtil::sharedDateUtil();
    util->requestServerTimeStamp();
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (util->getRequestServerTimeStatus() == vantorel::RequestServerTimeStatusRequesting &&
           std::chrono::steady_clock::now() < until) {
        engine::MainThreadQueue::getInstance()->drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    while (engine::HttpClient::getInstance()->pendingCount() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    engine::MainThreadQueue::getInstance()->drain();
    return util->getRequestServerTimeStatus() == vantorel::RequestServerTimeStatusReceived;
}

TEST(TrustedClock, WindingTheDeviceClockAfterTheAnswerGivesNoBonus) {
    const char* clock = std::getenv(kClockFileVariable);
    if (!clock) {
        runInChildUnderFakeClock("WindingTheDeviceClockAfterTheAnswerGivesNoBonus");
        return;
    }
    ModelTestEnv env;
    ASSERT_TRUE(receiveServerTime());
    GameUser* user = env.user();
    ASSERT_TRUE(user->checkDailyBonus());
    user->claimBonus(true, 700, 300);
    ASSERT_FALSE(user->checkDailyBonus());
    DateUtil* util = DateUtil::sharedDateUtil();
    double trusted = util->getTrustedTime();
    long long device = DateUtil::getCurrentTimeStamp();
    const std::pair<const char*, long long> winds[] = {{"+1d", 86400}, {"+3d", 3 * 86400}, {"-1d", -86400}, {"+0", 0}};
    for (const auto& [setting, shift] : winds) {
        SCOPED_TRACE(setting);
        writeClock(clock, setting);
        EXPECT_NEAR(static_cast<double>(DateUtil::getCurrentTimeStamp() - device), static_cast<double>(shift), 30);
        EXPECT_NEAR(util->getTrustedTime(), trusted, 30);
        EXPECT_FALSE(user->checkDailyBonus());
        EXPECT_EQ(user->getDailyBonusIndex(), 0);  // the streak goes on
    }
    vantorel::VnDateKitHelper::purgeSharedDateKitHelper();
}

}  // namespace
