#pragma once
// The event editor of win control: for one player situation (normal play, a long absence,
// after a purchase) the designed results (upper list) and the steps of the event table (lower
// list), filled by the machines' simulations and saved where the game reads them in editor
// mode. Its first screen chooses the situation, or resets the win-control test log.

#include <functional>
#include <string>
#include <vector>

#include "config/GameEvent.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "tools/screens/EditorParts.h"
#include "ui/scroll/VnScrollLayer.h"

class ResultItem;
class EventItem;

// The height of one row of either list, window points.
float eventRowHeight();
// Rows take touches before the lists they scroll in.
inline constexpr int kEventRowTouchPriority = -147;
// What a row of either list has alike: the window's width by eventRowHeight(), placed by its
// top-left corner; the row's menu (served first, above the boxes) is returned.
engine::Menu* layEventRow(engine::Layer* row);
// The row's "check" and "delete" buttons at the right of `menu`, their tops at `top`.
void addCheckAndDelete(engine::Menu* menu, float top, std::function<void()> check, std::function<void()> remove);
// The green line that ends a row.
void underlineEventRow(engine::Node* row);

class EventLayer : public toolscreens::ToolAlert, public vantorel::VnScrollLayerDelegate {
public:
    static EventLayer* create();
    ~EventLayer() override;
    bool createView() override;

    [[nodiscard]] virtual GameEvent getControlEvent() const { return controlEvent_; }
    virtual void setControlEvent(GameEvent event) { controlEvent_ = event; }

    void onNormal() { chooseEvent(kGameEventNormal); }
    void onCharge() { chooseEvent(kGameEventFirstCharge); }
    void onLongOff() { chooseEvent(kGameEventLongOff); }
    // Creates or empties the win-control test log with its header; false when it cannot be written.
    bool resetFile();
    // Writes the saved rows; false (and a message box saying which) when a write fails.
    bool onSave();
    void onReturn();

    void addNewItemToScrollUp(ResultItem* row);
    void addNewItemToScrollDown(EventItem* row);
    void removeItemFromScrollUp(ResultItem* row);
    void removeItemFromScrollDown(EventItem* row);
    void updateScrollDown();
    // Whether `id` (the identifier a row asks for) is another listed result row's; a larger
    // identifier than the counter moves the counter up to it.
    bool checkResultMultID(ResultItem* row, int id);
    bool checkEventMultID(EventItem* row, int id);
    // A listed result row has this identifier, and it is not the blank row's.
    bool checkResultID(int id) const;

    [[nodiscard]] const std::vector<ResultItem*>& getResults() const { return results_; }
    [[nodiscard]] const std::vector<EventItem*>& getEvents() const { return events_; }
    [[nodiscard]] int getBlankResultID() const { return blankResultID_; }
    [[nodiscard]] engine::Menu* getChoiceMenu() const { return choiceMenu_; }
    // The editing view's two lists and its two buttons (null on the choice screen).
    [[nodiscard]] vantorel::VnScrollLayer* getResultList() const { return resultList_; }
    [[nodiscard]] vantorel::VnScrollLayer* getEventList() const { return eventList_; }
    [[nodiscard]] engine::MenuItem* getSaveButton() const { return saveButton_; }
    [[nodiscard]] engine::MenuItem* getReturnButton() const { return returnButton_; }
    [[nodiscard]] const std::string& getLastMessage() const { return lastMessage_; }
    // The two files of the situation, relative to the writable folder.
    static std::string resultFile(GameEvent event);
    static std::string eventFile(GameEvent event);

private:
    EventLayer() = default;
    void chooseEvent(GameEvent event);
    void initEditor();
    void placeResults();
    void placeEvents();
    void tell(const std::string& title, const std::string& message);

    GameEvent controlEvent_ = kGameEventNone;
    std::vector<ResultItem*> results_;  // retained
    std::vector<EventItem*> events_;    // retained
    vantorel::VnScrollLayer* resultList_ = nullptr;  // child
    vantorel::VnScrollLayer* eventList_ = nullptr;   // child
    int resultCounter_ = 0;
    int blankResultID_ = 0;
    int eventCounter_ = 0;
    engine::Menu* choiceMenu_ = nullptr;  // child
    engine::MenuItem* saveButton_ = nullptr;    // in the alert's menu
    engine::MenuItem* returnButton_ = nullptr;  // the same
    std::string lastMessage_;
};
