/*
 * Plays music tracks and sound effects by number, looking up their file names and obeying the
 * player's two sound switches. currentBackground_ is the track started last and lastBackground_
 * the one playLastBackgroundSound brings back. A fade is a per-frame update on the scheduler: it
 * lowers the volume to 0, starts the target track through playBackground and raises it to the
 * target volume. The volume itself lives in the audio engine and is read again on each frame.
 */
#include "ui/sound/GameSound.h"


#include "config/AppSetting.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/WorldReset.h"
#include "engine/run/Director.h"
#include "engine/run/Scheduler.h"

namespace {

// Float sums of frame times miss round volumes by a hair (12 x 1/60 taken from 1.0 is not
// exactly 0.8); a fade counts a volume this close to its goal as there, far below one frame's
// step.
constexpr float kVolumeSlack = 1e-5f;

// Null stands for a track without a file; the callers then do nothing.
const char* backgroundFile(SoundBackground track) {
    switch (track) {
        case SoundBackgroundLobby: return "LobbyBG.mp3";
        case SoundBackgroundGame: return "GameBg.mp3";
        default: return nullptr;
    }
}

const char* effectFile(SoundEffect effect) {
    // The effect's number is the index, so an entry put in or taken out moves every later sound.
    // Null entries keep the place of numbers without a file.
    static const char* const kFiles[] = {
        nullptr,                    // 0
        "button.mp3",               // 1
        "reel_0.wav",               // 2
        "big_win.mp3",              // 3
        "mega_win.mp3",             // 4
        "super_win.mp3",            // 5
        "coins_effect.mp3",         // 6
        "level_up.wav",             // 7
        "reward_bad.mp3",           // 8
        "reward_good.mp3",          // 9
        "bonus_claim.mp3",          // 10
        "bonus_ready.mp3",          // 11
        "coins.wav",                // 12
        "5_of_a_kind.mp3",          // 13
        "win_coins_high.mp3",       // 14
        "win_coins_low.mp3",        // 15
        "free_spin.wav",            // 16
        "free_spin.wav",            // 17
        "break_pot.mp3",            // 18
        "jewel_fly.mp3",            // 19
        "get_reward.mp3",           // 20
        "alert_show.mp3",           // 21
        "alert_dismis.mp3",         // 22
        "double_reward_good.wav",   // 23
        "double_reward_bad.wav",    // 24
        nullptr,                    // 25
        nullptr,                    // 26
        "spicial_symbol_0.mp3",     // 27
        "spicial_symbol_0.mp3",     // 28
        "spicial_symbol_0.mp3",     // 29
        "spicial_symbol_0.mp3",     // 30
        "spicial_symbol_0.mp3",     // 31
        "symbol_wild.mp3",          // 32
        "symbol_bonus.mp3",         // 33
        "symbol_scatter.mp3",       // 34
    };
    int n = int(effect);
    // An enum can hold a number outside the table, so both ends are checked before indexing.
    if (n < 0 || n >= int(sizeof(kFiles) / sizeof(kFiles[0]))) return nullptr;
    return kFiles[n];
}

engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }

engine::SharedInstance<GameSound> gShared(engine::ResetStage::Screens);

bool musicSwitchOn() { return AppSetting::currentAppSetting()->getIsBackgroundSoundOn(); }
bool effectSwitchOn() { return AppSetting::currentAppSetting()->getIsEffectSoundOn(); }

}  // namespace

GameSound* GameSound::sharedGameSound() {
    return gShared.getOrMake([] { return new GameSound(); });
}

engine::String* GameSound::fileWithSoundBackground(SoundBackground track) {
    const char* file = backgroundFile(track);
    return file ? engine::String::create(file) : nullptr;
}

engine::String* GameSound::fileWithSoundEffect(SoundEffect effect) {
    const char* file = effectFile(effect);
    return file ? engine::String::create(file) : nullptr;
}

void GameSound::preloadBackground(SoundBackground track) {
    if (const char* file = backgroundFile(track)) audio()->preloadBackgroundMusic(file);
}

void GameSound::preloadAllBackgrounds() {
    preloadBackground(SoundBackgroundLobby);
    preloadBackground(SoundBackgroundGame);
}

void GameSound::preloadEffect(SoundEffect effect) {
    if (const char* file = effectFile(effect)) audio()->preloadEffect(file);
}

void GameSound::preloadAllEffects() {
    // Numbers without a file are skipped inside preloadEffect, and effects after
    // SoundEffectDoubleRewardBad are not loaded ahead here.
    for (int e = SoundEffectButton; e <= SoundEffectDoubleRewardBad; ++e) preloadEffect(SoundEffect(e));
}

void GameSound::unloadEffect(SoundEffect effect) {
    // Works by file, so unloading effect 16 also unloads free_spin.wav for effect 17.
    if (const char* file = effectFile(effect)) audio()->unloadEffect(file);
}

