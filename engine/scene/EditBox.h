#pragma once
// A text field for the designer tools. A tap inside opens the host's keyboard through the
// installed keyboard handler; the host (or a test) then sets the text and ends the editing.
// The delegate hears when editing begins, the text changes, editing ends and return is pressed.

#include <functional>
#include <string>

#include "engine/scene/Layer.h"

namespace engine {

class EditBox;
class Scale9Sprite;

enum class EditBoxInputMode { Any, EmailAddress, Numeric, PhoneNumber, Url, Decimal, SingleLine };
enum class EditBoxInputFlag { Password, Sensitive, InitialCapsWord, InitialCapsSentence, InitialCapsAllCharacters };
enum class KeyboardReturnType { Default, Done, Send, Search, Go };

class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox* box) {}
    virtual void editBoxEditingDidEnd(EditBox* box) {}
    virtual void editBoxTextChanged(EditBox* box, const std::string& text) {}
    virtual void editBoxReturn(EditBox* box) {}
};

class EditBox : public Layer {
public:
    // Called when a box starts editing; the desktop host shows its text input there.
    using KeyboardHandler = std::function<void(EditBox* box)>;
    static void setKeyboardHandler(KeyboardHandler handler);

    static EditBox* create(const Size& size, Scale9Sprite* background);

    void setText(const std::string& text);
    [[nodiscard]] const std::string& getText() const { return text_; }
    void setPlaceHolder(const std::string& text) { placeholder_ = text; }
    [[nodiscard]] const std::string& getPlaceHolder() const { return placeholder_; }
    void setFont(const std::string& name, float size) {
        fontName_ = name;
        fontSize_ = size;
    }
    [[nodiscard]] float getFontSize() const { return fontSize_; }
    void setFontColor(const Color3B& color) { fontColor_ = color; }
    [[nodiscard]] const Color3B& getFontColor() const { return fontColor_; }
    void setPlaceholderFontColor(const Color3B& color) { placeholderColor_ = color; }
    void setInputMode(EditBoxInputMode mode) { inputMode_ = mode; }
    [[nodiscard]] EditBoxInputMode getInputMode() const { return inputMode_; }
    void setInputFlag(EditBoxInputFlag flag) { inputFlag_ = flag; }
    void setReturnType(KeyboardReturnType type) { returnType_ = type; }
    [[nodiscard]] KeyboardReturnType getReturnType() const { return returnType_; }
    // 0: no limit (UTF-8 bytes).
    void setMaxLength(unsigned length) { maxLength_ = length; }
    void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }
    [[nodiscard]] EditBoxDelegate* getDelegate() const { return delegate_; }
    [[nodiscard]] Scale9Sprite* getBackground() const { return background_; }

    // The keyboard's side: begin, type (replaces the text), return, end.
    void beginEditing();
    void setTextFromKeyboard(const std::string& text);
    void endEditing(bool returnPressed);
    [[nodiscard]] bool isEditing() const { return editing_; }

    bool ccTouchBegan(Touch* touch, Event* event) override;
    void ccTouchEnded(Touch* touch, Event* event) override;

private:
    EditBox() = default;
    [[nodiscard]] bool contains(const Touch* touch) const;

    std::string text_;
    std::string placeholder_;
    std::string fontName_;
    float fontSize_ = 20;
    Color3B fontColor_;
    Color3B placeholderColor_{128, 128, 128};
    EditBoxInputMode inputMode_ = EditBoxInputMode::Any;
    EditBoxInputFlag inputFlag_ = EditBoxInputFlag::InitialCapsAllCharacters;
    KeyboardReturnType returnType_ = KeyboardReturnType::Default;
    unsigned maxLength_ = 0;
    EditBoxDelegate* delegate_ = nullptr;  // not retained
    Scale9Sprite* background_ = nullptr;   // child
    bool editing_ = false;
};

}  // namespace engine
