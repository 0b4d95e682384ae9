#pragma once
// Buttons of a menu. An item is selected while a finger presses it and activated when the
// finger lifts on it; activation calls its target's selector (or its function) with the item.
// selected(), unselected() and activate() are virtual for the game's own buttons.

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/run/Scheduler.h"
#include "engine/scene/NodeRGBA.h"

namespace engine {

class Array;
class LabelProtocol;

class MenuItem : public NodeRGBA {
public:
    static MenuItem* create(Ref* target = nullptr, SEL_MenuHandler selector = nullptr);
    ~MenuItem() override;

    // The area that takes touches, in the parent's space.
    [[nodiscard]] virtual Rect rect() const;
    virtual void activate();
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    [[nodiscard]] bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    [[nodiscard]] virtual bool isEnabled() const { return enabled_; }

    // The target is not retained (it usually owns the menu).
    void setTarget(Ref* target, SEL_MenuHandler selector);
    void setCallback(std::function<void(Ref* sender)> callback) { callback_ = std::move(callback); }

protected:
    MenuItem() = default;
    bool initWithTarget(Ref* target, SEL_MenuHandler selector);

    bool selected_ = false;
    bool enabled_ = true;
    Ref* target_ = nullptr;
    SEL_MenuHandler selector_ = nullptr;
    std::function<void(Ref*)> callback_;
};

// Shows one of three faces: normal, selected (while pressed) and disabled. The faces are
// children placed at the item's origin; missing selected or disabled faces fall back to normal.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr, Ref* target = nullptr,
                                  SEL_MenuHandler selector = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, Ref* target, SEL_MenuHandler selector) {
        return create(normal, selected, nullptr, target, selector);
    }

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    [[nodiscard]] Node* getNormalImage() const { return normalImage_; }
    [[nodiscard]] Node* getSelectedImage() const { return selectedImage_; }
    [[nodiscard]] Node* getDisabledImage() const { return disabledImage_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemSprite() = default;
    bool initWithImages(Node* normal, Node* selected, Node* disabled, Ref* target, SEL_MenuHandler selector);
    // Makes an item of a face-showing class, or null without a normal face.
    template <class Item>
    static Item* withImages(Node* normal, Node* selected, Node* disabled, Ref* target, SEL_MenuHandler selector);
    void replaceImage(Node*& slot, Node* image, int tag);
    void updateImagesVisibility();

    Node* normalImage_ = nullptr;    // children
    Node* selectedImage_ = nullptr;
    Node* disabledImage_ = nullptr;
};

// Faces from image files or sprite frame names.
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile = {}, Ref* target = nullptr,
                                 SEL_MenuHandler selector = nullptr);
    static MenuItemImage* createWithFrameNames(const std::string& normal, const std::string& selected,
                                               const std::string& disabled = {}, Ref* target = nullptr,
                                               SEL_MenuHandler selector = nullptr);

private:
    friend class MenuItemSprite;
    MenuItemImage() = default;
};

// A label as a button: it grows to 1.2 times its size while pressed and turns grey when
// disabled. The label must implement LabelProtocol (and RGBAProtocol for the grey).
class MenuItemLabel : public MenuItem {
public:
    static MenuItemLabel* create(Node* label, Ref* target = nullptr, SEL_MenuHandler selector = nullptr);

    void setLabel(Node* label);
    [[nodiscard]] Node* getLabel() const { return label_; }
    void setString(const std::string& text);
    void setDisabledColor(const Color3B& color) { disabledColor_ = color; }
    [[nodiscard]] const Color3B& getDisabledColor() const { return disabledColor_; }

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    // Tag of the press zoom action.
    static constexpr int kZoomActionTag = 0xc0c05002;

private:
    MenuItemLabel() = default;
    Node* label_ = nullptr;  // child
    Color3B colorBackup_;
    Color3B disabledColor_{126, 126, 126};
    float originalScale_ = 1;
};

// Cycles through sub-items; the one at the selected index is shown. Activation advances to the
// next sub-item, then calls the target.
class MenuItemToggle : public MenuItem {
public:
    static MenuItemToggle* create(Ref* target, SEL_MenuHandler selector, std::initializer_list<MenuItem*> items);
    template <class... Rest>
    static MenuItemToggle* createWithTarget(Ref* target, SEL_MenuHandler selector, MenuItem* first, Rest... rest) {
        return create(target, selector, {first, static_cast<MenuItem*>(rest)...});
    }
    static MenuItemToggle* createWithTarget(Ref* target, SEL_MenuHandler selector, const Array* items);
    // One sub-item, no target.
    static MenuItemToggle* create(MenuItem* item);
    ~MenuItemToggle() override;

    void addSubItem(MenuItem* item);
    [[nodiscard]] const std::vector<MenuItem*>& getSubItems() const { return subItems_; }
    virtual void setSelectedIndex(unsigned index);
    [[nodiscard]] unsigned getSelectedIndex() const { return selectedIndex_; }
    [[nodiscard]] MenuItem* selectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemToggle() = default;

    std::vector<MenuItem*> subItems_;  // retained
    unsigned selectedIndex_ = 0;
    bool shown_ = false;  // a sub-item is shown as a child
};

}  // namespace engine
