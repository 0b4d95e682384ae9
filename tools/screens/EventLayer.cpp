/*
 * Runs the event editor: the designer picks a situation, edits its results in the upper list and
 * its steps in the lower one, and writes both to property lists. chooseEvent() fixes the situation
 * and calls initEditor(), which fills the lists from the game config and ends each with a blank
 * row. Rows report back through the add, remove and check methods, and the layer answers from
 * results_ and events_, which hold a retain on each row. onSave() takes only rows marked as saved,
 * so text that was typed but not checked stays out of the files.
 */
#include "tools/screens/EventLayer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "config/GameConfig.h"
#include "engine/action/ActionInterval.h"
#include "engine/core/Array.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Plist.h"
#include "engine/core/StringFormat.h"
#include "engine/core/Value.h"
#include "engine/run/Director.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/MessageBox.h"
#include "model/data/GameUser.h"
#include "tools/screens/EventItem.h"
#include "tools/screens/ResultItem.h"

using toolscreens::res;
using toolscreens::textLabel;

namespace {
const char* folderOf(GameEvent event) {
    switch (event) {
        case kGameEventNormal: return "Normal";
        case kGameEventLongOff: return "LongOff";
        case kGameEventFirstCharge: return "FirstCharge";
        // A null folder makes resultFile() and eventFile() return empty names, which onSave()
        // reports as a failure.
        default: return nullptr;
    }
}
constexpr const char* kTestLog = "WinControlTest.csv";
constexpr const char* kTestLogHeader = "Event,SlotsIndex,SpinCount,WinRate, ScatterCount,BonusCount\n";
}  // namespace

// Rows were laid out 220 points high on the 2048-point page.
float eventRowHeight() { return res(220); }

engine::Menu* layEventRow(engine::Layer* row) {
    row->setContentSize({engine::Director::getInstance()->getWinSize().width, eventRowHeight()});
    // With the anchor at the top left and not ignored, setPosition() names the row's top-left
    // corner; placeRows() computes its positions on that footing.
    row->setAnchorPoint({0, 1});
    row->ignoreAnchorPointForPosition(false);
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    menu->setHandlerPriority(kEventRowTouchPriority);
    row->addChild(menu, 2);
    return menu;
}

void addCheckAndDelete(engine::Menu* menu, float top, std::function<void()> check, std::function<void()> remove) {
    const float right = engine::Director::getInstance()->getWinSize().width;
    // Each number is a right edge, since the anchor is the top right corner: "check" ends res(100)
    // from the window's edge and "delete" res(400) from it.
    const std::pair<const char*, float> buttons[] = {{"check", right - res(100)}, {"delete", right - res(400)}};
    std::function<void()> pressed[] = {std::move(check), std::move(remove)};
    for (int i = 0; i < 2; ++i) {
        engine::MenuItemLabel* made = toolscreens::textButton(buttons[i].first, res(50), std::move(pressed[i]), toolscreens::kRed);
        made->setAnchorPoint({1, 1});
        made->setPosition(buttons[i].second, top);
        menu->addChild(made);
    }
}

void underlineEventRow(engine::Node* row) {
    // Rows are 220 page points high, so the line lies 20 page points above the row's bottom edge.
    const float w = row->getContentSize().width, y = eventRowHeight() - res(200);
    engine::DrawNode* line = engine::DrawNode::create();
    line->drawSegment({0, y}, {w, y}, res(5), {0, 1, 0, 1});
    row->addChild(line);
}

EventLayer* EventLayer::create() { return buildToolAlert(new EventLayer()); }

EventLayer::~EventLayer() {
    // Gives back the retain taken when each row was added; removed rows have already left these
    // vectors and been released.
    for (ResultItem* row : results_) row->release();
    for (EventItem* row : events_) row->release();
}

std::string EventLayer::resultFile(GameEvent event) {
    const char* folder = folderOf(event);
    return folder ? std::string("WinControl/") + folder + "/Result.plist" : std::string();
}

std::string EventLayer::eventFile(GameEvent event) {
    const char* folder = folderOf(event);
    return folder ? std::string("WinControl/") + folder + "/Event.plist" : std::string();
}

