/*
 * Builds one editable row, checks what was typed in it and searches the chosen machines for
 * matching results. The boxes and toggles are read only when "check" is pressed, while the two
 * lists copy their choice into scatters_ and bonusSymbols_ as soon as it changes.
 * onCheckCallback() gathers everything in a fresh dictionary and replaces allInfo_ and resultID_
 * only at the end. setAllInfo() goes the other way and sets the controls from a stored dictionary,
 * using the same keys.
 */
#include "tools/screens/ResultItem.h"

#include <cstdlib>

#include "engine/core/Array.h"
#include "engine/core/StringFormat.h"
#include "engine/core/Value.h"
#include "engine/scene/MessageBox.h"
#include "model/data/GameUser.h"
#include "tools/SlotsTester.h"
#include "tools/screens/EditorParts.h"
#include "tools/screens/EventLayer.h"
#include "ui/menu/CustomDropDownListBox.h"

using CustomDropDownListBox::DropDownList;
using toolscreens::res;
using toolscreens::textLabel;

namespace {
// The order is tied to countOfEntry() and entryOfCount(): entry 1 is 3 and entry 3 is 5. A changed
// list needs both changed.
const char* const kCounts[] = {"0", "3", "4", "5"};

}  // namespace

ResultItem* ResultItem::create() { return toolscreens::initialised(new ResultItem()); }

// Pairs with the retain in init(); allInfo_ is still null when init() failed before reaching it.
ResultItem::~ResultItem() {
    if (allInfo_) allInfo_->release();
}

bool ResultItem::init() {
    if (!engine::Layer::init()) return false;
    engine::Menu* menu = layEventRow(this);
    allInfo_ = engine::Dictionary::create();
    allInfo_->retain();
    const float top = eventRowHeight(), text = res(50);
    toolscreens::RowCursor cursor(this, this, kEventRowTouchPriority, top);
    cursor.label("ResultID");
    cursor.box(kIDTag, res(180))->setFontColor(toolscreens::kRed);
    cursor.label("最小翻倍");
    cursor.box(kMinTag, res(180))->setInputMode(engine::EditBoxInputMode::Decimal);
    cursor.label("最大翻倍");
    cursor.box(kMaxTag, res(180))->setInputMode(engine::EditBoxInputMode::Decimal);

    // State 0 is the plain caption and state 1 the blue one; onCheckCallback() takes index 1 as
    // "search this machine".
    auto toggle = [&](const char* caption) {
        engine::MenuItemToggle* made = engine::MenuItemToggle::create(nullptr, nullptr,
            {engine::MenuItemLabel::create(textLabel(caption, text)),
             engine::MenuItemLabel::create(textLabel(caption, text, toolscreens::kBlue))});
        made->setAnchorPoint({0, 1});
        made->setPosition(cursor.x(), top);
        menu->addChild(made);
        cursor.skip(res(200) - toolscreens::RowCursor::gap());
        return made;
    };
    slot0_ = toggle("第一关");
    slot1_ = toggle("第二关");

    const float second = top - res(100);
    cursor.line(second);
    auto list = [&](const char* caption, engine::SEL_MenuHandler chosen) {
        cursor.label(caption);
        DropDownList* made = DropDownList::create(textLabel("", text, toolscreens::kBlue), {res(300), res(70)});
        for (const char* count : kCounts) made->addLabel(textLabel(count, text));
        // Selected before the target is set, so this first selection cannot reach a callback,
        // which would use scatterList_ or bonusList_ while it is still null.
        made->setSelectedIndex(0);
        made->setTarget(this, chosen);
        made->setPosition(cursor.x(), second - res(70));
        addChild(made, 5);
        cursor.skip(res(300));
        return made;
    };
    scatterList_ = list("scatter", menu_selector(ResultItem::onScatterCallback));
    bonusList_ = list("bonus", menu_selector(ResultItem::onBonusCallback));
    cursor.label("数量");
    cursor.box(kCountTag, res(300), "1")->setPlaceHolder("1");

    addCheckAndDelete(menu, second, [this] { onCheckCallback(); }, [this] { onDeleteCallback(); });
    underlineEventRow(this);
    return true;
}

// Null for a tag that is not an edit box. The row's own calls use the result unchecked, relying on
// init() having made all four boxes.
engine::EditBox* ResultItem::box(int tag) const { return dynamic_cast<engine::EditBox*>(getChildByTag(tag)); }

void ResultItem::setResultID(int id) {
    resultID_ = id;
    box(kIDTag)->setText(engine::stringf("%d", id));
}

// Works on a deep copy, so later changes to the caller's dictionary do not reach the row. Null
// gives an empty dictionary. The identifier and the saved mark are not touched and have to be set
// apart.
void ResultItem::setAllInfo(engine::Dictionary* info) {
    engine::Dictionary* copy = info ? info->deepCopy() : engine::Dictionary::create();
    engine::assignRetained(allInfo_, copy);
    bonusSymbols_ = toolscreens::intAt(copy, "BonusArrayCount");
    scatters_ = toolscreens::intAt(copy, "ScattersCount");
    // The counts are assigned above directly, so they do not depend on the list calling back. A
    // count of 4 selects entry 2, and 0 selects entry 0.
    scatterList_->setSelectedIndex(entryOfCount(scatters_));
    bonusList_->setSelectedIndex(entryOfCount(bonusSymbols_));
    box(kMinTag)->setText(engine::stringf("%0.1f", double(toolscreens::floatAt(copy, "Min"))));
    box(kMaxTag)->setText(engine::stringf("%0.1f", double(toolscreens::floatAt(copy, "Max"))));
    box(kCountTag)->setText(engine::stringf("%d", toolscreens::intAt(copy, "ResultCount")));
    // The key's presence alone turns the toggle on, since a check writes no key for a machine that
    // was not chosen.
    slot0_->setSelectedIndex(copy->objectForKey("Slot_0") ? 1 : 0);
    slot1_->setSelectedIndex(copy->objectForKey("Slot_1") ? 1 : 0);
}

