#pragma once
// A sprite button that zooms to 0.9 while pressed and can wobble (a slow squash loop) and
// remind (a quick jelly shake every 2 s) to draw the eye.

#include <string>

#include "engine/scene/MenuItem.h"

class CCMenuItemSpriteExt : public engine::MenuItemSprite {
public:
    // Action tags: bounce loop, remind loop, press zoom.
    static constexpr int kBounceActionTag = 6789;
    static constexpr int kRemindActionTag = 6790;
    static constexpr int kZoomActionTag = 6791;

    static CCMenuItemSpriteExt* create(engine::Node* normal, engine::Node* selected, engine::Node* disabled = nullptr);
    static CCMenuItemSpriteExt* create(engine::Node* normal, engine::Node* selected, engine::Node* disabled,
                                       engine::Ref* target, engine::SEL_MenuHandler selector);
    static CCMenuItemSpriteExt* create(engine::Node* normal, engine::Node* selected, engine::Ref* target,
                                       engine::SEL_MenuHandler selector);
    // Faces from sprite frame names (empty names give no face).
    static CCMenuItemSpriteExt* createWithFrameNames(const std::string& normal, const std::string& selected,
                                                     const std::string& disabled = {}, engine::Ref* target = nullptr,
                                                     engine::SEL_MenuHandler selector = nullptr);

    [[nodiscard]] virtual float getSelectedScaleOffset() const { return selectedScaleOffset_; }
    virtual void setSelectedScaleOffset(float offset) { selectedScaleOffset_ = offset; }
    // Seconds before each bounce; negative: a random 0.4 to 0.8 s.
    [[nodiscard]] virtual float getBonuceActionDelay() const { return bounceActionDelay_; }
    virtual void setBonuceActionDelay(float seconds) { bounceActionDelay_ = seconds; }
    [[nodiscard]] virtual bool getZoomActionEnable() const { return zoomActionEnabled_; }
    virtual void setZoomActionEnable(bool enabled) { zoomActionEnabled_ = enabled; }
    [[nodiscard]] virtual bool getRepeatBonuceAction() const { return repeatBounceAction_; }
    virtual void setRepeatBonuceAction(bool repeat) { repeatBounceAction_ = repeat; }
    [[nodiscard]] virtual bool getRepeatRemindAction() const { return repeatRemindAction_; }
    virtual void setRepeatRemindAction(bool repeat) { repeatRemindAction_ = repeat; }

    // Start the loops (each only when asked for and not pressed).
    void runBounceAction();
    void runRemindAction();

    void selected() override;
    void unselected() override;

private:
    CCMenuItemSpriteExt() = default;

    float selectedScaleOffset_ = -0.1f;  // pressed scale = 1 + offset
    bool repeatBounceAction_ = false;
    bool repeatRemindAction_ = false;
    float bounceActionDelay_ = -1;       // seconds; negative: random
    bool zoomActionEnabled_ = true;
};
