#pragma once
// Told when a chest of the chest game is opened and when its opening has played out.

class Chest;

class ChestDelegate {
public:
    virtual ~ChestDelegate() = default;
    virtual void chestDidActive(Chest* chest) {}
    virtual void chestWillActive(Chest* chest) {}
};
