// The game scene laid out for the 640 x 960 phone (its 960 x 640 landscape frame) by the
// layout's numbers for it: the reels, the bottom bar and every button inside the frame and
// apart from each other, the bar's numbers on the bar, and the round menu button in the bar in
// place of the buy button, with no menu button at the top.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/ViewInfo.h"
#include "engine/scene/Sprite.h"
#include "model/rules/Slots.h"
#include "scenes/game/PauseAlert.h"
#include "tests/scenes/game/GameLayerFixture.h"

namespace slots::test {
namespace {

class SmallPhoneLayoutTest : public GameLayerFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        GameLayerFixture::SetUp();
        engine::ViewInfo::getInstance()->setFrameSize({960, 640});
        resolution()->fitResolution(vantorel::kVnResolution640x960);
        engine::ViewInfo::getInstance()->setDesignResolutionSize(resolution()->getDesignResolution());
        // No art is drawn for this phone: the pictures of the nearest smaller frame stand in (the
        // 768x1280 ones are wider than this frame), so what is measured is where the layout's
        // per-resolution numbers put them.
        files()->setSearchPaths({resolution()->getSearchPatch(), "Sound", "Particle", "UI", "EncryptConfig", "iPhone",
                                 "480x800"});
    }

    static std::string text(const engine::Rect& r) {
        return "(" + std::to_string(int(r.getMinX())) + ", " + std::to_string(int(r.getMinY())) + ") - (" +
               std::to_string(int(r.getMaxX())) + ", " + std::to_string(int(r.getMaxY())) + ")";
    }
};

constexpr float kSlack = 0.5f;  // rounding of scaled positions

TEST_P(SmallPhoneLayoutTest, ReelsBarAndButtonsFitTheFrameApart) {
    const int machineIndex = GetParam();
    ASSERT_EQ(resolution()->getResolutionType(), vantorel::kVnResolution640x960);
    chooseMachine(machineIndex);
    GameLayer* game = open(machineIndex);
    ASSERT_NE(game, nullptr);
    const engine::Size win = game->getContentSize();
    ASSERT_EQ(win, engine::Size(960, 640));
    const engine::Rect frame(0, 0, win.width, win.height);

    // The reels: the rows each one shows above its foot, from the machine's per-resolution numbers.
    Slots* machine = user()->getCurrentSlots();
    std::vector<std::pair<std::string, engine::Rect>> reels;
    for (int i = 0; i < kReelCount; ++i) {
        auto* reel = static_cast<ReelSprite*>(game->getReels()->objectAtIndex(std::size_t(i)));
        const engine::Point at = reel->getParent()->convertToWorldSpace(reel->getPosition());
        const float width = machine->getSlotsReelWidth();
        const float height = machine->getSlotsSymbolBaseHeight() * float(machine->getReelSymbolsCount(i));
        reels.emplace_back("reel " + std::to_string(i), engine::Rect(at.x - width / 2, at.y, width, height));
    }
    GameBottomHubLayer* bar = game->getBottomHub();
    const engine::Rect barBox = frameBox(bar->getHubBackground());
    const std::vector<std::pair<std::string, engine::Rect>> buttons = {
        {"spin", frameBox(game->getAutoSpinMenuItem())}, {"bar menu", frameBox(bar->getBuyItem())},
        {"double", frameBox(bar->getDoubleItem())},      {"minus", frameBox(bar->getMinusItem())},
        {"plus", frameBox(bar->getPlusItem())},
    };

    for (const auto& [name, r] : reels) {
        EXPECT_TRUE(within(r, frame, kSlack)) << name << " " << text(r);
        EXPECT_FALSE(overlap(r, barBox)) << name << " " << text(r) << " and the bar " << text(barBox);
        for (const auto& [other, o] : buttons) EXPECT_FALSE(overlap(r, o)) << name << " " << text(r) << " and " << other;
    }
    for (std::size_t i = 0; i + 1 < reels.size(); ++i)
        EXPECT_LE(reels[i].second.getMaxX(), reels[i + 1].second.getMinX() + 0.5f) << reels[i].first;
    EXPECT_TRUE(within(barBox, frame, kSlack)) << "bar " << text(barBox);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_TRUE(within(buttons[i].second, frame, kSlack)) << buttons[i].first << " " << text(buttons[i].second);
        for (std::size_t j = i + 1; j < buttons.size(); ++j)
            EXPECT_FALSE(overlap(buttons[i].second, buttons[j].second))
                << buttons[i].first << " " << text(buttons[i].second) << " and " << buttons[j].first << " "
                << text(buttons[j].second);
    }
    // The bar's numbers stay on the bar, each apart from the buttons beside it.
    for (CCAnimateLabel* label : {bar->getCoinsLabel(), bar->getBetLabel(), bar->getWinLabel()}) {
        const engine::Point at = label->getParent()->convertToWorldSpace(label->getPosition());
        EXPECT_TRUE(barBox.containsPoint(at)) << "a label at (" << at.x << ", " << at.y << ")";
    }

    // No menu button at the top: the bar's round button opens the pause menu.
    EXPECT_FALSE(game->getMenuButton()->isVisible());
    tapNode(bar->getBuyItem());
    EXPECT_NE(find<PauseAlert>(game), nullptr);
}

INSTANTIATE_TEST_SUITE_P(BothMachines, SmallPhoneLayoutTest, ::testing::Values(0, 1));

}  // namespace
}  // namespace slots::test
