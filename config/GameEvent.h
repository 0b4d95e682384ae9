#pragma once
// The player's situation, which picks the win-control tables (kept in the player profile).
// Backed by int: a saved profile may hold any number, which the getters then refuse.

enum GameEvent : int {
    kGameEventNone = 0,         // no table: win control never intervenes
    kGameEventNormal = 1,       // normal play: folder "Normal"
    kGameEventLongOff = 2,      // back after seven days or more: folder "LongOff"
    kGameEventFirstCharge = 3,  // after a purchase: folder "FirstCharge"
};
