/*
 * Puts a count between a "-" and a "+" button; every press goes through setSymbolCount, which
 * keeps the stored number and the number shown in step.
 */
#include "tools/screens/SymbolItem.h"

#include <climits>

#include "engine/core/StringFormat.h"
#include "tools/screens/EditorParts.h"

using toolscreens::res;

SymbolItem* SymbolItem::createWithSymbol(int symbolType, int count) {
    auto* item = new SymbolItem();
    if (!item->initWithSymbol(symbolType, count)) {
        delete item;
        return nullptr;
    }
    return engine::autoreleased(item);
}

bool SymbolItem::initWithSymbol(int symbolType, int count) {
    if (!engine::Node::init()) return false;
    symbolType_ = symbolType;
    // A negative start count is taken as 0, so the floor that "-" keeps holds from the beginning.
    symbolCount_ = count < 0 ? 0 : count;
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    reduce_ = toolscreens::textButton("-", res(120), [this] { onReduceCallback(); });
    reduce_->setPosition(0, 0);
    add_ = toolscreens::textButton("+", res(120), [this] { onAddCallback(); });
    add_->setPosition(res(200), 0);
    menu->addChild(reduce_);
    menu->addChild(add_);
    addChild(menu);
    countLabel_ = toolscreens::textLabel("", float(int(res(120)) / 2));
    countLabel_->setPosition(res(100), 0);
    addChild(countLabel_);
    // The label was made with an empty text; this writes the first number into it.
    setSymbolCount(symbolCount_);
    return true;
}

void SymbolItem::setSymbolCount(int count) {
    symbolCount_ = count;
    countLabel_->setString(engine::stringf("%d", count));
}

void SymbolItem::onReduceCallback() {
    if (symbolCount_ > 0) setSymbolCount(symbolCount_ - 1);
}

void SymbolItem::onAddCallback() {
    // Stops at INT_MAX, since adding 1 there would overflow a signed int.
    if (symbolCount_ < INT_MAX) setSymbolCount(symbolCount_ + 1);
}

void SymbolItem::setRefused(bool refused) { countLabel_->setColor(refused ? toolscreens::kRed : toolscreens::kBlack); }
