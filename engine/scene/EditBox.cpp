#include "engine/scene/EditBox.h"

#include "engine/scene/Scale9Sprite.h"

namespace engine {

namespace {
EditBox::KeyboardHandler& keyboardHandler() {
    static EditBox::KeyboardHandler handler;
    return handler;
}
}  // namespace

void EditBox::setKeyboardHandler(KeyboardHandler handler) { keyboardHandler() = std::move(handler); }

EditBox* EditBox::create(const Size& size, Scale9Sprite* background) {
    auto* box = new EditBox();
    box->Layer::init();
    box->ignoreAnchorPointForPosition(false);
    box->setAnchorPoint({0.5f, 0.5f});
    box->setContentSize(size);
    if (background) {
        box->background_ = background;
        background->setPreferredSize(size);
        background->setAnchorPoint({0, 0});
        background->setPosition(0, 0);
        box->addChild(background, -1);
    }
    box->setTouchEnabled(true);
    return autoreleased(box);
}

void EditBox::setText(const std::string& text) {
    text_ = maxLength_ > 0 && text.size() > maxLength_ ? text.substr(0, maxLength_) : text;
}

bool EditBox::contains(const Touch* touch) const {
    Point p = convertTouchToNodeSpace(touch);
    const Size& s = getContentSize();
    return Rect(0, 0, s.width, s.height).containsPoint(p);
}

bool EditBox::ccTouchBegan(Touch* touch, Event*) { return isVisible() && contains(touch); }

void EditBox::ccTouchEnded(Touch* touch, Event*) {
    if (contains(touch)) beginEditing();
}

void EditBox::beginEditing() {
    if (editing_) return;
    editing_ = true;
    RefPtr<EditBox> keep(this);
    if (delegate_) delegate_->editBoxEditingDidBegin(this);
    if (keyboardHandler()) keyboardHandler()(this);
}

void EditBox::setTextFromKeyboard(const std::string& text) {
    setText(text);
    if (delegate_) delegate_->editBoxTextChanged(this, text_);
}

void EditBox::endEditing(bool returnPressed) {
    if (!editing_) return;
    editing_ = false;
    RefPtr<EditBox> keep(this);
    if (delegate_) delegate_->editBoxEditingDidEnd(this);
    if (returnPressed && delegate_) delegate_->editBoxReturn(this);
}

}  // namespace engine
