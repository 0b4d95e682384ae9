#pragma once
// What the lobby asks of every entry of the level map (machines and level circles) while it
// reveals the levels the player has reached.

class ShowArrowInterface {
public:
    virtual ~ShowArrowInterface() = default;
    // Drops the you-are-here arrow on the entry after `delay` seconds.
    virtual void showArrow(float delay) {}
    // Lights the entry after `delay` seconds.
    virtual void activeNode(float delay) {}
    // Shows the entry in its final look at once.
    virtual void showNode(float delay) {}
};
