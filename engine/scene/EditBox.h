#pragma once
// A text field for the designer tools. A tap inside opens the host's keyboard through the
// installed keyboard handler; the host (or a test) then sets the text and ends the editing.
// The delegate hears when editing begins, the text changes, editing ends and return is pressed.
// The box shows its text (bullets for passwords, a caret while editing) or, when empty, its
// placeholder, in a system-font label. Numeric, decimal and phone modes keep only the characters
// such input can hold.

#include <functional>
#include <string>

#include "engine/scene/Layer.h"

namespace engine {

class EditBox;
class LabelTTF;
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
    void setPlaceHolder(const std::string& text);
    [[nodiscard]] const std::string& getPlaceHolder() const { return placeholder_; }
    void setFont(const std::string& name, float size);
    [[nodiscard]] const std::string& getFontName() const { return fontName_; }
    [[nodiscard]] float getFontSize() const { return fontSize_; }
    void setFontColor(const Color3B& color);
    [[nodiscard]] const Color3B& getFontColor() const { return fontColor_; }
    void setPlaceholderFontColor(const Color3B& color);
    [[nodiscard]] const Color3B& getPlaceholderFontColor() const { return placeholderColor_; }
    void setInputMode(EditBoxInputMode mode) { inputMode_ = mode; }
    [[nodiscard]] EditBoxInputMode getInputMode() const { return inputMode_; }
    void setInputFlag(EditBoxInputFlag flag);
    [[nodiscard]] EditBoxInputFlag getInputFlag() const { return inputFlag_; }
    void setReturnType(KeyboardReturnType type) { returnType_ = type; }
    [[nodiscard]] KeyboardReturnType getReturnType() const { return returnType_; }
    // 0: no limit (UTF-8 bytes).
    void setMaxLength(unsigned length) { maxLength_ = length; }
    void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }
    [[nodiscard]] EditBoxDelegate* getDelegate() const { return delegate_; }
    [[nodiscard]] Scale9Sprite* getBackground() const { return background_; }

    // The keyboard's side: begin, type (replaces the text, keeping only what the input mode
    // allows), return, end.
    void beginEditing();
    void setTextFromKeyboard(const std::string& text);
    // What the input mode lets through of a typed text.
    [[nodiscard]] static std::string filterForMode(EditBoxInputMode mode, const std::string& text);
    // The label showing the text or the placeholder.
    [[nodiscard]] LabelTTF* getLabel() const { return label_; }
    void endEditing(bool returnPressed);
    [[nodiscard]] bool isEditing() const { return editing_; }

    bool ccTouchBegan(Touch* touch, Event* event) override;
    void ccTouchEnded(Touch* touch, Event* event) override;

private:
    EditBox() = default;
    [[nodiscard]] bool contains(const Touch* touch) const;
    void refreshLabel();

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
    LabelTTF* label_ = nullptr;            // child
    bool editing_ = false;
};

}  // namespace engine
