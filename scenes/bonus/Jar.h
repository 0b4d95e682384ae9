#pragma once
// A jar of the jar game: a button that breaks once when tapped (its diamond bursting out) and,
// at the end of the game, fades open to show the diamond it would have held. The steps after a
// tap are driven by timers alone, so a break animation that cannot be loaded never holds the
// game up.

#include "engine/scene/MenuItem.h"
#include "scenes/bonus/JarDelegate.h"

class Jar : public engine::MenuItemSprite {
public:
    static constexpr int kBreakTag = 5426;        // the break animation on the jar
    static constexpr float kBreakSeconds = 0.6f;  // from the tap to jarDidActive

    static Jar* createJar();

    void setPosition(const engine::Point& point) override;
    using engine::Node::setPosition;
    void onEnter() override;
    void onExit() override;
    // The colour it showed (a DiamondType), 0 until opened.
    [[nodiscard]] virtual int getDiamondType() const { return diamondType_; }
    [[nodiscard]] virtual JarDelegate* getJarDelegate() const { return delegate_; }
    virtual void setJarDelegate(JarDelegate* delegate) { delegate_ = delegate; }
    [[nodiscard]] virtual engine::Point getStartPoint() const { return startPoint_; }

    // The end-of-game reveal of a jar nobody opened: nothing for an opened one.
    void showDiamond(int diamondType);
    // The tap.
    void onItem(engine::Ref* sender);

private:
    Jar() = default;
    // The break (a tap) or the fade reveal (the end), as a skeletal animation on the jar.
    void addIcon(bool opened);

    int diamondType_ = 0;
    JarDelegate* delegate_ = nullptr;  // not retained: the jar game, which owns the jar
    engine::Point startPoint_;
    engine::Point lastPosition_;
};