bool EventLayer::createView() {
    // A repeated call must stop here, or a second choice menu would be laid over the first.
    if (getLayerCreated()) return true;
    ToolAlert::createView();
    const engine::Size win = getWinSize();
    choiceMenu_ = engine::Menu::create();
    choiceMenu_->setPosition(0, 0);
    choiceMenu_->setHandlerPriority(kAlertTouchPriority);
    addChild(choiceMenu_, 3);
    const std::pair<const char*, std::function<void()>> choices[] = {
        {"首次安装", [this] { onNormal(); }},
        {"充值", [this] { onCharge(); }},
        {"长时间不登录", [this] { onLongOff(); }},
        {"重置记录文件", [this] { resetFile(); }},
    };
    const float pitch = res(150) * 1.3f;
    for (int i = 0; i < 4; ++i) {
        engine::MenuItemLabel* item = toolscreens::textButton(choices[i].first, res(100) * 1.3f, choices[i].second);
        // The four items straddle the middle: the first is one pitch above it, the second on it,
        // and the last two are one and two pitches below.
        item->setPosition(win.width / 2, win.height / 2 + pitch - pitch * float(i));
        choiceMenu_->addChild(item);
    }
    return true;
}

void EventLayer::tell(const std::string& title, const std::string& message) {
    lastMessage_ = message;
    engine::showMessageBox(title, message);
}

void EventLayer::chooseEvent(GameEvent event) {
    if (controlEvent_ != kGameEventNone) return;  // the choice is made once
    choiceMenu_->setVisible(false);
    choiceMenu_->setEnabled(false);
    // Must come before initEditor(), which looks up the config by controlEvent_. Setting it also
    // makes the test at the top turn away later choices.
    setControlEvent(event);
    initEditor();
}

void EventLayer::initEditor() {
    const engine::Size win = getWinSize();
    // "保存" and "退出" stand side by side in a bar of their own under the step list, so no row
    // ever scrolls beneath them.
    const float buttonSize = res(70) * 1.3f;
    saveButton_ = addButton("保存", buttonSize, {win.width, 0}, {1, 0}, [this] { onSave(); });
    const float gap = toolscreens::RowCursor::gap();
    // The exit button is placed from the save button's measured width, so the save button has to
    // exist first.
    returnButton_ = addButton("退出", buttonSize, {win.width - saveButton_->getContentSize().width - gap, 0}, {1, 0},
                              [this] { onReturn(); });
    // The taller button plus half a gap is the height the step list gives up at its foot.
    const float bar = std::max(saveButton_->getContentSize().height, returnButton_->getContentSize().height) + gap / 2;
    // The blinking "WORKING" in the top right corner keeps a band of its own above the result
    // list, so scrolled rows never pass under it.
    engine::LabelTTF* working = textLabel("WORKING", res(100), {0, 255, 0});
    const engine::Size workingSize = working->getContentSize();
    working->setPosition(win.width - workingSize.width / 2, win.height - workingSize.height / 2);
    addChild(working, 4);
    working->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeOut::create(1), engine::FadeIn::create(1), nullptr)));

    engine::DrawNode* divider = engine::DrawNode::create();
    divider->drawSegment({0, win.height / 2 + 5}, {win.width, win.height / 2 + 5}, res(10), {0, 0, 0, 1});
    addChild(divider, 1);
    auto list = [&](float top, float height) {
        vantorel::VnScrollLayer* made =
            vantorel::VnScrollLayer::create({win.width, height}, {win.width, 0.1f * win.height});
        made->setClipToBounds(true);
        made->setAnchorPoint({0.5f, 1});
        made->ignoreAnchorPointForPosition(false);
        made->setPosition(win.width / 2, top);
        made->setStyle(vantorel::VnScrollLayerStyleVertical);
        made->setDelegate(this);
        made->setTouchPriority(kAlertTouchPriority);
        made->setSwallowTouch(true);
        addChild(made, 0);
        return made;
    };
    // On a 1000-high window with a 100-high "WORKING" and a bar of 60, the result list runs from
    // 900 down to 500 and the step list from 500 down to 60.
    resultList_ = list(win.height - workingSize.height, win.height / 2 - workingSize.height);
    eventList_ = list(win.height / 2, win.height / 2 - bar);

    GameConfig* config = GameConfig::sharedGameConfig();
    if (engine::Dictionary* details = config->getWinningDetails(0, controlEvent_)) {
        // Rows are built from a copy, so editing them leaves the config's own dictionary as it
        // was.
        engine::Dictionary* copy = details->deepCopy();
        for (const auto& entry : *copy) {
            ResultItem* row = ResultItem::create();
            row->setResultID(std::atoi(entry.key.text().c_str()));
            // An entry that is not a dictionary still gets a row, but an unmarked one, which
            // onSave() leaves out.
            if (auto* info = dynamic_cast<engine::Dictionary*>(entry.value)) {
                row->setAllInfo(info);
                row->markDidSave();
            }
            // The identifier is set before this call because the row is inserted by it.
            addNewItemToScrollUp(row);
        }
    }
    if (engine::Array* table = config->getWinningCfg(0, controlEvent_)) {
        engine::Array* copy = table->deepCopy();
        for (std::size_t k = 0; k < copy->count(); ++k) {
            EventItem* row = EventItem::create();
            // Table entries carry no step identifier, so steps are numbered by position from 1:
            // the entry at index 0 becomes step 1.
            row->setEventID(int(k) + 1);
            if (auto* info = dynamic_cast<engine::Dictionary*>(copy->objectAtIndex(k))) {
                row->setAllInfo(info);
                row->setDidSave(true);
            }
            addNewItemToScrollDown(row);
        }
    }
    // The blank rows come last, after loading has moved the counters on: with three loaded steps
    // the blank one is numbered 4.
    addNewItemToScrollUp(nullptr);
    addNewItemToScrollDown(nullptr);
}

