/*
 * Lets a designer edit one step of the event table, from typed text to a checked dictionary. The
 * boxes and ids_ hold the working state, while allInfo_ and eventID_ hold what was last accepted;
 * onCheckCallback() is the gate between the two. Changes to ids_ are followed by updateIDLabel(),
 * which redraws the red labels from it. The row asks its EventLayer whether identifiers exist or
 * clash, so setHandleLayer() must come before results can be added or checked.
 */
#include "tools/screens/EventItem.h"

#include <algorithm>
#include <cstdlib>

#include "engine/action/ActionInstant.h"
#include "engine/core/StringFormat.h"
#include "engine/core/Value.h"
#include "engine/scene/MessageBox.h"
#include "tools/screens/EditorParts.h"
#include "tools/screens/EventLayer.h"

using toolscreens::res;

EventItem* EventItem::create() { return toolscreens::initialised(new EventItem()); }

EventItem::~EventItem() {
    // The pointer is still null if the base init() failed, hence the test.
    if (allInfo_) allInfo_->release();
}

bool EventItem::init() {
    if (!engine::Layer::init()) return false;
    engine::Menu* menu = layEventRow(this);
    allInfo_ = engine::Dictionary::create();
    // create() hands back an object this row does not own, so it is retained here and released in
    // the destructor.
    allInfo_->retain();
    const float top = eventRowHeight();
    toolscreens::RowCursor cursor(this, this, kEventRowTouchPriority, top);
    cursor.label("EventID");
    cursor.box(kIDTag, res(200))->setFontColor(toolscreens::kRed);
    cursor.label("最小次数");
    cursor.box(kLowerTag, res(200));
    cursor.label("最大次数");
    cursor.box(kUpperTag, res(200));

    addCheckAndDelete(menu, top, [this] { onCheckCallback(); }, [this] { onDeleteCallback(); });

    // The identifiers get a menu of their own because updateIDLabel() empties it completely; in
    // the shared menu that would take "check" and "delete" away too.
    idMenu_ = engine::Menu::create();
    idMenu_->setPosition(0, 0);
    idMenu_->setHandlerPriority(kEventRowTouchPriority);
    addChild(idMenu_, 2);
    addBox_ = toolscreens::numberBox({res(100), res(70)}, "", this);
    addBox_->setPlaceHolder("ADD");
    addBox_->setAnchorPoint({0, 1});
    addBox_->setTouchPriority(kEventRowTouchPriority);
    addChild(addBox_, 1);

    underlineEventRow(this);
    // Needs both idMenu_ and addBox_, so it comes after they are made. With no identifiers yet it
    // puts the add box at the left edge.
    updateIDLabel();
    return true;
}

engine::EditBox* EventItem::box(int tag) const { return dynamic_cast<engine::EditBox*>(getChildByTag(tag)); }

void EventItem::setEventID(int id) {
    eventID_ = id;
    box(kIDTag)->setText(engine::stringf("%d", id));
}

void EventItem::setAllInfo(engine::Dictionary* info) {
    // The deep copy keeps the row's data apart from the caller's. Null becomes an empty
    // dictionary, which shows 0 in both count boxes and clears the identifiers.
    engine::Dictionary* copy = info ? info->deepCopy() : engine::Dictionary::create();
    engine::assignRetained(allInfo_, copy);
    box(kLowerTag)->setText(engine::stringf("%d", toolscreens::intAt(copy, "SpinCountLower")));
    box(kUpperTag)->setText(engine::stringf("%d", toolscreens::intAt(copy, "SpinCountUpper")));
    ids_.clear();
    if (auto* list = dynamic_cast<engine::Array*>(copy->objectForKey("EventID")))
        for (engine::Ref* item : *list)
            if (auto* s = dynamic_cast<engine::String*>(item)) ids_.push_back(std::atoi(s->getCString()));
    updateIDLabel();
}

engine::Array* EventItem::getAllResultId() const {
    auto* out = engine::Array::create();
    for (int id : ids_) out->addObject(engine::String::createWithFormat("%d", id));
    return out;
}

void EventItem::removeResult(int id) {
    ids_.erase(std::remove(ids_.begin(), ids_.end(), id), ids_.end());
    updateIDLabel();
}

