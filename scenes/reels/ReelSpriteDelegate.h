#pragma once
// Told as a reel starts, comes to rest before the tall-wild fix, and stops for good; every call
// is empty by default. The game layer implements it.

class ReelSprite;

class ReelSpriteDelegate {
public:
    virtual ~ReelSpriteDelegate() = default;
    virtual void reelSpriteDidStartSpinAction(ReelSprite* reel) {}
    virtual void reelSpriteDidStopSpinAction(ReelSprite* reel) {}
    virtual void reelSpriteWillFixWild(ReelSprite* reel) {}
};
