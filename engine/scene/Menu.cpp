/*
 * Tracks one touch over a set of menu items and activates the item it is released on. A touch that
 * begins on a usable item moves the state from Waiting to TrackingTouch; moves then shift the
 * selection, and the end or a cancel returns to Waiting. setSelected pairs the items' selected()
 * and unselected() calls. State and selection are reset before an item is activated, because its
 * callback may change or remove the menu. The align methods lay the children out around the menu's
 * own position.
 */
#include "engine/scene/Menu.h"

#include <algorithm>

#include "engine/core/Array.h"
#include "engine/run/Director.h"
#include "engine/scene/MenuItem.h"

namespace engine {

Menu* Menu::create() { return create({}); }

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    auto* m = new Menu();
    if (!m->initWithItems(items)) {
        delete m;
        return nullptr;
    }
    return autoreleased(m);
}

Menu* Menu::createWithArray(const Array* items) {
    Menu* m = create({});
    for (MenuItem* item : typedItems<MenuItem>(items)) m->addChild(item);
    return m;
}

bool Menu::init() { return initWithItems({}); }

bool Menu::initWithItems(std::initializer_list<MenuItem*> items) {
    Layer::init();
    setTouchPriority(kMenuHandlerPriority);
    setTouchEnabled(true);
    // A menu stands at the window centre; its items are placed relative to that.
    Size s = Director::getInstance()->getWinSize();
    setPosition(s.width / 2, s.height / 2);
    int z = 0;
    // Null entries are skipped and use up no z value; later items get a higher z.
    for (MenuItem* item : items)
        if (item) addChild(item, z++);
    return true;
}

// Walks up through the parents, because a hidden ancestor hides the menu while its own flag still
// says visible.
bool Menu::isVisibleOnStage(const Node* node) {
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

MenuItem* Menu::itemForTouch(const Touch* touch) const {
    const auto& children = getChildren();
    // Goes backwards through the children, so where items overlap the later one wins.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        Point local = item->convertToNodeSpace(touch->getLocation());
        const Size& s = item->getContentSize();
        if (Rect(0, 0, s.width, s.height).containsPoint(local)) return item;
    }
    return nullptr;
}

void Menu::setSelected(MenuItem* item) {
    if (item == selectedItem_) return;
    // Keep the old item alive through unselected(), which may run actions on it.
    RefPtr<MenuItem> old = selectedItem_;
    selectedItem_ = item;
    if (old) old->unselected();
    // unselected() may itself have changed the selection; the check keeps an item that is no
    // longer current from being highlighted.
    if (item && item == selectedItem_.get()) item->selected();
}

bool Menu::ccTouchBegan(Touch* touch, Event*) {
    // While one touch is tracked the state is not Waiting, so a second finger is refused.
    if (state_ != MenuState::Waiting || !enabled_ || !isVisibleOnStage(this)) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    state_ = MenuState::TrackingTouch;
    setSelected(item);
    return true;
}

void Menu::ccTouchMoved(Touch* touch, Event*) {
    if (state_ != MenuState::TrackingTouch) return;
    // Off every item this passes null, which clears the highlight but keeps tracking, so sliding
    // back selects again.
    setSelected(itemForTouch(touch));
}

void Menu::ccTouchEnded(Touch*, Event*) {
    if (state_ != MenuState::TrackingTouch) return;
    state_ = MenuState::Waiting;
    // The local reference keeps the item alive through its callbacks, and the menu is already back
    // in Waiting when they run.
    RefPtr<MenuItem> item = std::move(selectedItem_);
    selectedItem_ = nullptr;
    if (!item) return;
    item->unselected();
    // An item taken out of the menu while pressed does not fire.
    if (item->getParent() == this) item->activate();
}

void Menu::ccTouchCancelled(Touch*, Event*) {
    if (state_ != MenuState::TrackingTouch) return;
    state_ = MenuState::Waiting;
    setSelected(nullptr);
}

void Menu::onExit() {
    // Leaving the stage in mid-press counts as a cancel; otherwise the menu would come back still
    // tracking and refuse new touches.
    if (state_ == MenuState::TrackingTouch) {
        state_ = MenuState::Waiting;
        setSelected(nullptr);
    }
    Layer::onExit();
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    // Starting at -padding cancels the surplus gap after the last child. Heights 40 and 20 with
    // padding 10 total 70, so y starts at 35 and the children land at 15 and -25, filling 35 down
    // to -35. This takes the anchors to be centred, and hidden children use space too.
    float height = -padding;
    for (Node* c : getChildren()) height += c->getContentSize().height * c->getScaleY() + padding;
    float y = height / 2;
    for (Node* c : getChildren()) {
        float h = c->getContentSize().height * c->getScaleY();
        c->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    // Same scheme from left to right: widths 30 and 50 with padding 10 total 90 and land at -30
    // and 20.
    float width = -padding;
    for (Node* c : getChildren()) width += c->getContentSize().width * c->getScaleX() + padding;
    float x = -width / 2;
    for (Node* c : getChildren()) {
        float w = c->getContentSize().width * c->getScaleX();
        c->setPosition(x + w / 2, 0);
        x += w + padding;
    }
}

}  // namespace engine
