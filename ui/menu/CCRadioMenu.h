#pragma once
// A tab menu that keeps one item selected: tapping another item makes it the current one and
// fires it; tapping the current item does nothing.

#include "engine/scene/Menu.h"
#include "ui/menu/MenuSupport.h"

class CCRadioMenu : public engine::Menu, public MenuCreation<CCRadioMenu> {
public:
    using MenuCreation<CCRadioMenu>::create;
    using MenuCreation<CCRadioMenu>::createWithItem;
    using MenuCreation<CCRadioMenu>::createWithArray;

    // Shows `item` selected (without firing it) and the previous one unselected.
    void setCurrentMenuItem(engine::MenuItem* item);
    [[nodiscard]] engine::MenuItem* getCurrentMenuItem() const { return currentItem_.get(); }

    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    void onExit() override;

private:
    friend class MenuCreation<CCRadioMenu>;
    CCRadioMenu() = default;
    engine::RefPtr<engine::MenuItem> currentItem_;  // shown selected
    engine::RefPtr<engine::MenuItem> trackedItem_;  // under the finger
};
