#pragma once
// What the level bar shows of the player: the level and the experience within it. The level bar
// reads it through a reader the game installs (the player profile fills it in), so the UI kit
// does not depend on the profile.

#include <functional>

struct LevelProgress {
    int level = 1;
    int currentLevelExp = 0;  // experience gained in this level
    int nextLevelMaxExp = 1;  // experience this level needs
};

using LevelProgressReader = std::function<LevelProgress()>;
