/*
 * Implements the buttons that a Menu drives through selected(), unselected() and activate();
 * activation ends in the base class, which calls a target's selector or a stored function with the
 * item as sender. The sprite, label and toggle kinds override those hooks to change their look,
 * and share the base class's selected and enabled flags. Faces, labels and the shown sub-item are
 * children of the item, and its content size follows them, because rect() derives the touch area
 * from it.
 */
#include "engine/scene/MenuItem.h"

#include "engine/action/ActionInterval.h"
#include "engine/core/Array.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace engine {

namespace {
constexpr int kNormalTag = 1;
constexpr int kSelectedTag = 2;
constexpr int kDisabledTag = 3;
constexpr int kCurrentItemTag = 0xc0c05001;
}  // namespace

// --- MenuItem ------------------------------------------------------------------------------------

MenuItem* MenuItem::create(Ref* target, SEL_MenuHandler selector) {
    auto* item = new MenuItem();
    item->initWithTarget(target, selector);
    return autoreleased(item);
}

MenuItem::~MenuItem() = default;

bool MenuItem::initWithTarget(Ref* target, SEL_MenuHandler selector) {
    setAnchorPoint({0.5f, 0.5f});
    target_ = target;
    selector_ = selector;
    return true;
}

void MenuItem::setTarget(Ref* target, SEL_MenuHandler selector) {
    target_ = target;
    selector_ = selector;
}

// Position minus the anchor's share of the size: at (200, 100), 100 by 40 with anchor 0.5, the
// area starts at (150, 80). Scale and rotation do not enter, so a label's press zoom leaves its
// touch area unchanged.
Rect MenuItem::rect() const {
    const Size& s = getContentSize();
    const Point& a = getAnchorPoint();
    return {getPositionX() - s.width * a.x, getPositionY() - s.height * a.y, s.width, s.height};
}

void MenuItem::activate() {
    if (!enabled_) return;
    RefPtr<Ref> keep(this);  // the callback may tear the menu down
    // The selector wins when both it and a function are set. The target is a raw pointer, so it
    // must outlive the item or be cleared with setTarget.
    if (target_ && selector_) (target_->*selector_)(this);
    else if (callback_) callback_(this);
}

// --- MenuItemSprite ------------------------------------------------------------------------------

template <class Item>
Item* MenuItemSprite::withImages(Node* normal, Node* selected, Node* disabled, Ref* target,
                                 SEL_MenuHandler selector) {
    // MenuItemImage befriends this class so that its private constructor can be called here.
    // Without a normal face initWithImages fails and the item is deleted.
    auto* item = new Item();
    if (!item->initWithImages(normal, selected, disabled, target, selector)) {
        delete item;
        return nullptr;
    }
    return autoreleased(item);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Ref* target,
                                       SEL_MenuHandler selector) {
    return withImages<MenuItemSprite>(normal, selected, disabled, target, selector);
}

bool MenuItemSprite::initWithImages(Node* normal, Node* selected, Node* disabled, Ref* target,
                                    SEL_MenuHandler selector) {
    if (!normal) return false;
    initWithTarget(target, selector);
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

// slot refers to one of the three face members, plain pointers to nodes the child list owns.
// Passing the face already in place returns early, since removing it could destroy the very node
// to be added.
void MenuItemSprite::replaceImage(Node*& slot, Node* image, int tag) {
    if (image == slot) return;
    if (slot) removeChild(slot, true);
    slot = image;
    if (image) {
        addChild(image, 0, tag);
        image->setAnchorPoint({0, 0});
        image->setPosition(0, 0);
    }
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normalImage_, image, kNormalTag);
    // Only the normal face sets the size; the others are not measured. Clearing the normal face
    // keeps the previous size.
    if (normalImage_) setContentSize(normalImage_->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(selectedImage_, image, kSelectedTag); }
void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(disabledImage_, image, kDisabledTag); }

// Disabled takes precedence over selected: a pressed item that is disabled shows the disabled
// face, or the normal one if there is none, and not the selected face.
void MenuItemSprite::updateImagesVisibility() {
    Node* shown = normalImage_;
    if (!isEnabled()) {
        if (disabledImage_) shown = disabledImage_;
    } else if (isSelected() && selectedImage_) {
        shown = selectedImage_;
    }
    for (Node* face : {normalImage_, selectedImage_, disabledImage_})
        if (face) face->setVisible(face == shown);
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

// --- MenuItemImage -------------------------------------------------------------------------------

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, Ref* target, SEL_MenuHandler selector) {
    auto face = [](const std::string& file) -> Node* { return file.empty() ? nullptr : Sprite::create(file); };
    return withImages<MenuItemImage>(face(normalFile), face(selectedFile), face(disabledFile), target, selector);
}

MenuItemImage* MenuItemImage::createWithFrameNames(const std::string& normalName, const std::string& selectedName,
                                                   const std::string& disabledName, Ref* target,
                                                   SEL_MenuHandler selector) {
    auto face = [](const std::string& name) -> Node* {
        return name.empty() ? nullptr : Sprite::createWithSpriteFrameName(name);
    };
    return withImages<MenuItemImage>(face(normalName), face(selectedName), face(disabledName), target, selector);
}

// --- MenuItemLabel -------------------------------------------------------------------------------

MenuItemLabel* MenuItemLabel::create(Node* label, Ref* target, SEL_MenuHandler selector) {
    if (!label) return nullptr;
    auto* item = new MenuItemLabel();
    item->initWithTarget(target, selector);
    item->setCascadeColorEnabled(true);
    item->setCascadeOpacityEnabled(true);
    item->setLabel(label);
    return autoreleased(item);
}

