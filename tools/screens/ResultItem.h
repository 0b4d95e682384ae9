#pragma once
// One designed result of the event editor: its identifier, the win it must pay (a range of
// multiples of the bet), the scatters and bonus symbols it must show, how many results to keep,
// and the machines to find them on. "check" searches the machines' simulations for them and,
// when every chosen machine gave enough, takes the new identifier and results over; a refused
// or failed check leaves the row's identifier and results as they were.

#include <string>

#include "engine/core/Dictionary.h"
#include "engine/scene/EditBox.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"

namespace CustomDropDownListBox {
class DropDownList;
}
class EventLayer;

class ResultItem : public engine::Layer, public engine::EditBoxDelegate {
public:
    static constexpr int kIDTag = 256, kMinTag = 257, kMaxTag = 258, kCountTag = 259;

    static ResultItem* create();
    ~ResultItem() override;
    bool init() override;

    virtual EventLayer* getHandleLayer() const { return handleLayer_; }
    virtual void setHandleLayer(EventLayer* layer) { handleLayer_ = layer; }
    [[nodiscard]] virtual bool isDidSave() const { return didSave_; }
    virtual void setDidSave(bool saved) { didSave_ = saved; }
    virtual void markDidSave() { didSave_ = true; }
    virtual void clearDidSave() { didSave_ = false; }
    [[nodiscard]] virtual int getResultID() const { return resultID_; }
    [[nodiscard]] virtual engine::Dictionary* getAllInfo() const { return allInfo_; }

    // Also shows it in the identifier box.
    void setResultID(int id);
    void setAllInfo(engine::Dictionary* info);
    // "check": false with the refusal's message when refused or not found.
    bool onCheckCallback();
    void onDeleteCallback();
    void onScatterCallback(engine::Ref* list);
    void onBonusCallback(engine::Ref* list);

    // The last message box's title and text (the row's own record of what it said).
    [[nodiscard]] const std::string& getLastTitle() const { return lastTitle_; }
    [[nodiscard]] const std::string& getLastMessage() const { return lastMessage_; }
    [[nodiscard]] engine::EditBox* box(int tag) const;
    [[nodiscard]] engine::MenuItemToggle* stageToggle(int stage) const { return stage == 0 ? slot0_ : slot1_; }
    [[nodiscard]] CustomDropDownListBox::DropDownList* scatterList() const { return scatterList_; }
    [[nodiscard]] CustomDropDownListBox::DropDownList* bonusList() const { return bonusList_; }
    [[nodiscard]] int getScatters() const { return scatters_; }
    [[nodiscard]] int getBonusSymbols() const { return bonusSymbols_; }

    // The wanted count a list entry stands for: 0, 3, 4, 5.
    static int countOfEntry(int entry) { return entry == 0 ? 0 : entry + 2; }
    static int entryOfCount(int count) { return count > 0 ? count - 2 : 0; }

private:
    ResultItem() = default;
    void tell(const std::string& title, const std::string& message);
    bool refuse(const std::string& title, const std::string& message) {
        tell(title, message);
        return false;
    }

    EventLayer* handleLayer_ = nullptr;  // not retained: the editor holds the row
    bool didSave_ = false;
    int resultID_ = 0;
    int scatters_ = 0;
    int bonusSymbols_ = 0;
    engine::Dictionary* allInfo_ = nullptr;  // retained
    engine::MenuItemToggle* slot0_ = nullptr;
    engine::MenuItemToggle* slot1_ = nullptr;
    CustomDropDownListBox::DropDownList* scatterList_ = nullptr;  // child
    CustomDropDownListBox::DropDownList* bonusList_ = nullptr;    // child
    std::string lastTitle_, lastMessage_;
};
