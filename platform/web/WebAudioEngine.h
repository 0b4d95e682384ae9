#pragma once
// The game's sound in the browser: Web Audio behind the engine's audio interface. Files are read
// from the page's file system (the packed resources) and decoded once by the browser
// (decodeAudioData plays the MP3s); the music is one looping source, effects are sources of their
// own that overlap. The page's audio context starts suspended until the player first touches
// the page (the browser's autoplay rule); sounds asked for before then are skipped, not queued.

#include <string>

#include "engine/audio/AudioEngine.h"

namespace slots::web {

class WebAudioEngine : public engine::AudioEngine {
public:
    WebAudioEngine();

    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    [[nodiscard]] bool isBackgroundMusicPlaying() const override;
    [[nodiscard]] float getBackgroundMusicVolume() const override { return musicVolume_; }
    void setBackgroundMusicVolume(float volume) override;

    void preloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file, bool loop) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    [[nodiscard]] float getEffectsVolume() const override { return effectsVolume_; }
    void setEffectsVolume(float volume) override;
    void unloadEffect(const std::string& file) override;

private:
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    std::string musicPath_;  // the page file of the music last asked for
    unsigned nextEffectId_ = 1;
};

}  // namespace slots::web
