/*
 * Swaps the engine's log sink for a lambda that collects level and text, runs the printf-style log
 * functions or the precondition macro, and then puts the old sink back. The expectations after
 * that depend on SLOTS_LOG_ENABLED: with it the collected lines are compared one by one, without
 * it the list must stay empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "kit/LogUtil.h"
#include "kit/Require.h"

namespace {

TEST(LogUtil, LevelsReachTheSinkAndLongLinesAreCut) {
    std::vector<std::pair<engine::LogLevel, std::string>> lines;
    auto old = engine::setLogSink([&](engine::LogLevel l, const std::string& m) { lines.emplace_back(l, m); });
    LogUtil::error("e%d", 1);
    LogUtil::warn("w");
    LogUtil::info("i");
    LogUtil::debug("d");
    LogUtil::verbose("v");
    std::string huge(200000, 'x');
    LogUtil::info("%s", huge.c_str());
    // The lambda writes into the local list, so the old sink goes back before an assertion can
    // leave the test.
    engine::setLogSink(old);
#ifdef SLOTS_LOG_ENABLED
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].first, engine::LogLevel::Error);
    EXPECT_EQ(lines[0].second, "e1");
    EXPECT_EQ(lines[4].first, engine::LogLevel::Verbose);
    EXPECT_EQ(lines[5].second.size(), static_cast<std::size_t>(LogUtil::kBufferSize - 1));
#else
    EXPECT_TRUE(lines.empty());
#endif
}

int halfOf(int value) {
    // For 7 the remainder is 1, so the macro logs and returns -1; 8 passes and gives 4.
    VN_REQUIRE(value % 2 == 0, -1);
    return value / 2;
}

void countIfPositive(int value, int& count) {
    // Without a second argument the macro simply returns, so a value of 0 leaves the count alone.
    VN_REQUIRE(value > 0);
    ++count;
}

TEST(Require, AFailedPreconditionLogsAndReturnsTheGivenValue) {
    std::vector<std::pair<engine::LogLevel, std::string>> lines;
    auto old = engine::setLogSink([&](engine::LogLevel l, const std::string& m) { lines.emplace_back(l, m); });
    int count = 0;
    EXPECT_EQ(halfOf(8), 4);
    countIfPositive(3, count);
    EXPECT_EQ(halfOf(7), -1);
    countIfPositive(0, count);
    engine::setLogSink(old);
    EXPECT_EQ(count, 1);
#ifdef SLOTS_LOG_ENABLED
    ASSERT_EQ(lines.size(), 2u);  // only the failures speak
    EXPECT_EQ(lines[0].first, engine::LogLevel::Warn);
    EXPECT_EQ(lines[0].second, "halfOf: precondition 'value % 2 == 0' failed");
    EXPECT_EQ(lines[1].second, "countIfPositive: precondition 'value > 0' failed");
#else
    EXPECT_TRUE(lines.empty());
#endif
}

}  // namespace
