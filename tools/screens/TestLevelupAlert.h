#pragma once
// The level-up chart: on opening it projects levels 1 to 170 on the player's profile (spins
// and coins each level takes at its highest bet) and, on "生成", draws the chosen series per
// level between the two levels typed in its boxes: "spin" (spins the level takes), "money"
// (coins bet over them) or "time" (hours of play at a steady spin pace). Closing it puts the
// profile's level and experience back.

#include <vector>

#include "engine/scene/DrawNode.h"
#include "engine/scene/EditBox.h"
#include "engine/scene/Label.h"
#include "tools/GameUserTester.h"
#include "tools/screens/EditorParts.h"

namespace CustomDropDownListBox {
class DropDownList;
}

class TestLevelupAlert : public toolscreens::ToolAlert, public engine::EditBoxDelegate {
public:
    enum Series { SeriesSpin = 0, SeriesMoney = 1, SeriesTime = 2 };
    // Levels the chart projects.
    static constexpr int kMaxLevel = 170;
    // Seconds a spin takes in play (reels, win show, next press), for the time series.
    static constexpr double kSecondsPerSpin = 4.0;

    static TestLevelupAlert* create();

    bool createView() override;
    void onExit() override;

    // Draws the selected series over the typed levels; false (boxes red) when they do not read.
    bool onDraw();
    void selectSeries(Series series);
    void onSeriesChosen(engine::Ref* list);
    void onReturn();

    // The chart's value of a projected level in a series.
    static double valueOf(const slots::tools::LevelProjection& level, Series series);
    [[nodiscard]] const slots::tools::LevelupReport& getReport() const { return report_; }
    // The points of the last drawing (window coordinates).
    [[nodiscard]] const std::vector<engine::Point>& getPolyline() const { return polyline_; }
    [[nodiscard]] engine::EditBox* getFromBox() const { return fromBox_; }
    [[nodiscard]] engine::EditBox* getToBox() const { return toBox_; }
    [[nodiscard]] const std::string& getScaleText() const { return scale_->getString(); }

private:
    TestLevelupAlert() = default;

    slots::tools::LevelupReport report_;
    bool projected_ = false;
    Series series_ = SeriesSpin;
    engine::EditBox* fromBox_ = nullptr;  // child
    engine::EditBox* toBox_ = nullptr;    // child
    CustomDropDownListBox::DropDownList* seriesList_ = nullptr;  // child
    engine::DrawNode* chart_ = nullptr;   // child
    engine::LabelTTF* scale_ = nullptr;   // child
    std::vector<engine::Point> polyline_;
};
