/*
 * A caption box that opens a menu of entries above or below itself. The menu lives as long as the
 * list but is its child only while open; onOpen() and onClose() attach and detach it. Each entry
 * carries its index as its tag, and that number ties together its position, its label, its
 * background and the selection. Choosing an entry copies its text to the caption, closes the menu
 * and then calls the owner's target.
 */
#include "ui/menu/CustomDropDownListBox.h"

#include "engine/scene/Label.h"
#include "engine/scene/MenuItem.h"

namespace CustomDropDownListBox {

namespace {
const engine::Color4B kEntryNormal{128, 128, 128, 255};
const engine::Color4B kEntrySelected{200, 200, 200, 255};
const engine::Color3B kChosenColour{0, 0, 255};
const engine::Color3B kOtherColour{128, 128, 128};

// Yields an empty string for null and for nodes that don't implement LabelProtocol.
std::string textOf(const engine::Node* label) {
    auto* text = dynamic_cast<const engine::LabelProtocol*>(label);
    return text ? text->getString() : std::string();
}
}  // namespace

DropDownList* DropDownList::create(engine::Node* label, const engine::Size& size) {
    auto* list = new DropDownList();
    if (!list->initWithLabel(label, size)) {
        delete list;
        return nullptr;
    }
    return engine::autoreleased(list);
}

DropDownList::~DropDownList() {
    // Gives back the reference taken in initWithLabel().
    if (menu_) menu_->release();
}

bool DropDownList::initWithLabel(engine::Node* label, const engine::Size& size) {
    if (!engine::Layer::init()) return false;
    setContentSize(size);
    label_ = label;
    if (label) {
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition(size.width / 2, size.height / 2);
        addChild(label);
    }
    menu_ = engine::Menu::create();
    // While the list is closed the menu has no parent, so this reference is what keeps it alive.
    menu_->retain();
    menu_->setPosition(size.width / 2, size.height / 2);
    menu_->setTouchPriority(kListTouchPriority);
    setTouchEnabled(true);
    setTouchPriority(kListTouchPriority);
    return true;
}

void DropDownList::addLabel(engine::Node* label) {
    if (!label) return;
    const engine::Size size = getContentSize();
    auto* normal = engine::LayerColor::create(kEntryNormal, size.width, size.height);
    auto* selected = engine::LayerColor::create(kEntrySelected, size.width, size.height);
    auto* entry = engine::MenuItemSprite::create(normal, selected, nullptr, nullptr, nullptr);
    entry->setCallback([this](engine::Ref* sender) { onSelected(sender); });
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(size.width / 2, size.height / 2);
    entry->addChild(label);
    // The tag is the label's index, read before the push: the first entry gets 0.
    entry->setTag(int(entryLabels_.size()));
    entryLabels_.push_back(label);
    entryBackgrounds_.push_back(normal);
    menu_->addChild(entry);
    layoutEntries();
}

void DropDownList::layoutEntries() {
    const float height = getContentSize().height;
    for (engine::Node* child : menu_->getChildren()) {
        // For a height of 40, tags 0, 1 and 2 stand at -40, -80 and -120 when dropping down, and
        // at 40, 80 and 120 otherwise. The offsets count from the menu's position at the centre of
        // the box, so the caption's own place stays free.
        const float n = float(child->getTag() + 1);  // 1-based position
        child->setPosition(0, dropDown_ ? -n * height : n * height);
    }
}

void DropDownList::setDropDown(bool dropDown) {
    dropDown_ = dropDown;
    layoutEntries();
}

void DropDownList::setTarget(engine::Ref* target, engine::SEL_MenuHandler selector) {
    target_ = target;
    selector_ = selector;
}

std::string DropDownList::getString() const { return textOf(label_); }

void DropDownList::colourEntries() {
    for (std::size_t i = 0; i < entryBackgrounds_.size(); ++i) {
        const bool chosen = int(i) == selectedIndex_;
        entryBackgrounds_[i]->setColor(chosen ? kChosenColour : kOtherColour);
        entryBackgrounds_[i]->setOpacity(chosen ? 255 : 128);
    }
}

void DropDownList::setSelectedIndex(int index) {
    // An index outside the entries is ignored and keeps the earlier selection and caption. A valid
    // one updates both without calling the target.
    if (index < 0 || std::size_t(index) >= entryLabels_.size()) return;
    selectedIndex_ = index;
    colourEntries();
    if (auto* caption = dynamic_cast<engine::LabelProtocol*>(label_)) caption->setString(textOf(entryLabels_[index]));
}

void DropDownList::onOpen() {
    if (open_) return;
    open_ = true;
    // Refreshes the colours, since entries added after the last selection haven't been coloured
    // yet.
    colourEntries();
    addChild(menu_);
}

void DropDownList::onClose() {
    if (!open_) return;
    open_ = false;
    // Detaching without cleanup leaves the menu's actions and schedules in place, ready for the
    // next opening.
    menu_->removeFromParentAndCleanup(false);
}

void DropDownList::onSelected(engine::Ref* sender) {
    auto* entry = dynamic_cast<engine::Node*>(sender);
    if (!entry) return;
    // The owner's callback may remove this list, so a reference holds it until the method is done.
    engine::RefPtr<DropDownList> keep(this);
    setSelectedIndex(entry->getTag());
    // The choice is made: the entries close before the owner hears of it.
    onClose();
    if (target_ && selector_) (target_->*selector_)(this);
}

bool DropDownList::ccTouchBegan(engine::Touch* touch, engine::Event*) {
    // A touch that reaches an open list only closes it; returning false leaves the touch
    // unclaimed.
    if (open_) {
        onClose();
        return false;
    }
    engine::Rect caption(0, 0, getContentSize().width, getContentSize().height);
    engine::Point p = convertTouchToNodeSpace(touch);
    if (label_) {
        // With a caption label, just the label's own area opens the list, tested in the label's
        // space. In a box 200 wide with a label 80 wide, a touch beside the text does nothing.
        caption = engine::Rect(0, 0, label_->getContentSize().width, label_->getContentSize().height);
        p = label_->convertTouchToNodeSpace(touch);
    }
    if (!caption.containsPoint(p)) return false;
    onOpen();
    return true;
}

void DropDownList::onExit() {
    // Closing here means a list that returns to the stage starts closed.
    onClose();
    engine::Layer::onExit();
}

}  // namespace CustomDropDownListBox
