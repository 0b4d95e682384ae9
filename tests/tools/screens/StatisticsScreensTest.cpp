// The simulation screen, the money test and the level-up chart on the shipped machines: what
// they run, what they show, what they refuse, and what they give back to the profile.

#include <gtest/gtest.h>

#include "config/AppSetting.h"
#include "engine/core/Value.h"
#include "engine/core/FileUtils.h"
#include "kit/ProcessRandom.h"
#include "tests/scenes/ScreenTest.h"
#include "tests/tools/screens/BoxInput.h"
#include "tools/SlotsTester.h"
#include "tools/screens/MoneyTestAlert.h"
#include "tools/screens/ResultAlert.h"
#include "tools/screens/TestLevelupAlert.h"

namespace slots::test {
namespace {

// Opens the simulation screen, the money test and the level-up chart over a plain scene of machine
// 0 in editor mode, and compares what they show with the tools' own totals and reports. Each test
// shows an alert through show, enters a count or a range, runs it by a tap or a direct call, and
// reads the result from the alert or from testingResultOf. The totals belong to the machine and
// not to the alert: they grow from run to run until a retest or leaving the screen clears them.
class StatisticsScreensTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        user();
        AppSetting::currentAppSetting()->setIsEditerModeOn(true);
        slots = chooseMachine(0);
        scene = runScene();
    }

    template <class Alert>
    Alert* show(Alert* alert) {
        EXPECT_NE(alert, nullptr);
        // EXPECT does not stop the function, so a null must be caught before it is shown. No
        // reference is kept here, so tests do not touch an alert after it has closed.
        if (!alert) return nullptr;
        alert->showInNode(scene, true);
        seconds(0.6f);
        return alert;
    }

    void tapNode(engine::Node* node) {
        const engine::Size size = node->getContentSize();
        // The middle of the node's own box, turned into world coordinates, so the tap goes the way
        // of a real touch and must reach the button.
        tap(node->convertToWorldSpace({size.width / 2, size.height / 2}));
    }

    Slots* slots = nullptr;
    engine::Scene* scene = nullptr;
};

