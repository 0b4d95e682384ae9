#pragma once
// The running-out-of-money test on the player's profile, started from the lobby's designer
// button in editor mode: it says what it will do to the profile, runs the test on "Run" and
// reports where the player ended and whether the CSV log was written. Its "Level-up" button
// opens the level-up chart.

#include <string>

#include "engine/scene/Label.h"
#include "tools/GameUserTester.h"
#include "tools/screens/EditorParts.h"

class TestLevelupAlert;

class MoneyTestAlert : public toolscreens::ToolAlert {
public:
    static MoneyTestAlert* create();

    bool createView() override;

    // Runs the test (a profile reset, then spins until the coins run out) and shows the report.
    const slots::tools::MoneyTestReport& onRun();
    // Opens the level-up chart over this screen.
    TestLevelupAlert* onLevelup();
    void onReturn();

    // What the screen says of the last run.
    static std::string describe(const slots::tools::MoneyTestReport& report);
    [[nodiscard]] const std::string& getReportText() const { return report_->getString(); }
    [[nodiscard]] const slots::tools::MoneyTestReport& getReport() const { return last_; }

private:
    MoneyTestAlert() = default;

    engine::LabelTTF* report_ = nullptr;  // child
    slots::tools::MoneyTestReport last_;
};
