#pragma once
// The drop-down list of the designer tools: a caption showing the chosen entry; a touch on it
// opens the entries below (or above) it, choosing one shows it in the caption, calls the target
// and closes the list, and a touch anywhere else closes it. Labels must implement the engine's
// label protocol.

#include <vector>

#include "engine/run/Scheduler.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"

namespace CustomDropDownListBox {

class DropDownList : public engine::Layer {
public:
    // The caption's touches and the entries' menu: the alerts that hold every list take touches
    // at -147, so a list below them would never see a tap.
    static constexpr int kListTouchPriority = -147;

    // `label` (may be null) is the caption; `size` the size of the caption and of each entry.
    static DropDownList* create(engine::Node* label, const engine::Size& size);
    ~DropDownList() override;

    // Adds an entry showing `label`; its tag is its index.
    void addLabel(engine::Node* label);
    // Colours the entries and shows entry `index` in the caption.
    void setSelectedIndex(int index);
    [[nodiscard]] int getSelectedIndex() const { return selectedIndex_; }
    // The caption's text.
    [[nodiscard]] std::string getString() const;
    // Called with the list when an entry is chosen (the target is not retained).
    void setTarget(engine::Ref* target, engine::SEL_MenuHandler selector);
    [[nodiscard]] bool getDropDown() const { return dropDown_; }
    // Whether the entries open downwards (true) or upwards.
    void setDropDown(bool dropDown);
    [[nodiscard]] bool isOpen() const { return open_; }
    // Opens the entries.
    void onOpen();
    // Closes the entries.
    void onClose();

    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onExit() override;

    [[nodiscard]] engine::Menu* getEntriesMenu() const { return menu_; }
    [[nodiscard]] engine::Node* getLabel() const { return label_; }

private:
    DropDownList() = default;
    bool initWithLabel(engine::Node* label, const engine::Size& size);
    void onSelected(engine::Ref* sender);
    void colourEntries();
    void layoutEntries();

    bool dropDown_ = true;
    engine::Node* label_ = nullptr;  // child, may be null
    engine::Menu* menu_ = nullptr;   // retained; a child only while open
    std::vector<engine::Node*> entryLabels_;       // inside the entries
    std::vector<engine::NodeRGBA*> entryBackgrounds_;  // the entries' normal faces
    int selectedIndex_ = 0;
    bool open_ = false;
    engine::Ref* target_ = nullptr;  // not retained
    engine::SEL_MenuHandler selector_ = nullptr;
};

}  // namespace CustomDropDownListBox
