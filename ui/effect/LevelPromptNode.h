#pragma once
// The level bar of the lobby and the slot scene: the level number, an experience bar that fills
// from the left, the percentage and the star the flying stars head for. Animated updates fill
// the bar at 100 % per second, one whole fill per level gained.

#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "ui/effect/LevelProgress.h"
#include "ui/label/CCAnimateLabel.h"

class LevelPromptNode : public engine::Sprite {
public:
    // The atlas the bar's pictures come from (frames "LevelPrompt/...").
    static constexpr const char* kAtlas = "Common/LevelPrompt";

    // Where every level bar reads the player's level; until one is installed the bar shows
    // level 1 with no experience. An empty reader restores that.
    static void setLevelProgressReader(LevelProgressReader reader);
    [[nodiscard]] static LevelProgress readLevelProgress();

    // Null when the bar's picture is not in the sprite-frame cache.
    static LevelPromptNode* create();
    bool init() override;

    // Shows the player's level and experience; animated, the bar runs up to it.
    void updateLevel(bool animated);
    // The star's position in world space.
    [[nodiscard]] engine::Point getStarWorldPosition() const;

    [[nodiscard]] CCAnimateLabel* getLevelLabel() const { return levelLabel_; }
    [[nodiscard]] CCAnimateLabel* getPercentLabel() const { return percentLabel_; }
    [[nodiscard]] engine::ProgressTimer* getProgressBar() const { return progressBar_; }
    [[nodiscard]] engine::Sprite* getStar() const { return star_; }
    [[nodiscard]] float getTargetRatio() const { return targetRatio_; }
    [[nodiscard]] int getLevel() const { return level_; }
    [[nodiscard]] bool isFilling() const;

    // The bar's step while filling; dt in seconds.
    void progressStep(float dt);

private:
    LevelPromptNode() = default;
    void showRatio(float ratio);

    CCAnimateLabel* levelLabel_ = nullptr;     // child
    engine::ProgressTimer* progressBar_ = nullptr;  // child
    engine::Sprite* levelCaption_ = nullptr;   // child: the "Lv" picture
    CCAnimateLabel* percentLabel_ = nullptr;   // child
    engine::Sprite* star_ = nullptr;           // child
    float targetRatio_ = 0;                    // experience in the level / experience it needs
    int level_ = 0;
};
