#pragma once
// A menu for buttons inside scrolling content: it does not swallow touches (the scroll layer
// behind follows the same drag), and a finger that moves more than 5 points from where it came
// down lets go of the button without pressing it.

#include "engine/scene/Menu.h"
#include "ui/menu/MenuSupport.h"

class CCIgnoreMoveMenu : public engine::Menu, public MenuCreation<CCIgnoreMoveMenu> {
public:
    // Points a finger may wander and still press the button.
    static constexpr float kMoveTolerance = 5;

    using MenuCreation<CCIgnoreMoveMenu>::create;
    using MenuCreation<CCIgnoreMoveMenu>::createWithItem;
    using MenuCreation<CCIgnoreMoveMenu>::createWithArray;

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
    // Ended and cancelled as a standard menu: a still-pressed button fires, or lets go.

private:
    friend class MenuCreation<CCIgnoreMoveMenu>;
    CCIgnoreMoveMenu() = default;
    engine::Point touchBegan_;  // world point where the finger came down
};
