#pragma once
// The machine's five reels on the stand-in game layer, placed as the game scene places them,
// with the machine's atlases loaded; the stops of a wanted result found with the machine's own
// evaluation; the reels stepped until they rest.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Array.h"
#include "model/rules/Slots.h"
#include "model/rules/SpinResult.h"
#include "scenes/reels/ReelSprite.h"
#include "tests/scenes/ScreenTest.h"

namespace slots::test {

// Counts the reels' calls and, like the game layer, fixes the wilds once all five wait.
class ReelsDelegate : public ReelSpriteDelegate {
public:
    void reelSpriteDidStartSpinAction(ReelSprite*) override { ++started; }
    void reelSpriteDidStopSpinAction(ReelSprite*) override { ++stopped; }
    void reelSpriteWillFixWild(ReelSprite*) override;

    engine::Array* reels = nullptr;  // not retained
    int started = 0, stopped = 0, waiting = 0;
};

class ReelsTest : public ScreenTest {
protected:
    // Machine `index` made current with its atlases, and its five reels on the game layer.
    void showMachine(int index);
    // The stops whose evaluation `wanted` accepts (searched over random stops, seeded); the
    // profile's experience and win-control counter are left as they were.
    std::array<int, kReelCount> findStops(const std::function<bool(SpinResult*)>& wanted, int tries = 20000);
    // Spins through the profile onto `stops` and starts the reels.
    void spinOnto(const std::array<int, kReelCount>& stops);
    // Steps frames until every reel rests (at most `limit` seconds); the seconds it took.
    float runUntilIdle(float limit = 6);
    // Display types of the visible cells of reel `k`, bottom row first.
    std::vector<int> visibleTypes(int k) const;
    // Display types of the model's window of reel `k`, as the reels must show it at rest.
    std::vector<int> modelWindow(int k) const;
    ReelSprite* reel(int k) const { return static_cast<ReelSprite*>(reels->objectAtIndex(std::size_t(k))); }

    Slots* machine = nullptr;
    engine::RefPtr<engine::Array> reels;
    ReelsDelegate delegate;
};

}  // namespace slots::test
