#pragma once
// The game's sound output: one music channel and any number of effects. The desktop host
// installs the SDL_mixer backend; headless the recording backend stands in, so tests can ask
// what was heard. Volumes are 0 to 1; effect play ids start at 1 (0 means nothing played).

#include <string>

namespace engine {

class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    // The installed backend; until one is installed, a process-wide recording backend.
    static AudioEngine* getInstance();
    // Installs a backend (not owned); null goes back to the recording backend.
    static void setInstance(AudioEngine* engine);

    // Music channel.
    virtual void preloadBackgroundMusic(const std::string& file) = 0;
    // Starts the file from the beginning, replacing what plays.
    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    // releaseData also drops the loaded file.
    virtual void stopBackgroundMusic(bool releaseData = false) = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    [[nodiscard]] virtual bool isBackgroundMusicPlaying() const = 0;
    [[nodiscard]] virtual float getBackgroundMusicVolume() const = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;

    // Effects.
    virtual void preloadEffect(const std::string& file) = 0;
    virtual unsigned playEffect(const std::string& file, bool loop = false) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    [[nodiscard]] virtual float getEffectsVolume() const = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual void unloadEffect(const std::string& file) = 0;
};

// Volumes outside 0..1 are clamped by every backend.
float clampVolume(float volume);

}  // namespace engine
