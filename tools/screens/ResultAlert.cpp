/*
 * Runs simulated spins on the current machine and shows two things: the figures of those runs and
 * a table of expected returns worked out without spinning. onTest() turns the typed text into a
 * count, lets the tester spin, then formats what the machine has gathered. The totals live on the
 * machine, not on this screen, which is why onExit() has to clear them. showDetails() rebuilds its
 * table from nothing each time, both as labels under details_ and as tab-separated text in
 * detailsText_.
 */
#include "tools/screens/ResultAlert.h"

#include <vector>

#include "engine/scene/Menu.h"
#include "engine/core/StringFormat.h"
#include "model/data/GameUser.h"
#include "tools/SlotsExpectedReturn.h"
#include "tools/SlotsTester.h"

using toolscreens::res;
using toolscreens::textLabel;

namespace {
constexpr float kTextSize = 50;     // page points
constexpr float kButtonSize = 100;  // page points
constexpr float kMargin = 20;       // window points
const engine::Color3B kNoticeColor{0, 110, 40};
}  // namespace

ResultAlert* ResultAlert::create() { return buildToolAlert(new ResultAlert()); }

const char* ResultAlert::winControlNotice() {
    return "Win control is off in these runs: the figures are the machine's own.";
}

Slots* ResultAlert::machine() { return GameUser::currentUserSlots(); }

// 0 is kept for refusal alone, so a typed "0" must not come back as 0: it gives the default 10000,
// as "abc" does. "250" gives 250, and digits too large for an int give 0, which onTest() reports.
int ResultAlert::spinsFromText(const std::string& text) {
    int spins = 0;
    if (!toolscreens::isDigit(text)) return kResultAlertDefaultSpins;  // "abc" runs the default
    if (!toolscreens::readCount(text, &spins)) return 0;
    return spins > 0 ? spins : kResultAlertDefaultSpins;
}

bool ResultAlert::createView() {
    if (getLayerCreated()) return true;
    ToolAlert::createView();
    const engine::Size win = getWinSize();
    float y = win.height - kMargin;

    spinsBox_ = toolscreens::numberBox({res(600), res(110)}, "", this);
    spinsBox_->setPlaceHolder("Input times.");
    spinsBox_->setAnchorPoint({0, 1});
    spinsBox_->setPosition(kMargin, y);
    addChild(spinsBox_, 1);
    float x = kMargin + spinsBox_->getContentSize().width + kMargin * 2;
    testButton_ = addButton("test", res(kButtonSize), {x, y}, {0, 1}, [this] { onTest(false); });
    x += testButton_->getContentSize().width + kMargin * 2;
    retestButton_ = addButton("retest", res(kButtonSize), {x, y}, {0, 1}, [this] { onTest(true); });
    y -= res(140);

    engine::LabelTTF* notice = textLabel(winControlNotice(), res(kTextSize), kNoticeColor);
    notice->setAnchorPoint({0, 1});
    notice->setPosition(kMargin, y);
    addChild(notice, 1);
    y -= res(70);
    message_ = textLabel("", res(kTextSize), toolscreens::kRed);
    message_->setAnchorPoint({0, 1});
    message_->setPosition(kMargin, y);
    addChild(message_, 1);
    y -= res(70);

    results_ = textLabel("", res(kTextSize));
    results_->setAnchorPoint({0, 1});
    results_->setHorizontalAlignment(engine::TextHAlignment::Left);
    results_->setPosition(kMargin, y);
    addChild(results_, 1);

    // The table has a node of its own so that showDetails() can remove all its labels without
    // touching the rest of the screen. It must be set before the call below, which returns at once
    // while details_ is null.
    details_ = engine::Node::create();
    addChild(details_, 1);
    showDetails();

    addButton("Return", res(kButtonSize), {win.width - kMargin, kMargin}, {1, 0}, [this] { onReturn(); });
    return true;
}

