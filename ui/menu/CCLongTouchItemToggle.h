#pragma once
// The press-and-hold toggle of the spin button: a toggle item whose faces (spin, stop, free
// spin ...) are sub-items, with the list of faces on which holding the finger down counts as a
// long press. Activation advances to the next face and fires the target; the owner tells a long
// press from a tap by asking its CCLongTouchMenu.

#include <initializer_list>
#include <vector>

#include "engine/scene/MenuItem.h"

class CCLongTouchItemToggle : public engine::MenuItemToggle {
public:
    static CCLongTouchItemToggle* createWithTarget(engine::Ref* target, engine::SEL_MenuHandler selector,
                                                   std::initializer_list<engine::MenuItem*> faces);
    template <class... Rest>
    static CCLongTouchItemToggle* createWithTarget(engine::Ref* target, engine::SEL_MenuHandler selector,
                                                   engine::MenuItem* first, Rest... rest) {
        return createWithTarget(target, selector, {first, static_cast<engine::MenuItem*>(rest)...});
    }
    static CCLongTouchItemToggle* createWithTarget(engine::Ref* target, engine::SEL_MenuHandler selector,
                                                   const engine::Array* faces);
    // One face, no target.
    static CCLongTouchItemToggle* create(engine::MenuItem* face);
    static CCLongTouchItemToggle* create();

    // Appends `count` face indexes given after it: setTouchBeginIndex(2, 0, 2).
    void setTouchBeginIndex(int count, ...);
    void setTouchBeginIndexes(std::initializer_list<int> indexes);
    [[nodiscard]] bool isItemTouchBegin(int index) const;
    [[nodiscard]] const std::vector<int>& getTouchBeginIndexes() const { return touchBeginIndexes_; }

    // Advances to the next face and fires the target; nothing while disabled or without faces.
    // The flag (long press or not) is for the menu's bookkeeping only.
    virtual void activate(bool longTouch);
    void activate() override { activate(false); }

private:
    CCLongTouchItemToggle() = default;
    std::vector<int> touchBeginIndexes_;  // faces on which a long press counts
};
