/*
 * Lays out a warning text, an empty report label and three buttons, and runs the coin test on the
 * current user when Run is pressed. onRun() keeps the tester's report in last_ and passes it
 * through describe() to report_, so the label and getReport() tell of the same run. report_ is
 * null until createView() has made it, so the view must exist before a run or a call of
 * getReportText().
 */
#include "tools/screens/MoneyTestAlert.h"

#include "config/AppSetting.h"
#include "engine/core/StringFormat.h"
#include "model/data/GameUser.h"
#include "tools/screens/TestLevelupAlert.h"

using toolscreens::res;
using toolscreens::textLabel;

namespace {
constexpr float kMargin = 20;  // window points
}  // namespace

MoneyTestAlert* MoneyTestAlert::create() { return buildToolAlert(new MoneyTestAlert()); }

bool MoneyTestAlert::createView() {
    // A second call must not add the labels and buttons again or point report_ at another label.
    if (getLayerCreated()) return true;
    ToolAlert::createView();
    const engine::Size win = getWinSize();
    float y = win.height - kMargin;
    engine::LabelTTF* title = textLabel("Running out of money", res(100));
    title->setAnchorPoint({0, 1});
    title->setPosition(kMargin, y);
    addChild(title, 1);
    y -= res(150);
    engine::LabelTTF* what = textLabel(
        "Run resets this profile (5000 coins, level 1, machine 0 at its highest bet)\n"
        "and spins until the coins no longer pay a spin; every spin goes to a CSV file.",
        res(50), toolscreens::kRed);
    what->setAnchorPoint({0, 1});
    what->setHorizontalAlignment(engine::TextHAlignment::Left);
    what->setPosition(kMargin, y);
    addChild(what, 1);
    y -= res(200);
    report_ = textLabel("", res(50));
    report_->setAnchorPoint({0, 1});
    report_->setHorizontalAlignment(engine::TextHAlignment::Left);
    report_->setPosition(kMargin, y);
    addChild(report_, 1);

    engine::MenuItemLabel* run = addButton("Run", res(100), {kMargin, kMargin}, {0, 0}, [this] { onRun(); });
    // Run ends at kMargin + its width, so starting at kMargin * 4 + that width leaves a gap of 60
    // points however wide the caption is.
    addButton("Level-up", res(100), {kMargin * 4 + run->getContentSize().width, kMargin}, {0, 0}, [this] { onLevelup(); });
    addButton("Return", res(100), {win.width - kMargin, kMargin}, {1, 0}, [this] { onReturn(); });
    return true;
}

std::string MoneyTestAlert::describe(const slots::tools::MoneyTestReport& report) {
    // Looked at first: without a run the text holds no counts and no file name.
    if (!report.ran) return "Editor mode is off: nothing was run.";
    std::string text = engine::stringf("Spins played: %lld%s\nEnded at level %d with %d coins on machine %d\n",
                                       report.spins, report.capped ? " (stopped at the cap, coins left)" : "",
                                       report.level, report.coins, report.machine);
    text += report.written ? "Write succeed: " + report.file : "Write failed: " + report.file;
    return text;
}

const slots::tools::MoneyTestReport& MoneyTestAlert::onRun() {
    last_ = slots::tools::testRunningOutMoney(GameUser::currentUser());
    report_->setString(describe(last_));
    return last_;
}

TestLevelupAlert* MoneyTestAlert::onLevelup() {
    TestLevelupAlert* chart = TestLevelupAlert::create();
    if (chart) chart->showInNode(this, true);
    return chart;
}

void MoneyTestAlert::onReturn() {
    // A second press while the screen is already closing does nothing.
    if (!isDidDismiss()) dismiss(false);
}
