#pragma once
// A layer of menu items. On touch began it selects the item under the finger (and claims the
// touch only then); it follows the finger on moved (selecting whichever item is under it), and
// activates the selected item on ended; cancelled unselects. It refuses touches while disabled,
// while tracking another touch, or when it or any ancestor is invisible. Standard menus sit at
// priority -128 and swallow what they claim.

#include <initializer_list>

#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"

namespace engine {

class Array;
class MenuItem;

enum class MenuState { Waiting, TrackingTouch };

class Menu : public Layer {
public:
    static Menu* create();
    // Null entries are skipped, so a trailing nullptr is harmless.
    static Menu* create(std::initializer_list<MenuItem*> items);
    template <class... Rest>
    static Menu* create(MenuItem* first, Rest... rest) {
        return create({first, static_cast<MenuItem*>(rest)...});
    }
    static Menu* createWithItem(MenuItem* item) { return create({item}); }
    static Menu* createWithArray(const Array* items);

    bool init() override;
    virtual bool initWithItems(std::initializer_list<MenuItem*> items);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    [[nodiscard]] bool isEnabled() const { return enabled_; }
    // The touch priority, changeable at any time (alerts move their menus above themselves).
    void setHandlerPriority(int priority) { setTouchPriority(priority); }
    [[nodiscard]] MenuState getState() const { return state_; }
    [[nodiscard]] MenuItem* getSelectedItem() const { return selectedItem_.get(); }

    // Stacks the items top to bottom, centred, `padding` points apart.
    void alignItemsVertically() { alignItemsVerticallyWithPadding(5); }
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(5); }
    void alignItemsHorizontallyWithPadding(float padding);

    bool ccTouchBegan(Touch* touch, Event* event) override;
    void ccTouchMoved(Touch* touch, Event* event) override;
    void ccTouchEnded(Touch* touch, Event* event) override;
    void ccTouchCancelled(Touch* touch, Event* event) override;
    void onExit() override;

    // Whether this node and every ancestor are visible.
    [[nodiscard]] static bool isVisibleOnStage(const Node* node);

protected:
    Menu() = default;
    // The enabled, visible item under the touch (the topmost one when items overlap).
    [[nodiscard]] MenuItem* itemForTouch(const Touch* touch) const;
    void setSelected(MenuItem* item);

    bool enabled_ = true;
    MenuState state_ = MenuState::Waiting;
    RefPtr<MenuItem> selectedItem_;  // kept alive even if removed while pressed
};

}  // namespace engine