void EventItem::updateIDLabel() {
    // The labels are rebuilt from scratch each time. With three identifiers they stand at 0,
    // res(100) and res(200), and the add box follows at res(300).
    idMenu_->removeAllChildrenWithCleanup(true);
    const float y = eventRowHeight() - res(100);
    for (std::size_t i = 0; i < ids_.size(); ++i) {
        const int id = ids_[i];
        engine::MenuItemLabel* label = toolscreens::textButton(engine::stringf("%d", id), res(50),
            // The label goes with the relayout: take it off after its own touch has ended.
            [this, id] { runAction(engine::CallFunc::create([this, id] { removeResult(id); })); }, toolscreens::kRed);
        label->setAnchorPoint({0, 1});
        label->setPosition(res(100) * float(i), y);
        idMenu_->addChild(label);
    }
    addBox_->setPosition(res(100) * float(ids_.size()), y);
}

void EventItem::tell(const std::string& title, const std::string& message) {
    lastTitle_ = title;
    lastMessage_ = message;
    engine::showMessageBox(title, message);
}

bool EventItem::addResult(int id) {
    // The duplicate test comes first, so an identifier already on the row gets the "already
    // chosen" message even if its result has since gone.
    if (std::find(ids_.begin(), ids_.end(), id) != ids_.end()) return refuse("错误", "ID已选");
    if (!handleLayer_ || !handleLayer_->checkResultID(id)) return refuse("错误", "无此ID");
    ids_.push_back(id);
    updateIDLabel();
    return true;
}

void EventItem::editBoxEditingDidEnd(engine::EditBox* edited) {
    // The identifier and count boxes are not read here; their text waits for onCheckCallback().
    if (edited != addBox_) return;
    int id = 0;
    const bool read = toolscreens::readCount(addBox_->getText(), &id);
    addBox_->setText("");  // the placeholder "ADD" shows again
    if (!read) {
        refuse("错误", "无此ID");
        return;
    }
    addResult(id);
}

bool EventItem::onCheckCallback() {
    int id = 0, lower = 0, upper = 0;
    const bool idRead = toolscreens::readCount(box(kIDTag)->getText(), &id);
    const bool lowerRead = toolscreens::readCount(box(kLowerTag)->getText(), &lower);
    const bool upperRead = toolscreens::readCount(box(kUpperTag)->getText(), &upper);
    // An unreadable identifier stops the test before the layer is asked. Asking has a side effect:
    // checkEventMultID() raises the layer's counter to id.
    if (!idRead || (handleLayer_ && handleLayer_->checkEventMultID(this, id))) return refuse("失败", "有重复ID");
    if (ids_.empty()) return refuse("失败", "至少填入一个结果");
    // An empty count box reads as 0, so it is caught here: both counts must be at least 1.
    if (!lowerRead || !upperRead || upper <= 0 || lower < 1) return refuse("失败", "数据不全");
    if (upper < lower) return refuse("失败", "最大次数要大于等于最小次数！");
    // Result rows may have changed since these identifiers were picked, so each one is looked up
    // again.
    for (int result : ids_)
        if (!handleLayer_ || !handleLayer_->checkResultID(result)) return refuse("错误", "包含错误的result id");

    auto* info = engine::Dictionary::create();
    info->setObject(engine::String::createWithFormat("%d", lower), "SpinCountLower");
    info->setObject(engine::String::createWithFormat("%d", upper), "SpinCountUpper");
    info->setObject(getAllResultId(), "EventID");
    // Nothing after this point can refuse, so the identifier and the data change together or not
    // at all.
    eventID_ = id;
    engine::assignRetained(allInfo_, info);
    tell("成功", "");
    // Only the first acceptance adds a fresh blank step. Checking the row again, or checking one
    // loaded from the config, replaces its data without lengthening the list.
    const bool wasSaved = didSave_;
    didSave_ = true;
    if (!wasSaved && handleLayer_) handleLayer_->addNewItemToScrollDown(nullptr);
    return true;
}

void EventItem::onDeleteCallback() {
    // A row not yet accepted ignores "delete", which keeps the blank entry row in the list.
    if (didSave_ && handleLayer_) handleLayer_->removeItemFromScrollDown(this);
}