void MenuItemLabel::setLabel(Node* label) {
    if (label_ == label) return;
    if (label_) removeChild(label_, true);
    label_ = label;
    if (!label) return;
    label->setAnchorPoint({0, 0});
    label->setPosition(0, 0);
    addChild(label);
    setContentSize(label->getContentSize());
}

// With a null label, or one without LabelProtocol, the cast gives null and nothing happens.
// Otherwise the size is read again, since new text can change the touch area.
void MenuItemLabel::setString(const std::string& text) {
    if (auto* l = dynamic_cast<LabelProtocol*>(label_)) {
        l->setString(text);
        setContentSize(label_->getContentSize());
    }
}

void MenuItemLabel::activate() {
    if (!isEnabled()) return;
    // Stopped first, as a running zoom would go on overwriting the restored scale.
    stopActionByTag(kZoomActionTag);
    setScale(originalScale_);
    MenuItem::activate();
}

void MenuItemLabel::selected() {
    if (!isEnabled()) return;
    MenuItem::selected();
    // A zoom still running means the current scale is in between, so the remembered resting scale
    // is kept. Pressed again at 1.1 on the way back to 1, the label grows to 1.2; resting on 1.1
    // would give 1.32.
    if (Action* zoom = getActionByTag(kZoomActionTag)) stopAction(zoom);
    else originalScale_ = getScale();
    Action* grow = ScaleTo::create(0.1f, originalScale_ * 1.2f);
    grow->setTag(kZoomActionTag);
    runAction(grow);
}

void MenuItemLabel::unselected() {
    if (!isEnabled()) return;
    MenuItem::unselected();
    stopActionByTag(kZoomActionTag);
    Action* shrink = ScaleTo::create(0.1f, originalScale_);
    shrink->setTag(kZoomActionTag);
    runAction(shrink);
}

void MenuItemLabel::setEnabled(bool enabled) {
    // The colour is swapped only on a real change; disabling twice would otherwise save the
    // disabled colour as the backup. The test must precede the base call, which overwrites the
    // flag.
    if (isEnabled() != enabled) {
        if (RGBAProtocol* c = label_ ? label_->rgba() : nullptr) {
            if (!enabled) {
                colorBackup_ = c->getColor();
                c->setColor(disabledColor_);
            } else {
                c->setColor(colorBackup_);
            }
        }
    }
    MenuItem::setEnabled(enabled);
}

// --- MenuItemToggle ------------------------------------------------------------------------------

MenuItemToggle* MenuItemToggle::create(Ref* target, SEL_MenuHandler selector, std::initializer_list<MenuItem*> items) {
    auto* toggle = new MenuItemToggle();
    toggle->initWithTarget(target, selector);
    toggle->setCascadeColorEnabled(true);
    toggle->setCascadeOpacityEnabled(true);
    for (MenuItem* item : items) toggle->addSubItem(item);
    toggle->setSelectedIndex(0);
    return autoreleased(toggle);
}

MenuItemToggle* MenuItemToggle::createWithTarget(Ref* target, SEL_MenuHandler selector, const Array* items) {
    MenuItemToggle* toggle = create(target, selector, {});
    for (MenuItem* item : typedItems<MenuItem>(items)) toggle->addSubItem(item);
    toggle->setSelectedIndex(0);
    return toggle;
}

MenuItemToggle* MenuItemToggle::create(MenuItem* item) { return create(nullptr, nullptr, {item}); }

// Drops the references taken by addSubItem. The shown sub-item has a second one from the child
// list, which Node's destructor gives up afterwards.
MenuItemToggle::~MenuItemToggle() {
    for (MenuItem* item : subItems_) item->release();
}

// Only stores and retains the item; nothing appears until setSelectedIndex() is called.
void MenuItemToggle::addSubItem(MenuItem* item) {
    if (!item) return;
    item->retain();
    subItems_.push_back(item);
}

MenuItem* MenuItemToggle::selectedItem() const {
    return selectedIndex_ < subItems_.size() ? subItems_[selectedIndex_] : nullptr;
}

void MenuItemToggle::setSelectedIndex(unsigned index) {
    if (index >= subItems_.size()) return;
    if (shown_ && index == selectedIndex_ && subItems_[index]->getParent() == this) return;
    // Removed without cleanup, so its actions and scheduled calls are paused, not lost, and resume
    // when it is shown again. The reference in subItems_ keeps it alive meanwhile.
    if (MenuItem* current = selectedItem(); current && current->getParent() == this) removeChild(current, false);
    selectedIndex_ = index;
    MenuItem* item = subItems_[index];
    addChild(item, 0, kCurrentItemTag);
    const Size s = item->getContentSize();
    setContentSize(s);
    // MenuItem centres its anchor, so half the size makes the sub-item fill the toggle: 100 by 40
    // goes at (50, 20).
    item->setPosition(s.width / 2, s.height / 2);
    shown_ = true;
}

// Advances first, so the callback reads the new index. With three sub-items, index 2 gives (2 + 1)
// % 3 = 0. The empty check also prevents a modulo by zero.
void MenuItemToggle::activate() {
    if (!isEnabled() || subItems_.empty()) return;
    setSelectedIndex(unsigned((selectedIndex_ + 1) % subItems_.size()));
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* item = selectedItem()) item->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* item = selectedItem()) item->unselected();
}

// Hidden sub-items are updated too, so whichever is shown next already matches.
void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    for (MenuItem* item : subItems_) item->setEnabled(enabled);
}

}  // namespace engine
