#pragma once
// A chest of the chest game: a button that opens on coins, a doubler or a skull. Opening plays
// the chest's animation and pops its value out; the end of the opening is a timer (2.1 s, or
// 0.8 s for a skull), so an animation that cannot be loaded never holds the game up.

#include "engine/scene/MenuItem.h"
#include "model/rules/BonusB.h"
#include "scenes/bonus/ChestDelegate.h"

class Chest : public engine::MenuItemSprite {
public:
    static constexpr int kValueTag = 4661;       // the value popping out of an opened chest
    static constexpr int kOpeningTag = 274725;   // the opening animation
    static constexpr float kOpenSeconds = 2.1f;  // a coin or doubler chest, tap to finishAnimation
    static constexpr float kSkullSeconds = 0.8f;

    static Chest* createWithChestType(ChestType type, int rewardCount);

    void onEnter() override;
    void onExit() override;
    // -1 until set.
    [[nodiscard]] virtual int getType() const { return type_; }
    // Coins at the bet.
    [[nodiscard]] virtual int getRewardCount() const { return rewardCount_; }
    [[nodiscard]] virtual ChestDelegate* getChestDelegate() const { return delegate_; }
    virtual void setChestDelegate(ChestDelegate* delegate) { delegate_ = delegate; }

    // Sets what the chest holds, nothing else.
    void resetChest(ChestType type, int rewardCount);
    void showChest();
    // Takes the opened look off and makes the chest tappable again.
    void closeChest();
    // The opening: after a tap, or `quick` for the end-of-turn reveal of the others.
    void addIcon(bool quick);
    void finishAnimation();
    // The tap.
    void onOpen(engine::Ref* sender);

private:
    Chest() = default;
    // The value's pop out of the chest, and on a tap its flight to the total.
    void popValue(engine::Node* value, engine::Node* flyer, bool quick);

    int type_ = -1;
    int rewardCount_ = 0;
    ChestDelegate* delegate_ = nullptr;  // not retained: the chest game, which owns the chest
};