namespace {
// Rows stand top to bottom in list order, with a row's room to spare under the last; the list
// shows its first rows.
template <class Row>
void placeRows(vantorel::VnScrollLayer* list, const std::vector<Row*>& rows, float width) {
    const float h = eventRowHeight();
    const std::size_t n = rows.size();
    // With rows 100 high and three of them, the top edges are at 300, 200 and 100, because y grows
    // upwards.
    for (std::size_t i = 0; i < n; ++i) rows[i]->setPosition(0, h * float(n - i));
    list->setContentSize({width, h * float(n) + h});
    // Reads the content size, so it must follow the line above. Content 400 high in a 250-high
    // view gives an offset of -150, which brings the content's top edge to the view's top.
    list->setContentOffset({0, list->getViewRect().size.height - list->getContentSize().height}, false);
}
}  // namespace

void EventLayer::placeResults() { placeRows(resultList_, results_, getWinSize().width); }

void EventLayer::placeEvents() { placeRows(eventList_, events_, getWinSize().width); }

void EventLayer::addNewItemToScrollUp(ResultItem* row) {
    // Loaded rows count too, so the next blank row is numbered after them.
    ++resultCounter_;
    if (row) {
        // Keeps the loaded results in ascending order whatever order the dictionary yields: 3 goes
        // between 2 and 5. An equal identifier goes after the one already there.
        auto at = results_.begin();
        while (at != results_.end() && (*at)->getResultID() <= row->getResultID()) ++at;
        results_.insert(at, row);
    } else {
        row = ResultItem::create();
        row->setResultID(resultCounter_);
        // Remembers the blank row's number so that checkResultID() can refuse it as a step's
        // result. Adding the next blank row moves this mark on.
        blankResultID_ = resultCounter_;
        results_.push_back(row);
    }
    // The vector holds plain pointers, so this retain is what keeps the row valid there; each
    // removal and the destructor release it.
    row->retain();
    resultList_->addChild(row);
    row->setHandleLayer(this);
    placeResults();
}

void EventLayer::addNewItemToScrollDown(EventItem* row) {
    ++eventCounter_;
    if (!row) {
        row = EventItem::create();
        row->setEventID(eventCounter_);
    }
    events_.push_back(row);
    row->retain();
    eventList_->addChild(row);
    // The row's checks and its "delete" go through this pointer, and without it they refuse or do
    // nothing.
    row->setHandleLayer(this);
    placeEvents();
}

void EventLayer::removeItemFromScrollDown(EventItem* row) {
    auto at = std::find(events_.begin(), events_.end(), row);
    // A row that is not in the list is left alone, so asking twice cannot release it twice.
    if (at == events_.end()) return;
    events_.erase(at);
    row->removeFromParentAndCleanup(true);
    // Comes last because it may drop the final reference; the row is not touched afterwards.
    row->release();
    placeEvents();
}

void EventLayer::removeItemFromScrollUp(ResultItem* row) {
    auto at = std::find(results_.begin(), results_.end(), row);
    if (at == results_.end()) return;
    results_.erase(at);
    row->removeFromParentAndCleanup(true);
    row->release();
    placeResults();
    // Steps may still name the result that has just left, so they are gone through at once.
    updateScrollDown();
}