TEST_F(StatisticsScreensTest, TypedSpinCounts) {
    // Empty, zero or unreadable text falls back to the default count. 2147483647 is the largest
    // 32-bit int and is taken as typed; one more gives 0, which stands for a count that does not
    // fit.
    struct Case {
        const char* typed;
        int spins;
    } cases[] = {
        {"", kResultAlertDefaultSpins},   {"abc", kResultAlertDefaultSpins}, {"0", kResultAlertDefaultSpins},
        {"12a", kResultAlertDefaultSpins}, {"250", 250},                     {"2147483647", 2147483647},
        {"2147483648", 0},                {"99999999999", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ResultAlert::spinsFromText(c.typed), c.spins) << c.typed;
}

TEST_F(StatisticsScreensTest, ShowsExactlyTheToolsListingAndAddsRuns) {
    ResultAlert* alert = show(ResultAlert::create());
    ASSERT_NE(alert, nullptr);
    type(alert->getSpinsBox(), "100");
    tapNode(alert->getTestButton());
    auto* result = tools::testingResultOf(slots);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(alert->getResultText(), tools::formatTestingResult(result));
    EXPECT_NE(alert->getResultText().find(tools::kTestingHeader), std::string::npos);

    tapNode(alert->getTestButton());
    // The object fetched after the first run shows the sum, 100 + 100, so a second test adds to
    // the same totals.
    EXPECT_STREQ(result->stringForKey("playTimes")->getCString(), "200");
    EXPECT_EQ(alert->getResultText(), tools::formatTestingResult(tools::testingResultOf(slots)));
    tapNode(alert->getRetestButton());
    // A retest starts from nothing, so 100 and not 300. The totals are fetched again because the
    // earlier object may have been replaced.
    EXPECT_STREQ(tools::testingResultOf(slots)->stringForKey("playTimes")->getCString(), "100");
    EXPECT_NE(alert->getDetailsText().find("SYMBOL\t5 IN A ROW\t4 IN A ROW\t3 IN A ROW\t2 IN A ROW\tTOTAL"),
              std::string::npos);
}

TEST_F(StatisticsScreensTest, RefusesACountThatDoesNotFitAndRunsNothing) {
    ResultAlert* alert = show(ResultAlert::create());
    ASSERT_NE(alert, nullptr);
    type(alert->getSpinsBox(), "99999999999");
    EXPECT_FALSE(alert->onTest(false));
    // No totals at all, which shows that the count was refused before any spin was made.
    EXPECT_EQ(tools::testingResultOf(slots), nullptr);
    EXPECT_FALSE(alert->getMessage().empty());
    EXPECT_EQ(alert->getSpinsBox()->getFontColor(), toolscreens::kRed);
}

// A profile with a win-control situation (a save without "GameEvent", or one a designer set)
// must not turn the machine's figures into the designed results'.
TEST_F(StatisticsScreensTest, FiguresAreTheMachinesOwnWhateverTheWinControlEvent) {
    std::string listings[2];
    for (int event : {0, 1}) {
        user()->setGameEvent(GameEvent(event));
        user()->resetWinControl(GameEvent(event), 0, true);
        user()->setSpinCountForInterference(1000);  // due for a designed result, were it asked
        ResultAlert* alert = show(ResultAlert::create());
        ASSERT_NE(alert, nullptr);
        type(alert->getSpinsBox(), "3000");
        // The same seed before each run gives both passes the same random draws, so any difference
        // between the listings could come only from the event.
        vantorel::seedProcessRandom(42);
        ASSERT_TRUE(alert->onTest(true));
        listings[event] = alert->getResultText();
        // The simulated spins must not use up the profile's own counter.
        EXPECT_EQ(user()->getSpinCountForInterference(), 1000) << "event " << event;
        // Leaving clears the totals, so the second listing does not include the first pass's
        // spins.
        alert->onReturn();
        seconds(0.2f);
    }
    EXPECT_EQ(listings[0], listings[1]);
}

TEST_F(StatisticsScreensTest, SaysWinControlIsOffAndLeavingClearsTheTotals) {
    ResultAlert* alert = show(ResultAlert::create());
    ASSERT_NE(alert, nullptr);
    EXPECT_NE(std::string(ResultAlert::winControlNotice()).find("Win control is off"), std::string::npos);
    type(alert->getSpinsBox(), "50");
    ASSERT_TRUE(alert->onTest(false));
    alert->onReturn();
    seconds(0.2f);
    auto* cleared = tools::testingResultOf(slots);
    // Either outcome counts as cleared: no totals at all, or an empty set of them.
    EXPECT_TRUE(cleared == nullptr || cleared->count() == 0);
}

TEST_F(StatisticsScreensTest, MoneyTestRunsOnlyInEditorModeAndReportsTheFile) {
    MoneyTestAlert* alert = show(MoneyTestAlert::create());
    ASSERT_NE(alert, nullptr);
    // The mode is switched off after the alert is already open, so the refusal has to come from
    // the run itself.
    AppSetting::currentAppSetting()->setIsEditerModeOn(false);
    EXPECT_FALSE(alert->onRun().ran);
    EXPECT_EQ(alert->getReportText(), "Editor mode is off: nothing was run.");

    AppSetting::currentAppSetting()->setIsEditerModeOn(true);
    // The reference points into the alert's own report, so it is good only while the alert lives.
    const tools::MoneyTestReport& report = alert->onRun();
    ASSERT_TRUE(report.ran);
    EXPECT_GT(report.spins, 0);
    EXPECT_TRUE(report.written);
    EXPECT_TRUE(files()->isFileExist(report.file));
    EXPECT_NE(alert->getReportText().find("Write succeed: " + report.file), std::string::npos);
}

TEST_F(StatisticsScreensTest, LevelupChartDrawsEachSeriesAndGivesTheLevelBack) {
    // A level and its experience are noted before the chart opens, to be compared after it closes.
    user()->setLevel(7);
    const int exp = user()->getCurrentLevelExp();
    MoneyTestAlert* money = show(MoneyTestAlert::create());
    ASSERT_NE(money, nullptr);
    TestLevelupAlert* chart = money->onLevelup();
    ASSERT_NE(chart, nullptr);
    seconds(0.6f);
    ASSERT_FALSE(chart->getReport().levels.empty());
    // One point on the line for each level of the report, before any range is set.
    EXPECT_EQ(chart->getPolyline().size(), chart->getReport().levels.size());

    type(chart->getFromBox(), "2");
    type(chart->getToBox(), "5");
    for (auto series : {TestLevelupAlert::SeriesSpin, TestLevelupAlert::SeriesMoney, TestLevelupAlert::SeriesTime}) {
        chart->selectSeries(series);
        // Both ends of the range are drawn: levels 2, 3, 4 and 5 make 4 points, whichever series
        // is chosen.
        EXPECT_EQ(chart->getPolyline().size(), 4u) << series;
    }
    const tools::LevelProjection& level = chart->getReport().levels.front();
    EXPECT_DOUBLE_EQ(TestLevelupAlert::valueOf(level, TestLevelupAlert::SeriesMoney), double(level.money));
    // Time is given in hours: spins times seconds per spin, divided by 3600. At 2 seconds a spin,
    // 1800 spins would be 1 hour.
    EXPECT_DOUBLE_EQ(TestLevelupAlert::valueOf(level, TestLevelupAlert::SeriesTime),
                     double(level.spins) * TestLevelupAlert::kSecondsPerSpin / 3600.0);

    // Too large for an int, so the draw is refused and the box marked, not cut down to the last
    // level.
    type(chart->getToBox(), "99999999999");
    EXPECT_FALSE(chart->onDraw());
    EXPECT_EQ(chart->getToBox()->getFontColor(), toolscreens::kRed);

    // Leaving the chart must hand back the profile's level and experience as they were noted at
    // the start.
    chart->onReturn();
    seconds(0.2f);
    EXPECT_EQ(user()->getLevel(), 7);
    EXPECT_EQ(user()->getCurrentLevelExp(), exp);
}

}  // namespace
}  // namespace slots::test
