#include "model/rules/SlotsHandler.h"

namespace {
SlotsHandler* g_slotsHandler = nullptr;
}

SlotsHandler::SlotsHandler() : slots_(engine::Dictionary::create()) { slots_->retain(); }

SlotsHandler::~SlotsHandler() { slots_->release(); }

SlotsHandler* SlotsHandler::sharedSlotsHandler() {
    if (!g_slotsHandler) g_slotsHandler = new SlotsHandler;
    return g_slotsHandler;
}

void SlotsHandler::purgeSharedSlotsHandler() {
    if (g_slotsHandler) g_slotsHandler->release();
    g_slotsHandler = nullptr;
}

Slots* SlotsHandler::getSlotsWithID(int index) {
    if (auto* cached = dynamic_cast<Slots*>(slots_->objectForKey(index))) return cached;
    Slots* made = Slots::createWithSlotsID(index);
    if (made) slots_->setObject(made, index);
    return made;
}
