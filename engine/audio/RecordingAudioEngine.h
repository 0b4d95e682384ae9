#pragma once
// An audio backend that plays nothing and remembers everything: the calls in order and the
// state a listener would hear (which track, playing or paused, volumes, looping effects).

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"

namespace engine {

struct AudioEvent {
    enum class Kind { PreloadMusic, PlayMusic, StopMusic, PauseMusic, ResumeMusic, MusicVolume, PreloadEffect,
                      PlayEffect, StopEffect, StopAllEffects, EffectsVolume, UnloadEffect };
    Kind kind;
    std::string file;   // empty where the call names none
    bool loop = false;
    unsigned id = 0;    // effect play id
    float volume = 0;   // volume calls

    AudioEvent(Kind k, std::string f = {}, bool l = false, unsigned i = 0)
        : kind(k), file(std::move(f)), loop(l), id(i) {}
};

class RecordingAudioEngine : public AudioEngine {
public:
    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic(bool releaseData = false) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    [[nodiscard]] bool isBackgroundMusicPlaying() const override { return musicPlaying_ && !musicPaused_; }
    [[nodiscard]] float getBackgroundMusicVolume() const override { return musicVolume_; }
    void setBackgroundMusicVolume(float volume) override;

    void preloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file, bool loop = false) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    [[nodiscard]] float getEffectsVolume() const override { return effectsVolume_; }
    void setEffectsVolume(float volume) override;
    void unloadEffect(const std::string& file) override;

    // When set, a file that FileUtils cannot find plays nothing (id 0), as on a real device.
    void setRequireFiles(bool require) { requireFiles_ = require; }

    [[nodiscard]] const std::vector<AudioEvent>& events() const { return events_; }
    // Files of every effect started, in order.
    [[nodiscard]] std::vector<std::string> effectsPlayed() const;
    [[nodiscard]] const std::string& currentMusic() const { return musicFile_; }
    [[nodiscard]] bool isMusicLooping() const { return musicLoop_; }
    [[nodiscard]] bool isMusicPaused() const { return musicPaused_; }
    // Looping effects still sounding, by play id.
    [[nodiscard]] const std::map<unsigned, std::string>& loopingEffects() const { return looping_; }
    [[nodiscard]] bool isEffectLoaded(const std::string& file) const { return loadedEffects_.count(file) > 0; }
    [[nodiscard]] bool isMusicLoaded(const std::string& file) const { return loadedMusic_.count(file) > 0; }
    // Forgets the events and the state (volumes back to 1).
    void reset();

private:
    [[nodiscard]] bool fileUsable(const std::string& file) const;

    std::vector<AudioEvent> events_;
    std::string musicFile_;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    bool musicLoop_ = false;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    unsigned nextEffectId_ = 1;
    std::map<unsigned, std::string> looping_;
    std::set<std::string> loadedEffects_;
    std::set<std::string> loadedMusic_;
    bool requireFiles_ = false;
};

}  // namespace engine
