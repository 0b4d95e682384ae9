/*
 * Keeps one machine per index in a shared instance: the first request makes and stores it, later
 * ones return the same object.
 */
#include "model/rules/SlotsHandler.h"

#include "engine/core/WorldReset.h"

namespace {
engine::SharedInstance<SlotsHandler> g_slotsHandler(engine::ResetStage::Model);
}

SlotsHandler::SlotsHandler() : slots_(engine::Dictionary::create()) { slots_->retain(); }

SlotsHandler::~SlotsHandler() { slots_->release(); }

SlotsHandler* SlotsHandler::sharedSlotsHandler() {
    return g_slotsHandler.getOrMake([] { return new SlotsHandler; });
}

void SlotsHandler::purgeSharedSlotsHandler() {
    g_slotsHandler.release();
}

Slots* SlotsHandler::getSlotsWithID(int index) {
    if (auto* cached = dynamic_cast<Slots*>(slots_->objectForKey(index))) return cached;
    Slots* made = Slots::createWithSlotsID(index);
    // Stored under the requested index, not getSlotsID(). A failure is not stored, so the next
    // call tries again.
    if (made) slots_->setObject(made, index);
    return made;
}
