#pragma once
// Every machine made so far, by machine index; machines are made once and kept.

#include "engine/core/Dictionary.h"
#include "engine/core/Ref.h"
#include "model/rules/Slots.h"

class SlotsHandler : public engine::Ref {
public:
    static SlotsHandler* sharedSlotsHandler();
    // Drops every machine (tests, tools that reload the configuration).
    static void purgeSharedSlotsHandler();
    ~SlotsHandler() override;

    // The cached machine, else a new one (kept), else null when it has no settings.
    Slots* getSlotsWithID(int index);

private:
    SlotsHandler();
    engine::Dictionary* slots_;  // retained, machine index -> Slots
};
