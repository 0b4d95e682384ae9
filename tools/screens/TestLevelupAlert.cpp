/*
 * Projects the player's levelling once, when the view is built, and afterwards draws line charts
 * from that stored report. The draw button and the series list both lead to onDraw, which reads
 * the level boxes, picks the report's levels in that range, scales them to the largest value and
 * rewrites the chart and its text. The projection works on the live profile, so it has to be
 * undone: projected_ records that this is still owed, and onExit settles it.
 */
#include "tools/screens/TestLevelupAlert.h"

#include <algorithm>

#include "engine/core/StringFormat.h"
#include "model/data/GameUser.h"
#include "ui/menu/CustomDropDownListBox.h"

using toolscreens::res;
using toolscreens::textLabel;

namespace {
constexpr float kMargin = 20;  // window points
const engine::Color4F kAxis{0, 0, 0, 1};
const engine::Color4F kLine{0, 0, 1, 1};
// Indexed by Series. The drop-down is filled in the same order, so its selected index can be cast
// straight to a Series.
const char* const kSeriesNames[] = {"spin", "money", "time"};
}  // namespace

TestLevelupAlert* TestLevelupAlert::create() { return buildToolAlert(new TestLevelupAlert()); }

double TestLevelupAlert::valueOf(const slots::tools::LevelProjection& level, Series series) {
    switch (series) {
        case SeriesMoney: return double(level.money);
        // At 4 seconds a spin, 900 spins take 3600 seconds, which is 1 hour.
        case SeriesTime: return double(level.spins) * kSecondsPerSpin / 3600.0;
        case SeriesSpin: break;
    }
    return double(level.spins);
}

bool TestLevelupAlert::createView() {
    if (getLayerCreated()) return true;
    ToolAlert::createView();
    slots::tools::testLevelup(GameUser::currentUser(), kMaxLevel, &report_);
    projected_ = true;

    const engine::Size win = getWinSize();
    const float top = win.height - kMargin;
    float x = kMargin;
    // Captions and boxes run from left to right: each moves x past its own width and a gap, so the
    // order of the calls is the order on screen.
    auto caption = [&](const char* text) {
        engine::LabelTTF* label = textLabel(text, res(50));
        label->setAnchorPoint({0, 1});
        label->setPosition(x, top);
        addChild(label, 1);
        x += label->getContentSize().width + kMargin;
    };
    auto box = [&](const char* text) {
        engine::EditBox* made = toolscreens::numberBox({res(250), res(80)}, text, this);
        made->setAnchorPoint({0, 1});
        made->setPosition(x, top);
        addChild(made, 1);
        x += made->getContentSize().width + kMargin * 2;
        return made;
    };
    caption("from level");
    fromBox_ = box("1");
    caption("to level");
    toBox_ = box(engine::stringf("%d", kMaxLevel).c_str());

    seriesList_ = CustomDropDownListBox::DropDownList::create(textLabel("", res(50), toolscreens::kBlue),
                                                              {res(300), res(80)});
    for (const char* name : kSeriesNames) seriesList_->addLabel(textLabel(name, res(50)));
    seriesList_->setSelectedIndex(SeriesSpin);
    // The target is set after the first selection, so that choosing the default cannot reach
    // onDraw while chart_ and scale_ are still null.
    seriesList_->setTarget(this, menu_selector(TestLevelupAlert::onSeriesChosen));
    seriesList_->setPosition(x, top - res(80));
    addChild(seriesList_, 5);
    x += res(300) + kMargin * 2;
    addButton("生成", res(80), {x, top}, {0, 1}, [this] { onDraw(); });

    chart_ = engine::DrawNode::create();
    addChild(chart_, 1);
    scale_ = textLabel("", res(44));
    scale_->setAnchorPoint({0, 1});
    scale_->setHorizontalAlignment(engine::TextHAlignment::Left);
    scale_->setPosition(kMargin, top - res(120));
    addChild(scale_, 1);
    addButton("Return", res(100), {win.width - kMargin, kMargin}, {1, 0}, [this] { onReturn(); });
    onDraw();
    return true;
}

void TestLevelupAlert::onSeriesChosen(engine::Ref*) { selectSeries(Series(seriesList_->getSelectedIndex())); }

void TestLevelupAlert::selectSeries(Series series) {
    series_ = series;
    // When the choice came from the list itself, its index already matches and is not set again.
    if (seriesList_ && seriesList_->getSelectedIndex() != series) seriesList_->setSelectedIndex(series);
    onDraw();
}

bool TestLevelupAlert::onDraw() {
    int from = 0, to = 0;
    // Both boxes are read before either result is tested, so two bad entries are both marked in
    // one go.
    const bool fromOk = toolscreens::readBox(fromBox_, &from);
    const bool toOk = toolscreens::readBox(toBox_, &to);
    if (!fromOk || !toOk) return false;
    // Typed levels 0 and 500 become 1 and 170. A first level above the last matches nothing and
    // leaves bare axes with a message.
    from = std::max(from, 1);
    to = std::min(to, kMaxLevel);

    std::vector<const slots::tools::LevelProjection*> shown;
    double top = 0;
    for (const slots::tools::LevelProjection& level : report_.levels)
        if (level.level >= from && level.level <= to) {
            shown.push_back(&level);
            top = std::max(top, valueOf(level, series_));
        }

    const engine::Size win = getWinSize();
    // The chart's corner sits left and low, with room for the scale above and the buttons under.
    const engine::Point origin{80, 90};
    const float width = win.width - origin.x - 60;
    const float height = win.height - origin.y - res(330);
    chart_->clear();
    chart_->drawSegment(origin, {origin.x + width, origin.y}, 1.5f, kAxis);
    chart_->drawSegment(origin, {origin.x, origin.y + height}, 1.5f, kAxis);
    polyline_.clear();
    // The first level sits at the left edge and the last at the right, so 170 levels share the
    // width in 169 steps. A single level gets step 0, which avoids dividing by zero, and no line.
    const float step = shown.size() > 1 ? width / float(shown.size() - 1) : 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const double value = valueOf(*shown[i], series_);
        // The largest value reaches the full height: with a top of 200, a value of 50 lies a
        // quarter of the way up. If the top is 0, the points stay on the axis.
        polyline_.push_back({origin.x + step * float(i), origin.y + float(top > 0 ? value / top : 0) * height});
    }
    for (std::size_t i = 1; i < polyline_.size(); ++i) chart_->drawSegment(polyline_[i - 1], polyline_[i], 1.5f, kLine);

    const char* unit = series_ == SeriesMoney ? "coins" : series_ == SeriesTime ? "hours" : "spins";
    std::string text = shown.empty()
        ? std::string("No projected level in that range.")
        : engine::stringf("%s per level, levels %d to %d: top of the chart %.2f %s", kSeriesNames[series_],
                          shown.front()->level, shown.back()->level, top, unit);
    if (!report_.skipped.empty()) text += engine::stringf("\n%zu levels skipped (no experience per spin)", report_.skipped.size());
    text += report_.written ? "\nlevelup.csv written" : "\nlevelup.csv could not be written";
    scale_->setString(text);
    return true;
}

void TestLevelupAlert::onReturn() {
    if (!isDidDismiss()) dismiss(false);
}

void TestLevelupAlert::onExit() {
    // The projection borrowed the profile's level and experience; give them back once.
    if (projected_) slots::tools::resetLevelInfo(GameUser::currentUser());
    projected_ = false;
    ToolAlert::onExit();
}
