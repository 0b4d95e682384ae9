#pragma once
// The menu of the press-and-hold spin button. Held for 60 frames on a face that allows it, the
// pressed item fires once as a long press (isLongTouchDone() true in the callback) and lifting
// the finger afterwards fires nothing more; released earlier it fires as a tap.

#include "engine/scene/Menu.h"
#include "ui/menu/MenuSupport.h"

class CCLongTouchMenu : public engine::Menu, public MenuCreation<CCLongTouchMenu> {
public:
    // Frames of holding that make a long press.
    static constexpr int kLongTouchFrames = 60;

    using MenuCreation<CCLongTouchMenu>::create;
    using MenuCreation<CCLongTouchMenu>::createWithItem;
    using MenuCreation<CCLongTouchMenu>::createWithArray;

    [[nodiscard]] bool isLongTouchDone() const { return longTouchDone_; }
    [[nodiscard]] int getFrameCount() const { return frameCount_; }
    [[nodiscard]] bool isCounting() const;

    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    void onExit() override;

private:
    friend class MenuCreation<CCLongTouchMenu>;
    CCLongTouchMenu() = default;
    void startCounter();
    void stopCounter();
    void countFrame(float dt);
    static void activateItem(engine::MenuItem* item, bool longTouch);

    int frameCount_ = 0;
    bool longTouchDone_ = false;
};