void ResultItem::onScatterCallback(engine::Ref*) { scatters_ = countOfEntry(scatterList_->getSelectedIndex()); }
void ResultItem::onBonusCallback(engine::Ref*) { bonusSymbols_ = countOfEntry(bonusList_->getSelectedIndex()); }

void ResultItem::tell(const std::string& title, const std::string& message) {
    lastTitle_ = title;
    lastMessage_ = message;
    engine::showMessageBox(title, message);
}

bool ResultItem::onCheckCallback() {
    const bool stages[2] = {slot0_->getSelectedIndex() == 1, slot1_->getSelectedIndex() == 1};
    int id = 0, count = 0;
    const bool idRead = toolscreens::readCount(box(kIDTag)->getText(), &id);
    const bool countRead = toolscreens::readCount(box(kCountTag)->getText(), &count);
    // strtof gives 0 for text that does not start with a number, so an empty or wordy box counts
    // as a rate of 0.
    const float minRate = std::strtof(box(kMinTag)->getText().c_str(), nullptr);
    const float maxRate = std::strtof(box(kMaxTag)->getText().c_str(), nullptr);
    // Asking for scatters or bonus symbols lifts both tests on the rates below: 0 to 0 with 3
    // scatters passes, but without them it is refused.
    const bool specials = scatters_ != 0 || bonusSymbols_ != 0;
    // The typed identifier is only asked for here: it replaces the row's once the check passes,
    // so a refused check never renames a saved row that steps refer to.
    if (!stages[0] && !stages[1]) return refuse("失败", "至少选择一个关卡");
    if (!idRead || id <= 0) return refuse("失败", "ID应为正整数！");
    // Comes after the test for a positive number because this question can also move the editor's
    // identifier counter up.
    if (handleLayer_ && handleLayer_->checkResultMultID(this, id)) return refuse("失败", "有重复ID");
    if (minRate < 0.1f && maxRate < 0.1f && !specials) return refuse("失败", "全是0啊！");
    if (minRate > maxRate && !specials) return refuse("失败", "max要比min大");
    if (!countRead || count <= 0) return refuse("失败", "数量不能小于1");

    // The new results are gathered apart: a machine that finds none leaves the row's old ones.
    engine::Dictionary* info = engine::Dictionary::create();
    std::string report;
    GameUser* user = GameUser::currentUser();
    for (int h = 0; h < 2; ++h) {
        report += engine::stringf("第%d关:\n", h + 1);
        if (!stages[h]) {
            report += "NULL";
            continue;
        }
        // The index set here is read back below to name the list: h = 1 stores its results under
        // "Slot_1", the key setAllInfo() looks for.
        user->setCurrentSlotsIndex(h);
        engine::Array* found = slots::tools::testWinningDetails(user->getCurrentSlots(), minRate, maxRate, scatters_,
                                                                bonusSymbols_, count);
        // One machine without results refuses the whole check, even when the other has already
        // filled `info`, which is then dropped.
        if (!found) return refuse("失败", engine::stringf("第%d关找不到啊= =！", h + 1));
        // These five entries are the same for both machines, so a second pass just writes them
        // again. The rates are kept to one decimal: 2.34 is searched as typed but stored as "2.3".
        info->setObject(engine::String::createWithFormat("%0.1f", double(minRate)), "Min");
        info->setObject(engine::String::createWithFormat("%0.1f", double(maxRate)), "Max");
        info->setObject(engine::String::createWithFormat("%d", scatters_), "ScattersCount");
        info->setObject(engine::String::createWithFormat("%d", bonusSymbols_), "BonusArrayCount");
        info->setObject(engine::String::createWithFormat("%d", count), "ResultCount");
        auto* kept = engine::Array::create();
        for (engine::Ref* item : *found) {
            auto* result = dynamic_cast<engine::Dictionary*>(item);
            if (!result) continue;
            const float rate = toolscreens::floatAt(result, "WinRate");
            report += engine::stringf("rate: %0.1f, scatter: %d, bonus %d\n", double(rate),
                                      toolscreens::intAt(result, "ScatterSymbolCount"), toolscreens::intAt(result, "BonusSymbolCount"));
            // Only the rate and the reels are kept, the rate under another key: "WinRate" in the
            // search result becomes "WinningRate" here.
            auto* designed = engine::Dictionary::create();
            designed->setObject(engine::String::createWithFormat("%0.1f", double(rate)), "WinningRate");
            if (engine::Ref* reels = result->objectForKey("WinningReels")) designed->setObject(reels, "WinningReels");
            kept->addObject(designed);
        }
        info->setObject(kept, engine::stringf("Slot_%d", user->getCurrentSlotsIndex()));
    }
    // Reached only when no chosen machine failed. The box already shows this number, so the member
    // is set without setResultID().
    resultID_ = id;
    engine::assignRetained(allInfo_, info);
    tell("成功", report);
    // Read before the mark is set: only a row's first successful check asks the editor for another
    // row, and checking it again adds none.
    const bool wasSaved = didSave_;
    markDidSave();
    if (!wasSaved && handleLayer_) handleLayer_->addNewItemToScrollUp(nullptr);
    return true;
}

void ResultItem::onDeleteCallback() {
    // A row not yet saved stays in the list. The call comes last because the editor holds the row
    // and may let go of it here.
    if (didSave_ && handleLayer_) handleLayer_->removeItemFromScrollUp(this);
}
