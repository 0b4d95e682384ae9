/*
 * Plays music and effects through SDL_mixer, decoding each file once per cache and reusing the
 * chunk. open reserves channel 0 for music and groups the rest for effects; playEffect loads
 * through chunkFor, takes a channel from freeEffectChannel and records the play id and start order
 * for it. stopEffect finds its channel by that id. While the device is closed, the calls still
 * update flags, volumes and ids but skip the mixer. The two per-channel vectors are indexed by
 * mixer channel, so they must be resized whenever channels_ changes.
 */
#include "engine/audio/SdlMixerAudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr int kMusicChannel = 0;
// A group tag, not a channel number: it covers channel 1 and upwards.
constexpr int kEffectGroup = 1;
}  // namespace

SdlMixerAudioEngine::~SdlMixerAudioEngine() { close(); }

// Rounds to the nearest step instead of truncating: 0.5 gives 64, and 0.999 (127.87) gives the
// full 128.
int SdlMixerAudioEngine::mixerVolume(float volume) {
    return int(std::lround(clampVolume(volume) * MIX_MAX_VOLUME));
}

bool SdlMixerAudioEngine::open(const AudioOptions& options) {
    // A second call keeps the running device and ignores the new options; close first to change
    // them.
    if (open_) return true;
    options_ = options;
    // Ownership is remembered so that close shuts the subsystem down only if it was started here;
    // audio initialised elsewhere stays up.
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            logf(LogLevel::Warn, "audio: no audio subsystem (%s); the game plays silently", SDL_GetError());
            return false;
        }
        ownsAudioSubsystem_ = true;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(options.frequency, AUDIO_S16SYS, 2, options.bufferFrames) != 0) {
        logf(LogLevel::Warn, "audio: no audio device (%s); the game plays silently", Mix_GetError());
        Mix_Quit();
        if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsAudioSubsystem_ = false;
        return false;
    }
    // The defaults give 17 channels, 0 for music and 1 to 16 for effects. At least one effect
    // channel is requested, because freeEffectChannel falls back on channel 1.
    channels_ = Mix_AllocateChannels(1 + std::max(1, options.effectChannels));
    Mix_ReserveChannels(1);  // channel 0 is the music's: effects never take it
    Mix_GroupChannels(1, channels_ - 1, kEffectGroup);
    channelIds_.assign(std::size_t(channels_), 0);
    channelStarts_.assign(std::size_t(channels_), 0);
    open_ = true;
    // Volumes set while the device was closed have only been stored so far; they reach the mixer
    // here.
    Mix_Volume(kMusicChannel, mixerVolume(musicVolume_));
    for (int ch = 1; ch < channels_; ++ch) Mix_Volume(ch, mixerVolume(effectsVolume_));
    logf(LogLevel::Info, "audio: %s, %d effect channels", SDL_GetCurrentAudioDriver(), channels_ - 1);
    return true;
}

void SdlMixerAudioEngine::freeAll() {
    for (auto* cache : {&music_, &effects_}) {
        for (auto& [file, chunk] : *cache)
            if (chunk) Mix_FreeChunk(chunk);
        cache->clear();
    }
}

// Halts all channels, frees the chunks, then closes the device. Volumes and the id counter
// survive, so a later open applies the same levels and continues the numbering.
void SdlMixerAudioEngine::close() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    freeAll();
    Mix_CloseAudio();
    Mix_Quit();
    if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsAudioSubsystem_ = false;
    open_ = false;
    channels_ = 0;
    musicPlaying_ = false;
}

// Keys are the names as given, not the resolved paths. Music and effects have separate caches, so
// a file used as both is decoded twice, and unloading one copy leaves the other alone.
Mix_Chunk* SdlMixerAudioEngine::chunkFor(std::map<std::string, Mix_Chunk*>& cache, const std::string& file) {
    if (!open_ || file.empty()) return nullptr;
    if (auto it = cache.find(file); it != cache.end()) return it->second;
    const std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    Mix_Chunk* chunk = path.empty() ? nullptr : Mix_LoadWAV(path.c_str());
    if (!chunk) {
        logf(LogLevel::Warn, "audio: cannot load %s%s%s", file.c_str(), path.empty() ? "" : ": ",
             path.empty() ? "" : Mix_GetError());
        return nullptr;  // not cached: the file may appear later
    }
    cache[file] = chunk;
    return chunk;
}

