#pragma once
// The paid wheel's bottom bar: a tip, and a free-spin button that counts down to the next free
// spin (midnight on the trusted clock) while today's is used up. The count runs only while the
// server time is known; it is read afresh whenever the server-time status changes.

#include <functional>
#include <string>

#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/NodeRGBA.h"
#include "ui/label/VnLabelSpriteFrame.h"

class PayTableBottom : public engine::NodeRGBA {
public:
    static PayTableBottom* create();
    ~PayTableBottom() override;

    void onEnter() override;
    void onExit() override;
    bool init() override;

    // What the button does.
    void setItemSpinTarget(engine::Ref* target, engine::SEL_MenuHandler selector);
    void setFreeBtnEnable(bool enabled);
    // Slides up into view in 0.3 s.
    void showSelf();

    // "HH:MM:SS" of a number of seconds left.
    [[nodiscard]] static std::string formatCountdown(int seconds);

    [[nodiscard]] engine::MenuItemSprite* getFreeSpinButton() const { return button_; }
    [[nodiscard]] vantorel::VnLabelSpriteFrame* getCountdownLabel() const { return countdown_; }
    [[nodiscard]] bool isCountingDown() const;
    [[nodiscard]] engine::Menu* getMenu() const { return menu_; }

private:
    PayTableBottom() = default;
    // Reads the server-time status and starts, stops or ends the count.
    void checkServerTime();
    void tick(float dt);

    engine::MenuItemSprite* button_ = nullptr;          // in menu_
    vantorel::VnLabelSpriteFrame* countdown_ = nullptr;  // on the button's disabled face
    engine::Menu* menu_ = nullptr;                      // child
    int secondsLeft_ = 0;
};
