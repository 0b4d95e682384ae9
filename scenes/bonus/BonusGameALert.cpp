#include "scenes/bonus/BonusGameALert.h"

#include "scenes/bonus/BonusGameAAlert.h"
#include "scenes/bonus/BonusGameBAlert.h"

BonusGameALert* BonusGameALert::createWithIndex(int machineIndex) {
    switch (machineIndex) {
        case 0: return BonusGameAAlert::create();
        case 1: return BonusGameBAlert::create();
        default: return nullptr;
    }
}
