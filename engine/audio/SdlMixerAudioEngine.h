#pragma once
// The desktop's sound: SDL_mixer with one music channel and a pool of effect channels, so
// effects overlap. Music is decoded whole into memory and looped on its own mixer channel: the
// mixer repeats a chunk sample-exactly, and the decoder honours the encoder delay and padding our
// MP3s carry, so a looping track has no seam. Volumes are kept as floats here (0-1); the mixer
// only knows 129 steps, and a fade that adds dt each frame would stall on them if it read the
// rounded value back.
//
// When no audio device opens, the backend runs silent: every call keeps the same state a
// listener would hear (playing, paused, volumes, ids), so the game behaves the same.

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"

struct Mix_Chunk;

namespace engine {

struct AudioOptions {
    int frequency = 44100;    // Hz
    int bufferFrames = 1024;  // mixer buffer, frames (about 23 ms at 44.1 kHz)
    int effectChannels = 16;  // effects that can sound at once before the pool grows
    int maxEffectChannels = 64;
};

class SdlMixerAudioEngine : public AudioEngine {
public:
    SdlMixerAudioEngine() = default;
    ~SdlMixerAudioEngine() override;
    SdlMixerAudioEngine(const SdlMixerAudioEngine&) = delete;
    SdlMixerAudioEngine& operator=(const SdlMixerAudioEngine&) = delete;

    // Opens the audio device (initialising SDL's audio if needed); false, and silent from then
    // on, when there is none.
    bool open(const AudioOptions& options = {});
    void close();
    [[nodiscard]] bool isOpen() const { return open_; }

    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic(bool releaseData = false) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    [[nodiscard]] bool isBackgroundMusicPlaying() const override;
    [[nodiscard]] float getBackgroundMusicVolume() const override { return musicVolume_; }
    void setBackgroundMusicVolume(float volume) override;

    void preloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file, bool loop = false) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    [[nodiscard]] float getEffectsVolume() const override { return effectsVolume_; }
    void setEffectsVolume(float volume) override;
    void unloadEffect(const std::string& file) override;

    // Effects sounding now (looping or not), for tests and the debug overlay.
    [[nodiscard]] int effectsPlaying() const;
    // Frames (samples per channel) of a loaded sound, 0 when not loaded.
    [[nodiscard]] std::size_t loadedFrames(const std::string& file) const;
    [[nodiscard]] int channelCount() const { return channels_; }
    // The mixer's integer volume for a float volume (0-128).
    [[nodiscard]] static int mixerVolume(float volume);

private:
    // The loaded sound of a file (decoded on first use); null when it cannot be found or decoded.
    Mix_Chunk* chunkFor(std::map<std::string, Mix_Chunk*>& cache, const std::string& file);
    int freeEffectChannel();
    void freeAll();

    bool open_ = false;
    bool ownsAudioSubsystem_ = false;
    AudioOptions options_;
    int channels_ = 0;  // mixer channels: 0 is the music's, the rest are the effect pool

    std::map<std::string, Mix_Chunk*> music_;    // file -> decoded track
    std::map<std::string, Mix_Chunk*> effects_;  // file -> decoded effect
    std::string musicFile_;
    bool musicPlaying_ = false;  // what a listener hears when the device is silent
    bool musicPaused_ = false;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    unsigned nextEffectId_ = 1;
    std::vector<unsigned> channelIds_;  // play id on each channel (0: none)
    std::vector<std::uint64_t> channelStarts_;  // when each channel's effect started (play count)
    std::uint64_t plays_ = 0;
};

}  // namespace engine
