/*
 * Turns audio calls into a log of events plus the state they lead to, without making a sound. The
 * music, effect and volume calls append to events_, and requests that cannot be met are logged
 * too. State changes only where the request takes effect: fileUsable decides whether a file counts
 * as loaded or started, and the volume setters clamp before they store and log. effectsPlayed
 * later filters the log by play id.
 */
#include "engine/audio/RecordingAudioEngine.h"

#include "engine/core/FileUtils.h"

namespace engine {

// An empty name is refused even when files are not required; the lookup through FileUtils happens
// only once setRequireFiles has turned it on.
bool RecordingAudioEngine::fileUsable(const std::string& file) const {
    if (file.empty()) return false;
    return !requireFiles_ || FileUtils::getInstance()->isFileExist(file);
}

void RecordingAudioEngine::preloadBackgroundMusic(const std::string& file) {
    events_.emplace_back(AudioEvent{AudioEvent::Kind::PreloadMusic, file});
    if (fileUsable(file)) loadedMusic_.insert(file);
}

void RecordingAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    events_.emplace_back(AudioEvent{AudioEvent::Kind::PlayMusic, file, loop});
    if (!fileUsable(file)) {
        // A failed start silences the music, but musicFile_ and musicLoop_ still describe the
        // previous track.
        musicPlaying_ = false;
        return;
    }
    loadedMusic_.insert(file);
    musicFile_ = file;
    musicLoop_ = loop;
    musicPlaying_ = true;
    musicPaused_ = false;
}

void RecordingAudioEngine::stopBackgroundMusic(bool releaseData) {
    // musicFile_ is not cleared by a stop, so currentMusic() goes on naming the last track
    // started.
    events_.emplace_back(AudioEvent{AudioEvent::Kind::StopMusic, musicFile_});
    musicPlaying_ = false;
    musicPaused_ = false;
    if (releaseData) loadedMusic_.erase(musicFile_);
}

void RecordingAudioEngine::pauseBackgroundMusic() {
    events_.emplace_back(AudioEvent{AudioEvent::Kind::PauseMusic, musicFile_});
    if (musicPlaying_) musicPaused_ = true;
}

void RecordingAudioEngine::resumeBackgroundMusic() {
    events_.emplace_back(AudioEvent{AudioEvent::Kind::ResumeMusic, musicFile_});
    musicPaused_ = false;
}

void RecordingAudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    AudioEvent e{AudioEvent::Kind::MusicVolume};
    e.volume = musicVolume_;
    events_.push_back(e);
}

void RecordingAudioEngine::preloadEffect(const std::string& file) {
    events_.emplace_back(AudioEvent{AudioEvent::Kind::PreloadEffect, file});
    if (fileUsable(file)) loadedEffects_.insert(file);
}

unsigned RecordingAudioEngine::playEffect(const std::string& file, bool loop) {
    if (!fileUsable(file)) {
        events_.emplace_back(AudioEvent{AudioEvent::Kind::PlayEffect, file, loop, 0});
        return 0;
    }
    unsigned id = nextEffectId_++;
    if (nextEffectId_ == 0) nextEffectId_ = 1;  // 0 stays "nothing played"
    events_.emplace_back(AudioEvent{AudioEvent::Kind::PlayEffect, file, loop, id});
    // One-shot effects are not tracked because nothing here would tell when they end; they appear
    // only in the log.
    if (loop) looping_[id] = file;
    return id;
}

void RecordingAudioEngine::stopEffect(unsigned id) {
    AudioEvent e{AudioEvent::Kind::StopEffect};
    e.id = id;
    // An unknown id or a one-shot is still logged, with an empty file name.
    if (auto it = looping_.find(id); it != looping_.end()) {
        e.file = it->second;
        looping_.erase(it);
    }
    events_.push_back(e);
}

void RecordingAudioEngine::stopAllEffects() {
    events_.emplace_back(AudioEvent{AudioEvent::Kind::StopAllEffects});
    looping_.clear();
}

void RecordingAudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    AudioEvent e{AudioEvent::Kind::EffectsVolume};
    e.volume = effectsVolume_;
    events_.push_back(e);
}

void RecordingAudioEngine::unloadEffect(const std::string& file) {
    events_.emplace_back(AudioEvent{AudioEvent::Kind::UnloadEffect, file});
    loadedEffects_.erase(file);
    for (auto it = looping_.begin(); it != looping_.end();) {
        if (it->second == file) it = looping_.erase(it);
        else ++it;
    }
}

std::vector<std::string> RecordingAudioEngine::effectsPlayed() const {
    std::vector<std::string> out;
    for (const auto& e : events_)
        if (e.kind == AudioEvent::Kind::PlayEffect && e.id != 0) out.push_back(e.file);
    return out;
}

// This also switches the file requirement off again and restarts effect ids at 1.
void RecordingAudioEngine::reset() { *this = RecordingAudioEngine(); }

}  // namespace engine
