/*
 * Runs a tappable text field whose state is mirrored into one child label. A touch that starts and
 * ends inside begins editing, which tells the delegate and then calls the shared keyboard handler.
 * The host answers with setTextFromKeyboard, where the text is filtered by input mode, cut to the
 * length limit and reported, and finishes with endEditing. Changes to text, style or editing state
 * go through refreshLabel, which picks what the label shows.
 */
#include "engine/scene/EditBox.h"

#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/codec/Utf8.h"

namespace engine {

namespace {
// One handler serves all boxes. It starts empty, so beginEditing tests it before the call.
EditBox::KeyboardHandler& keyboardHandler() {
    static EditBox::KeyboardHandler handler;
    return handler;
}
}  // namespace

void EditBox::setKeyboardHandler(KeyboardHandler handler) { keyboardHandler() = std::move(handler); }

EditBox* EditBox::create(const Size& size, Scale9Sprite* background) {
    auto* box = new EditBox();
    // Layer::init sets the window's size and ignores the anchor point, so it must run before the
    // lines below that replace both.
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
    box->label_ = LabelTTF::create("", box->fontName_, box->fontSize_, {}, TextHAlignment::Left, TextVAlignment::Center);
    box->label_->setAnchorPoint({0, 0.5f});
    box->label_->setPosition(box->fontSize_ / 2, size.height / 2);
    box->addChild(box->label_, 1);
    box->setTouchEnabled(true);
    box->refreshLabel();
    return autoreleased(box);
}

void EditBox::setText(const std::string& text) {
    // The limit counts bytes. With a limit of 4, "ab€" has 5 bytes; bytes 4 and 3 are continuation
    // bytes, so the cut moves back to 2 and "ab" remains. Reading text[cut] stays in range because
    // the text is longer than the limit.
    if (maxLength_ > 0 && text.size() > maxLength_) {
        // Cut at a character boundary, never inside a multi-byte character.
        std::size_t cut = maxLength_;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        text_ = text.substr(0, cut);
    } else {
        text_ = text;
    }
    refreshLabel();
}

void EditBox::setPlaceHolder(const std::string& text) {
    placeholder_ = text;
    refreshLabel();
}

void EditBox::setFont(const std::string& name, float size) {
    fontName_ = name;
    fontSize_ = size;
    if (label_) {
        label_->setFontName(name);
        label_->setFontSize(size);
    }
    refreshLabel();
}

void EditBox::setFontColor(const Color3B& color) {
    fontColor_ = color;
    refreshLabel();
}

void EditBox::setPlaceholderFontColor(const Color3B& color) {
    placeholderColor_ = color;
    refreshLabel();
}

void EditBox::setInputFlag(EditBoxInputFlag flag) {
    inputFlag_ = flag;
    refreshLabel();
}

// The placeholder shows only while the text is empty and no editing is going on; an empty box
// being edited shows just the caret. The caret is added to the label's string, never to text_.
void EditBox::refreshLabel() {
    if (!label_) return;
    std::string shown;
    if (text_.empty() && !editing_) {
        shown = placeholder_;
        label_->setColor(placeholderColor_);
    } else {
        if (inputFlag_ == EditBoxInputFlag::Password) {
            // Counts decoded characters, not bytes, so a multi-byte character gives one bullet.
            for (std::size_t i = 0, n = decodeUtf8(text_).size(); i < n; ++i) shown += "\u2022";
        } else {
            shown = text_;
        }
        if (editing_) shown += "|";
        label_->setColor(fontColor_);
    }
    label_->setString(shown);
}

std::string EditBox::filterForMode(EditBoxInputMode mode, const std::string& text) {
    // The predicate also sees the output so far, which is how a minus is limited to the first kept
    // place and a point to one. In Decimal mode "a-1.2.3" becomes "-1.23".
    auto keep = [&](auto allowed) {
        std::string out;
        for (char c : text)
            if (allowed(c, out)) out += c;
        return out;
    };
    switch (mode) {
        case EditBoxInputMode::Numeric:
            return keep([](char c, const std::string& out) { return (c >= '0' && c <= '9') || (c == '-' && out.empty()); });
        case EditBoxInputMode::Decimal:
            return keep([](char c, const std::string& out) {
                return (c >= '0' && c <= '9') || (c == '-' && out.empty()) ||
                       (c == '.' && out.find('.') == std::string::npos);
            });
        case EditBoxInputMode::PhoneNumber:
            return keep([](char c, const std::string&) {
                return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == ' ' || c == '(' || c == ')';
            });
        case EditBoxInputMode::SingleLine:
            return keep([](char c, const std::string&) { return c != '\n' && c != '\r'; });
        default: return text;
    }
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
    refreshLabel();
    // Holds a reference, so the box outlives a callback that releases it. The editing flag is
    // already set, so a nested beginEditing returns at once.
    RefPtr<EditBox> keep(this);
    if (delegate_) delegate_->editBoxEditingDidBegin(this);
    if (keyboardHandler()) keyboardHandler()(this);
}

void EditBox::setTextFromKeyboard(const std::string& text) {
    setText(filterForMode(inputMode_, text));
    // The delegate gets the text as stored, after filtering and cutting. A direct setText does not
    // notify it.
    if (delegate_) delegate_->editBoxTextChanged(this, text_);
}

void EditBox::endEditing(bool returnPressed) {
    if (!editing_) return;
    editing_ = false;
    refreshLabel();
    RefPtr<EditBox> keep(this);
    if (delegate_) delegate_->editBoxEditingDidEnd(this);
    // delegate_ is read again here, so a delegate that detaches itself in editBoxEditingDidEnd
    // gets no return call.
    if (returnPressed && delegate_) delegate_->editBoxReturn(this);
}

}  // namespace engine