void EventLayer::updateScrollDown() {
    const std::vector<EventItem*> rows = events_;  // a row may leave while they are examined
    for (EventItem* row : rows) {
        // getResultIds() returns a reference to the vector that removeResult() shortens, so the
        // loop walks a copy.
        const std::vector<int> ids = row->getResultIds();
        for (int id : ids)
            if (!checkResultID(id)) row->removeResult(id);
        // A saved step with no results left is removed. An unsaved one stays, since it may be the
        // blank row still being filled in.
        if (row->getDidSave() && row->getResultIds().empty()) removeItemFromScrollDown(row);
    }
}

bool EventLayer::checkResultMultID(ResultItem* row, int id) {
    // Keeps automatic numbers ahead of typed ones: if the counter is 4 and 9 is typed, the next
    // blank result gets 10. The counter rises even when the answer is that the identifier is
    // taken.
    if (id > resultCounter_) resultCounter_ = id;
    // Checked whatever the counter says: a loaded identifier may lie above it.
    for (ResultItem* other : results_)
        if (other != row && other->getResultID() == id) return true;
    return false;
}

bool EventLayer::checkEventMultID(EventItem* row, int id) {
    // Follows the same rule as the results, with a counter of its own for steps.
    if (id > eventCounter_) eventCounter_ = id;
    for (EventItem* other : events_)
        if (other != row && other->getEventID() == id) return true;
    return false;
}

bool EventLayer::checkResultID(int id) const {
    // Tested before the search, because the blank row is in results_ and would otherwise be found.
    if (id == blankResultID_) return false;
    for (ResultItem* row : results_)
        if (row->getResultID() == id) return true;
    return false;
}

bool EventLayer::onSave() {
    const std::string root = engine::FileUtils::getInstance()->getWritablePath();
    // "WinControl" comes first because the other three folders lie inside it.
    for (const char* folder : {"WinControl", "WinControl/Normal", "WinControl/FirstCharge", "WinControl/LongOff"})
        engine::FileUtils::createDirectory(root + folder);
    auto* details = engine::Dictionary::create();
    // The identifier becomes the key, as text, and initEditor() turns it back into a number when
    // it loads such a dictionary.
    for (ResultItem* row : results_)
        if (row->isDidSave()) details->setObject(row->getAllInfo(), engine::stringf("%d", row->getResultID()));
    auto* steps = engine::Array::create();
    // Steps are stored in list order without their own identifier. A step numbered 7 that stands
    // third among the saved ones comes back as 3 when the table is loaded.
    for (EventItem* row : events_)
        if (row->getDidSave()) steps->addObject(row->getAllInfo());
    auto* table = engine::Dictionary::create();
    table->setObject(steps, "Table");

    std::string failed;
    const std::pair<const engine::Ref*, std::string> files[] = {{details, resultFile(controlEvent_)},
                                                                {table, eventFile(controlEvent_)}};
    // A failure does not end the loop, so the message can name both files. One file may therefore
    // be written even though the save as a whole reports failure.
    for (const auto& [tree, relative] : files) {
        if (relative.empty() || !engine::plist::writeToFile(tree, root + relative)) {
            failed += " " + (relative.empty() ? std::string("(no situation chosen)") : relative);
            engine::logf(engine::LogLevel::Error, "event editor: could not write %s%s", root.c_str(), relative.c_str());
        }
    }
    if (!failed.empty()) {
        tell("失败", "Not saved:" + failed);
        return false;
    }
    tell("成功", "Saved " + resultFile(controlEvent_) + " and " + eventFile(controlEvent_));
    return true;
}

bool EventLayer::resetFile() {
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + kTestLog;
    // Mode "w" empties an existing log, so only the header line remains.
    std::FILE* file = std::fopen(path.c_str(), "w");
    bool ok = file != nullptr;
    if (file) {
        ok = std::fputs(kTestLogHeader, file) >= 0;
        // fclose() stands first so that the file is closed even after a failed write. Its result
        // counts as well, since buffered text may only reach the disk at this point.
        ok = std::fclose(file) == 0 && ok;
    }
    if (!ok) {
        engine::logf(engine::LogLevel::Error, "event editor: could not write %s", path.c_str());
        tell("失败", "Not written: " + path);
    }
    return ok;
}

void EventLayer::onReturn() {
    // The exit button is made by initEditor(), so by the time it is pressed a situation has been
    // chosen.
    GameUser::currentUser()->resetWinControl(controlEvent_, 0, true);
    // The test keeps a second press from dismissing an alert that is already on its way out.
    if (!isDidDismiss()) dismiss(false);
}