bool ResultAlert::onTest(bool reset) {
    Slots* slots = machine();
    if (!slots) return false;
    const int spins = spinsFromText(spinsBox_->getText());
    // Set on both outcomes, so the red of an earlier refusal goes away with the next good number.
    spinsBox_->setFontColor(spins > 0 ? toolscreens::kBlack : toolscreens::kRed);
    if (spins == 0) {
        message_->setString("The number of spins is too large.");
        return false;
    }
    message_->setString("");
    // The tools' simulation keeps win control out of the draw and the spins-since-intervention
    // counter as it was, so a designed result never shows in these figures.
    slots::tools::debugSpin(slots, spins, reset);
    resultText_ = slots::tools::formatTestingResult(slots::tools::testingResultOf(slots));
    results_->setString(resultText_);
    showDetails();
    return true;
}

void ResultAlert::showDetails() {
    Slots* slots = machine();
    if (!details_ || !slots) return;
    // Without this each run would draw a new table over the old one.
    details_->removeAllChildrenWithCleanup(true);
    slots::tools::SlotsExpectedReturn expected(slots);
    expected.calculateCombination();
    const std::vector<slots::tools::SymbolReturnRow> rows = slots::tools::symbolReturnTable(expected);

    const engine::Size win = getWinSize();
    const float left = win.width * 0.45f;
    // Six columns share the width right of `left`: in a window 1000 wide, left is 450 and the
    // pitch is (1000 - 450 - 20) / 6, about 88.
    const float pitch = (win.width - left - kMargin) / 6;
    const float rowHeight = res(66);
    float y = win.height - kMargin - res(280);
    const char* headers[] = {"SYMBOL", "5 IN A ROW", "4 IN A ROW", "3 IN A ROW", "2 IN A ROW", "TOTAL"};
    detailsText_.clear();
    // Takes y by reference, so a cell lands on whatever row y has reached. Columns after the first
    // put a tab before their text, so cells must be added from left to right.
    auto cell = [&](const std::string& text, int column) {
        engine::LabelTTF* label = textLabel(text, res(44));
        label->setAnchorPoint({0, 1});
        label->setPosition(left + pitch * float(column), y);
        details_->addChild(label);
        detailsText_ += (column ? "\t" : "") + text;
    };
    for (int i = 0; i < 6; ++i) cell(headers[i], i);
    detailsText_ += "\n";
    double sum = 0;
    for (const slots::tools::SymbolReturnRow& row : rows) {
        y -= rowHeight;
        cell(engine::stringf("%d", row.symbolType), 0);
        // The symbol's picture beside its type, as the pay-table editor shows its rows.
        engine::Node* icon = toolscreens::symbolIcon(row.symbolType, rowHeight * 0.9f);
        icon->setAnchorPoint({0, 1});
        // Shares column 0 with the type number, moved right by res(90) to leave the number room;
        // it adds nothing to detailsText_.
        icon->setPosition(left + res(90), y);
        details_->addChild(icon);
        // ret[0] stands under "5 IN A ROW" and ret[3] under "2 IN A ROW", hence the column i + 1.
        for (int i = 0; i < 4; ++i) cell(engine::stringf("%0.6f", row.ret[i]), i + 1);
        cell(engine::stringf("%0.6f", row.total), 5);
        detailsText_ += "\n";
        sum += row.total;
    }
    y -= rowHeight;
    cell("line return", 0);
    // The sum goes under TOTAL with the columns between left empty; in detailsText_ this line
    // therefore has one tab, not five.
    cell(engine::stringf("%0.6f", sum), 5);
}

void ResultAlert::onReturn() {
    if (isDidDismiss()) return;
    dismiss(false);
}

// Done here and not in onReturn(), so the totals are cleared however the layer leaves the stage.
void ResultAlert::onExit() {
    // The totals belong to this screen's runs: the next visit starts from none.
    if (Slots* slots = machine()) slots::tools::clearTestData(slots);
    ToolAlert::onExit();
}