void GameSound::playBackground(SoundBackground track, bool loop) {
    // Checked before the music switch, so a stop gets through even when music is turned off.
    if (track == SoundBackgroundNone) {
        stopBackground();
        return;
    }
    if (!musicSwitchOn()) return;
    if (track == currentBackground_) return;  // a playing track is not restarted
    // Only a looping track is remembered for later; a track played once clears the memory, so
    // playLastBackgroundSound does not repeat it.
    lastBackground_ = loop ? track : SoundBackgroundNone;
    const char* file = backgroundFile(track);
    if (!file) return;
    currentBackground_ = track;
    audio()->playBackgroundMusic(file, loop);
}

void GameSound::stopBackground() {
    // The fade has to end first: with no current track, its next frames would work towards
    // starting the target again.
    unscheduleFade();
    audio()->stopBackgroundMusic(false);
    currentBackground_ = SoundBackgroundNone;
    lastBackground_ = SoundBackgroundNone;
}

// Brings back the remembered track, for example once the music switch is on again. It does nothing
// while the engine still plays something.
void GameSound::playLastBackgroundSound() {
    if (!musicSwitchOn() || lastBackground_ == SoundBackgroundNone) return;
    if (audio()->isBackgroundMusicPlaying()) return;
    const char* file = backgroundFile(lastBackground_);
    if (!file) return;
    audio()->playBackgroundMusic(file, true);
    currentBackground_ = lastBackground_;
}

void GameSound::fadeToBackground(SoundBackground track, float targetVolume) {
    // The exact comparison can match because update sets the target volume itself at the end of a
    // fade, not a sum close to it.
    if (track == currentBackground_ && audio()->getBackgroundMusicVolume() == targetVolume) return;
    // Set even while the music switch is off, so that playLastBackgroundSound can start this track
    // later.
    lastBackground_ = track;
    targetBackground_ = track;
    targetVolume_ = targetVolume;
    // Removes a fade in progress, so the object is registered once and heads for the new target.
    unscheduleFade();
    engine::Director::getInstance()->getScheduler()->scheduleUpdateForTarget(this, 0, false);
}

// The volume changes by 1.0 per second. Going from one track at full volume to another takes about
// one second down and one second up.
void GameSound::update(float dt) {
    const float v = audio()->getBackgroundMusicVolume();
    if (targetBackground_ == currentBackground_) {
        const float t = targetVolume_;
        float next = v;
        // Stops at the goal instead of overshooting: from 0.95 with a frame of 0.1 s and a goal of
        // 1.0, the result is 1.0, not 1.05.
        if (v < t) next = v + dt >= t - kVolumeSlack ? t : v + dt;
        else if (v > t) next = v - dt <= t + kVolumeSlack ? t : v - dt;
        // Also true when the volume was at the goal from the start, so such a fade ends after one
        // frame.
        if (next == t) unscheduleFade();
        audio()->setBackgroundMusicVolume(next);
        return;
    }
    // Another track (or none) plays: take it down first, then start the target silently so the
    // next frames raise it under the branch above.
    if (v <= 0) {
        // Once this succeeds, currentBackground_ equals the target and the next frame takes the
        // branch above. With SoundBackgroundNone as the target, it stops the music and the fade
        // instead. While the music switch is off nothing starts, and the call is repeated on each
        // frame.
        playBackground(targetBackground_, true);
        return;
    }
    float next = v - dt;
    // Set to exactly 0 at the end, because the track is changed only once the volume reads 0 or
    // less.
    audio()->setBackgroundMusicVolume(next <= kVolumeSlack ? 0.0f : next);
}

void GameSound::pauseBackgroundMusic() { audio()->pauseBackgroundMusic(); }

void GameSound::resumeBackgroundMusic() {
    if (musicSwitchOn()) audio()->resumeBackgroundMusic();
}

// During a fade this only moves its starting point, as update continues from whatever volume it
// reads.
void GameSound::setBackgroundVolume(float volume) { audio()->setBackgroundMusicVolume(volume); }

// Returns the engine's play id, which stopEffect takes, or 0 when the switch is off or the effect
// has no file.
unsigned GameSound::playEffect(SoundEffect effect, bool loop) {
    if (!effectSwitchOn()) return 0;
    const char* file = effectFile(effect);
    if (!file) return 0;
    return audio()->playEffect(file, loop);
}

void GameSound::stopEffect(unsigned playId) { audio()->stopEffect(playId); }

// The scheduler's registration is the only record of a running fade; there is no flag to keep in
// step with it.
bool GameSound::isFading() const { return engine::Director::getInstance()->getScheduler()->hasUpdate(this); }

void GameSound::unscheduleFade() { engine::Director::getInstance()->getScheduler()->unscheduleUpdate(this); }