// --- music ---------------------------------------------------------------------------------------

void SdlMixerAudioEngine::preloadBackgroundMusic(const std::string& file) { chunkFor(music_, file); }

void SdlMixerAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    if (!open_) {
        // Silent: the track "plays" when it exists, as it would be heard.
        musicPlaying_ = FileUtils::getInstance()->isFileExist(file);
        musicPaused_ = false;
        if (musicPlaying_) musicFile_ = file;
        return;
    }
    // The old track stops before the new one is looked up, so a file that fails to load leaves
    // silence, with musicFile_ still naming the old track.
    Mix_HaltChannel(kMusicChannel);
    musicPaused_ = false;
    Mix_Chunk* chunk = chunkFor(music_, file);
    // A loop count of -1 repeats endlessly and 0 plays once. The mixer returns the channel used or
    // -1, hence the comparison with the channel rather than a truth test.
    musicPlaying_ = chunk && Mix_PlayChannel(kMusicChannel, chunk, loop ? -1 : 0) == kMusicChannel;
    if (chunk) musicFile_ = file;
    Mix_Volume(kMusicChannel, mixerVolume(musicVolume_));
}

void SdlMixerAudioEngine::stopBackgroundMusic(bool releaseData) {
    musicPlaying_ = false;
    musicPaused_ = false;
    if (!open_) return;
    Mix_HaltChannel(kMusicChannel);
    // Releases just the track named by musicFile_; other preloaded music stays decoded until
    // close.
    if (releaseData) {
        if (auto it = music_.find(musicFile_); it != music_.end()) {
            Mix_FreeChunk(it->second);
            music_.erase(it);
        }
    }
}

void SdlMixerAudioEngine::pauseBackgroundMusic() {
    // Does nothing when the track is already paused or has ended, so musicPaused_ is not set for
    // music that cannot be resumed.
    if (!isBackgroundMusicPlaying()) return;
    musicPaused_ = true;
    if (!open_) return;
    // The mixer marks a pause with SDL's tick count, so a pause at tick 0 would not take.
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    Mix_Pause(kMusicChannel);
}

void SdlMixerAudioEngine::resumeBackgroundMusic() {
    if (!musicPaused_) return;
    musicPaused_ = false;
    if (open_) Mix_Resume(kMusicChannel);
}

bool SdlMixerAudioEngine::isBackgroundMusicPlaying() const {
    if (!open_) return musicPlaying_ && !musicPaused_;
    // Mix_Playing also counts a paused channel as playing, so the flag has to be checked as well.
    // Asking the mixer makes a one-shot track report false once it ends, although musicPlaying_
    // stays true.
    return Mix_Playing(kMusicChannel) && !musicPaused_;
}

void SdlMixerAudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    if (open_) Mix_Volume(kMusicChannel, mixerVolume(musicVolume_));
}

// --- effects -------------------------------------------------------------------------------------

void SdlMixerAudioEngine::preloadEffect(const std::string& file) { chunkFor(effects_, file); }

// Tries three things in order: an idle channel, a larger pool, then the channel with the oldest
// start. With the default options the pool grows 17, 25, 33 and so on up to 65 channels, music
// included.
int SdlMixerAudioEngine::freeEffectChannel() {
    const int available = Mix_GroupAvailable(kEffectGroup);
    if (available >= 0) return available;
    if (channels_ < 1 + options_.maxEffectChannels) {
        // Every channel sounds: grow the pool rather than cut an effect short.
        const int grown = std::min(1 + options_.maxEffectChannels, channels_ + 8);
        channels_ = Mix_AllocateChannels(grown);
        Mix_GroupChannels(1, channels_ - 1, kEffectGroup);
        channelIds_.resize(std::size_t(channels_), 0);
        channelStarts_.resize(std::size_t(channels_), 0);
        // Added channels do not know the current effects volume, so it is applied across the pool
        // again.
        for (int ch = 1; ch < channels_; ++ch) Mix_Volume(ch, mixerVolume(effectsVolume_));
        const int fresh = Mix_GroupAvailable(kEffectGroup);
        if (fresh >= 0) return fresh;
    }
    // The pool is at its limit: the effect that started first gives way.
    int oldest = 1;
    for (int ch = 2; ch < channels_; ++ch)
        if (channelStarts_[std::size_t(ch)] < channelStarts_[std::size_t(oldest)]) oldest = ch;
    // The caller overwrites this channel's id, after which the evicted effect's id matches no
    // channel.
    Mix_HaltChannel(oldest);
    return oldest;
}

