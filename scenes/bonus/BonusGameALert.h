#pragma once
// The common base of the two bonus screens, and the one way the game scene makes the screen of
// a machine's bonus game. The back key is ignored for the whole of either game.

#include "ui/board/CCAlertBase.h"

class BonusGameALert : public CCAlertBase {
public:
    // The bonus screen of machine `machineIndex` (0: the jars, 1: the chests), not yet built:
    // the game scene builds it (createView) when it shows it. Null for a machine without one.
    static BonusGameALert* createWithIndex(int machineIndex);

    void keyBackClicked() override {}

protected:
    BonusGameALert() = default;
};
