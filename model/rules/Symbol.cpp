/*
 * Derives a cell's playing type from its display type once, at construction, and asks the current
 * machine how many cells a wild covers.
 */
#include "model/rules/Symbol.h"

#include "model/data/GameUser.h"
#include "model/rules/Slots.h"

Symbol::Symbol(int showType) : trueSymbolType_(trueTypeOf(showType)), showSymbolType_(showType) {}

Symbol::~Symbol() {
    if (symbolName_) symbolName_->release();
}

Symbol* Symbol::createWithType(int showType) { return engine::autoreleased(new Symbol(showType)); }

int Symbol::trueTypeOf(int showType) {
    int t = showType % kSymbolTallOffset;
    return t < 0 ? t + kSymbolTallOffset : t;
}

void Symbol::setSymbolName(engine::String* name) {
    // The new name is retained before the old one is released, so setting the same object again
    // cannot free it.
    if (name) name->retain();
    if (symbolName_) symbolName_->release();
    symbolName_ = name;
}

int Symbol::getSymbolSize() const {
    if (showSymbolType_ != kSymbolWild) return 1;
    Slots* machine = GameUser::currentUserSlots();
    return machine ? machine->getSymbolWildSize() : 1;
}
