#pragma once
// One step of the event editor's table: a range of spins and the designed results (by
// identifier) the step may show. Identifiers are typed into the add box and listed as red
// labels (a touch removes one). "check" takes the new step identifier and data over only when
// the whole row passes.

#include <string>
#include <vector>

#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"
#include "engine/scene/EditBox.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"

class EventLayer;

class EventItem : public engine::Layer, public engine::EditBoxDelegate {
public:
    static constexpr int kIDTag = 256, kLowerTag = 257, kUpperTag = 258;

    static EventItem* create();
    ~EventItem() override;
    bool init() override;

    void editBoxEditingDidEnd(engine::EditBox* box) override;

    virtual EventLayer* getHandleLayer() const { return handleLayer_; }
    virtual void setHandleLayer(EventLayer* layer) { handleLayer_ = layer; }
    [[nodiscard]] virtual int getEventID() const { return eventID_; }
    [[nodiscard]] virtual bool getDidSave() const { return didSave_; }
    virtual void setDidSave(bool saved) { didSave_ = saved; }
    [[nodiscard]] virtual engine::Dictionary* getAllInfo() const { return allInfo_; }

    void setEventID(int id);
    void setAllInfo(engine::Dictionary* info);
    // The chosen identifiers as "%d" texts, in row order.
    engine::Array* getAllResultId() const;
    [[nodiscard]] const std::vector<int>& getResultIds() const { return ids_; }
    // Takes an identifier off the row (no-op when absent).
    void removeResult(int id);
    // Adds an identifier as the add box does: false with the message when refused.
    bool addResult(int id);
    void updateIDLabel();
    bool onCheckCallback();
    void onDeleteCallback();

    [[nodiscard]] const std::string& getLastTitle() const { return lastTitle_; }
    [[nodiscard]] const std::string& getLastMessage() const { return lastMessage_; }
    [[nodiscard]] engine::EditBox* box(int tag) const;
    [[nodiscard]] engine::EditBox* getAddBox() const { return addBox_; }

private:
    EventItem() = default;
    void tell(const std::string& title, const std::string& message);
    bool refuse(const std::string& title, const std::string& message) {
        tell(title, message);
        return false;
    }

    EventLayer* handleLayer_ = nullptr;  // not retained
    bool didSave_ = false;
    int eventID_ = 0;
    engine::Dictionary* allInfo_ = nullptr;  // retained
    engine::Menu* idMenu_ = nullptr;         // child, one label per identifier
    engine::EditBox* addBox_ = nullptr;      // child
    std::vector<int> ids_;
    std::string lastTitle_, lastMessage_;
};
