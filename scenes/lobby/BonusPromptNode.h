#pragma once
// The lobby's hourly free-coins button. It waits ("checking") until the trusted time is known,
// then counts down to the next bonus and, once it is due, offers "collect" with a burst of
// coins every 5 s; a tap throws thirty coins to the coin bar and collects the bonus once.
//
// Its visibility operations only gate the coin bursts (the lobby clears the flag while the daily
// wheel is up or the lobby is not on stage); the button itself stays drawn.

#include <functional>

#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "scenes/lobby/LobbyRules.h"
#include "ui/label/VnLabelSpriteFrame.h"

class BonusPromptNode : public engine::MenuItemSprite {
public:
    static constexpr float kRecheckSeconds = 2.0f;   // checking -> recomputed
    static constexpr float kBurstSeconds = 5.0f;     // between two coin bursts when ready
    static constexpr int kBurstActionTag = 1234;
    static constexpr int kBurstCoins = 10;
    static constexpr int kFlightCoins = 30;
    static constexpr float kFlightSeconds = 1.0f;
    static constexpr float kFlightStagger = 0.07f;

    // Null when the button's pictures are not loaded.
    static BonusPromptNode* create();
    bool init() override;
    void setVisible(bool visible) override { visible_ = visible; }
    void onEnter() override;
    void onExit() override;
    [[nodiscard]] virtual BonusState getBonusState() const { return state_; }
    [[nodiscard]] bool isVisible() const { return visible_; }
    virtual void markVisible() { visible_ = true; }
    virtual void clearVisible() { visible_ = false; }

    // Where the thirty coins fly in the button's parent's space, and what runs when the first
    // lands (the lobby counts its coin label up).
    void setFlight(const engine::Point& start, const engine::Point& target, std::function<void()> landed);
    // Recomputes the state from the trusted clock and the profile.
    void updateBonusState();
    // The tap: in the ready state the coins fly and the bonus is collected; otherwise nothing.
    void onFreeGoldCallback(engine::Ref* sender);
    // Pays the bonus (once, and only while it is due) and starts counting down again.
    void coinsDidCollected();

    [[nodiscard]] vantorel::VnLabelSpriteFrame* getCountdownLabel() const { return countdown_; }
    [[nodiscard]] engine::Sprite* getCollectText() const { return collect_; }
    [[nodiscard]] engine::Sprite* getCheckText() const { return check_; }

private:
    BonusPromptNode() = default;
    void setState(BonusState state);
    void tick(float dt);
    void burstCoins();
    void flyCoins();

    BonusState state_ = BonusStateChecking;
    bool visible_ = true;
    vantorel::VnLabelSpriteFrame* countdown_ = nullptr;  // child
    engine::Sprite* collect_ = nullptr;                  // child
    engine::Sprite* check_ = nullptr;                    // child
    engine::Sprite* retry_ = nullptr;                    // child
    bool effectRunning_ = false;
    engine::Point flightStart_, flightTarget_;
    std::function<void()> landed_;
};