unsigned SdlMixerAudioEngine::playEffect(const std::string& file, bool loop) {
    // With no device, an existing file still earns an id, so callers see the same result as with
    // sound.
    const bool exists = open_ ? chunkFor(effects_, file) != nullptr : FileUtils::getInstance()->isFileExist(file);
    if (!exists) return 0;
    const unsigned id = nextEffectId_++;
    if (nextEffectId_ == 0) nextEffectId_ = 1;  // 0 stays "nothing played"
    if (!open_) return id;
    const int channel = freeEffectChannel();
    if (Mix_PlayChannel(channel, effects_[file], loop ? -1 : 0) != channel) return 0;
    Mix_Volume(channel, mixerVolume(effectsVolume_));
    channelIds_[std::size_t(channel)] = id;
    // The counter rises with each start, so a smaller value means an earlier effect;
    // freeEffectChannel compares these.
    channelStarts_[std::size_t(channel)] = ++plays_;
    return id;
}

void SdlMixerAudioEngine::stopEffect(unsigned id) {
    if (!open_ || id == 0) return;
    for (int ch = 1; ch < channels_; ++ch) {
        // An id whose channel went on to another effect stops nothing.
        if (channelIds_[std::size_t(ch)] == id) {
            // An effect that ended by itself leaves its id on the channel until reuse, so the
            // channel may already be idle.
            if (Mix_Playing(ch)) Mix_HaltChannel(ch);
            channelIds_[std::size_t(ch)] = 0;
        }
    }
}

void SdlMixerAudioEngine::stopAllEffects() {
    if (!open_) return;
    // Halting by group leaves the music on channel 0 running; the fill below skips entry 0
    // likewise.
    Mix_HaltGroup(kEffectGroup);
    std::fill(channelIds_.begin() + 1, channelIds_.end(), 0u);
}

void SdlMixerAudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    if (!open_) return;
    for (int ch = 1; ch < channels_; ++ch) Mix_Volume(ch, mixerVolume(effectsVolume_));
}

void SdlMixerAudioEngine::unloadEffect(const std::string& file) {
    auto it = effects_.find(file);
    if (!open_ || it == effects_.end()) return;
    for (int ch = 1; ch < channels_; ++ch) {
        // Mix_GetChunk still returns the last chunk after a channel has finished, so Mix_Playing
        // is needed to pick out those really sounding it.
        if (Mix_GetChunk(ch) == it->second && Mix_Playing(ch)) {
            Mix_HaltChannel(ch);
            channelIds_[std::size_t(ch)] = 0;
        }
    }
    Mix_FreeChunk(it->second);
    effects_.erase(it);
}

int SdlMixerAudioEngine::effectsPlaying() const {
    if (!open_) return 0;
    int n = 0;
    for (int ch = 1; ch < channels_; ++ch) n += Mix_Playing(ch) ? 1 : 0;
    return n;
}

// Divides the byte length by 4, two channels of two bytes each: 176400 bytes are 44100 frames. The
// music cache is searched first.
std::size_t SdlMixerAudioEngine::loadedFrames(const std::string& file) const {
    for (const auto* cache : {&music_, &effects_})
        if (auto it = cache->find(file); it != cache->end() && it->second) return it->second->alen / 4;  // 16-bit stereo
    return 0;
}

}  // namespace engine
