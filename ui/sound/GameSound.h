#pragma once
// The one place the game plays sound through: numbered effects and the two music tracks, the
// player's two sound switches (AppSetting), the track to restore after the music stopped, and
// the cross-fade between the lobby and the game track. Main thread only.

#include "engine/core/Ref.h"
#include "engine/core/Value.h"

// Music tracks.
enum SoundBackground : int {
    SoundBackgroundNone = 0,   // stops the music
    SoundBackgroundLobby = 1,  // "LobbyBG.mp3"
    SoundBackgroundGame = 2,   // "GameBg.mp3"
};

// Sound effects; every screen names its sounds by these numbers.
enum SoundEffect : int {
    SoundEffectNone = 0,
    SoundEffectButton = 1,
    SoundEffectReelStop = 2,
    SoundEffectBigWin = 3,
    SoundEffectMegaWin = 4,
    SoundEffectSuperWin = 5,
    SoundEffectCoinsEffect = 6,
    SoundEffectLevelUp = 7,
    SoundEffectRewardBad = 8,
    SoundEffectRewardGood = 9,
    SoundEffectBonusClaim = 10,
    SoundEffectBonusReady = 11,
    SoundEffectCoins = 12,
    SoundEffectFiveOfAKind = 13,
    SoundEffectWinCoinsHigh = 14,
    SoundEffectWinCoinsLow = 15,
    SoundEffectFreeSpin = 16,
    SoundEffectBonusGame = 17,
    SoundEffectBreakPot = 18,
    SoundEffectJewelFly = 19,
    SoundEffectGetReward = 20,
    SoundEffectAlertShow = 21,
    SoundEffectAlertDismiss = 22,
    SoundEffectDoubleRewardGood = 23,
    SoundEffectDoubleRewardBad = 24,
    // 25 and 26 have no file.
    SoundEffectSpecialSymbol0 = 27,
    SoundEffectSpecialSymbol1 = 28,
    SoundEffectSpecialSymbol2 = 29,
    SoundEffectSpecialSymbol3 = 30,
    SoundEffectSpecialSymbol4 = 31,
    SoundEffectSymbolWild = 32,
    SoundEffectSymbolBonus = 33,
    SoundEffectSymbolScatter = 34,
};

class GameSound : public engine::Ref {
public:
    // Made on first use and kept until a world reset.
    static GameSound* sharedGameSound();

    // The file of a track or effect, autoreleased; null for a number without a file.
    static engine::String* fileWithSoundBackground(SoundBackground track);
    static engine::String* fileWithSoundEffect(SoundEffect effect);

    void preloadBackground(SoundBackground track);
    void preloadAllBackgrounds();
    void preloadEffect(SoundEffect effect);
    // Effects 1 to 24 (the symbol sounds are never played, so they are not loaded).
    void preloadAllEffects();
    void unloadEffect(SoundEffect effect);

    // Starts a track unless it is the one already playing; track 0 stops the music.
    void playBackground(SoundBackground track, bool loop);
    void stopBackground();
    // Restarts the last looping track when the music switch is on and the channel is silent
    // (the app came back to the foreground).
    void playLastBackgroundSound();
    // Fades the music to `track` at `targetVolume` (0 to 1) at 1.0 of volume per second.
    void fadeToBackground(SoundBackground track, float targetVolume);
    // The fade's per-frame step; dt in seconds, usually 1/60.
    void update(float dt);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void setBackgroundVolume(float volume);

    // The audio engine's play id, 0 when nothing was played (effects switched off, no file).
    unsigned playEffect(SoundEffect effect, bool loop = false);
    void stopEffect(unsigned playId);

    [[nodiscard]] SoundBackground getCurrentBackground() const { return currentBackground_; }
    [[nodiscard]] SoundBackground getTargetBackground() const { return targetBackground_; }
    [[nodiscard]] float getTargetVolume() const { return targetVolume_; }
    [[nodiscard]] SoundBackground getLastBackground() const { return lastBackground_; }
    // Whether a fade is running.
    [[nodiscard]] bool isFading() const;

private:
    GameSound() = default;
    void unscheduleFade();

    SoundBackground currentBackground_ = SoundBackgroundNone;  // the track last started
    SoundBackground targetBackground_ = SoundBackgroundNone;   // where a fade is heading
    float targetVolume_ = 1;                                   // 0 to 1
    SoundBackground lastBackground_ = SoundBackgroundNone;     // looping track to restore
};
