/*
 * Resolves the process-wide audio backend: the installed engine wins, otherwise a recording one,
 * built on first need and kept until the process ends.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>

#include "engine/audio/RecordingAudioEngine.h"

namespace engine {

namespace {
AudioEngine* gInstalled = nullptr;
}

AudioEngine* AudioEngine::getInstance() {
    static RecordingAudioEngine fallback;
    return gInstalled ? gInstalled : &fallback;
}

void AudioEngine::setInstance(AudioEngine* engine) { gInstalled = engine; }

float clampVolume(float volume) { return std::clamp(volume, 0.0f, 1.0f); }

}  // namespace engine
