#include "scenes/bonus/BonusGameALert.h"

#include "scenes/bonus/BonusGameAAlert.h"

BonusGameALert* BonusGameALert::createWithIndex(int machineIndex) {
    switch (machineIndex) {
        case 0: return BonusGameAAlert::create();
        default: return nullptr;
    }
}
