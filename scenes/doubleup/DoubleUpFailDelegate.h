#pragma once
// Told how the double-up's loss screen ended: the player gave up, or bought the win back and
// plays on.

#include "ui/board/CCAlertBaseDelegate.h"

class DoubleUpFailDelegate : public CCAlertBaseDelegate {
public:
    virtual void alertFailAndQuit(CCAlertBase* alert) {}
    virtual void alertFailButContinue(CCAlertBase* alert) {}
};
