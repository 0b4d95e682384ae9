#pragma once
// What the machine's screens ask of the game layer: coin rain for bonus wins, the rain's
// shadow under a settlement alert, stars flying to the level bar and the bar's refresh, and a
// reset of the win presentation when an alert opens over it. The game layer implements it; a
// stand-alone reels scene or a test does too. Screens find it as the running scene's child
// tagged kGameLayerTag.

#include "engine/core/Geometry.h"

class CCAlertBaseDelegate;
namespace engine {
class Ref;
}  // namespace engine

class GameLayerServices {
public:
    // The tag of the game layer under the running scene.
    static constexpr int kGameLayerTag = 79190;

    virtual ~GameLayerServices() = default;

    // Starts a new coin rain over the screen (any earlier one is forgotten).
    virtual void addCoinsRain() = 0;
    // Lets the rain's coins fall out and removes it.
    virtual void removeCoinsRain() = 0;
    // Darkens the screen under the coin rain, when one is falling.
    virtual void addParticleShadow() = 0;
    // Stars from `worldPoint` (world design points) to the level bar, which refreshes when
    // they arrive; gives the seconds until the last star arrives (0 when none fly).
    virtual float addFlyingStars(const engine::Point& worldPoint) = 0;
    // The level bar shows the player's level and experience again.
    virtual void updataLevelPrompt() = 0;
    // Ends the win presentation's frames and animations (an alert opened over it).
    virtual void resetResultLayer() = 0;

    // The running scene's child tagged kGameLayerTag, when it offers these services.
    static GameLayerServices* runningGameLayer();
    // A node or an alert delegate as game-layer services, or null.
    static GameLayerServices* from(engine::Ref* object);
    static GameLayerServices* from(CCAlertBaseDelegate* delegate);
};
