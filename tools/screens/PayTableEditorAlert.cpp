#include "tools/screens/PayTableEditorAlert.h"

#include "engine/core/StringFormat.h"
#include "engine/core/Value.h"
#include "model/data/GameUser.h"
#include "model/rules/Symbol.h"
#include "tools/SlotsTester.h"

using toolscreens::res;
using toolscreens::textLabel;

namespace {
// Symbol types that can have a pay-table entry, in the order the rows are shown.
constexpr int kFirstType = 1;
constexpr int kLastType = 13;
constexpr int kLongestRun = 5;  // "5 IN A ROW" is the first column
constexpr int kShortestRun = 2;
}  // namespace

PayTableEditorAlert* PayTableEditorAlert::create() { return buildToolAlert(new PayTableEditorAlert()); }

bool PayTableEditorAlert::createView() {
    if (getLayerCreated()) return true;
    ToolAlert::createView();
    const engine::Size win = getWinSize();
    const float column = res(330), row = res(80);
    addButton("Return", res(100), {win.width - 20, 20}, {1, 0}, [this] { onReturnCallback(); });
    engine::LabelTTF* title = textLabel("Pay Table, touch number to change. Base Spin count 1000", res(50));
    title->setAnchorPoint({0, 1});
    title->setPosition(0.5f * column, win.height - 10);
    addChild(title, 1);

    float y = win.height - 10 - 1.2f * row;
    const char* headers[] = {"SYMBOL", "5 IN A ROW", "4 IN A ROW", "3 IN A ROW", "2 IN A ROW"};
    for (int i = 0; i < 5; ++i) {
        engine::LabelTTF* header = textLabel(headers[i], res(50));
        header->setAnchorPoint({0.5f, 1});
        header->setPosition(column + column * float(i), y);
        addChild(header, 1);
    }
    y -= row;

    Slots* slots = GameUser::currentUserSlots();
    engine::Dictionary* table = slots ? slots->getRewardCfg() : nullptr;
    // Walk the symbol types the entries stand for (their keys are types, not positions: the
    // shipped tables skip 1 and 3), so every entry is shown and saved under its own type.
    for (int type = kFirstType; type <= kLastType; ++type) {
        auto* entry = table ? dynamic_cast<engine::Dictionary*>(table->objectForKey(engine::stringf("%d", type))) : nullptr;
        if (!entry) continue;
        Row edited;
        edited.symbolType = type;
        const float top = y;
        engine::Node* icon = toolscreens::symbolIcon(type, row * 0.9f);
        icon->setAnchorPoint({0.5f, 1});
        icon->setPosition(column, top);
        addChild(icon, 1);
        // Only the counts the entry pays for get a box, so saving adds no count it lacked.
        for (int count = kLongestRun; count >= kShortestRun; --count) {
            const engine::String* value = entry->stringForKey(engine::stringf("%d", count));
            if (!value) continue;
            engine::EditBox* box = toolscreens::numberBox({res(300), res(70)}, value->getCString(), this);
            box->setAnchorPoint({0.5f, 1});
            box->setPosition(column * float(kLongestRun - count + 2), top);
            box->setTouchPriority(kAlertTouchPriority - 1);
            addChild(box, 1);
            edited.cells.push_back({count, box});
        }
        rows_.push_back(edited);
        y -= row;
    }
    return true;
}

engine::EditBox* PayTableEditorAlert::boxOf(int symbolType, int count) const {
    for (const Row& row : rows_)
        if (row.symbolType == symbolType)
            for (const Cell& cell : row.cells)
                if (cell.count == count) return cell.box;
    return nullptr;
}

engine::Dictionary* PayTableEditorAlert::readTable() {
    auto* table = engine::Dictionary::create();
    bool ok = true;
    for (const Row& row : rows_) {
        auto* entry = engine::Dictionary::create();
        for (const Cell& cell : row.cells) {
            int value = 0;
            if (!toolscreens::readBox(cell.box, &value)) {
                ok = false;
                continue;
            }
            entry->setObject(engine::String::createWithFormat("%d", value), engine::stringf("%d", cell.count));
        }
        table->setObject(entry, engine::stringf("%d", row.symbolType));
    }
    return ok ? table : nullptr;
}

bool PayTableEditorAlert::onReturnCallback() {
    engine::Dictionary* table = readTable();
    if (!table) return false;
    if (Slots* slots = GameUser::currentUserSlots()) {
        slots->initReward(table);
        // Designed results were found with the old pay table: their rates no longer hold.
        slots::tools::purgeDesignedResultCache();
    }
    if (!isDidDismiss()) dismiss(false);
    return true;
}
