#pragma once
// Which reel settings a lookup wants. Events 0 and 2 use the normal-play settings (cached under
// "Reel_<machine>normal.plist"); every reel of the game is built with event 2.

enum ReelSpinEvent : int {
    kReelSpinEventDefault = 0,
    kReelSpinEventSpecial = 1,
    kReelSpinEventNormal = 2,
};
