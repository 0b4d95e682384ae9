/*
 * Forwards the engine's sound calls to JavaScript functions that share one object,
 * Module.slotsAudio. The constructor creates that object, so it has to run before the other calls.
 * File names are first resolved to page paths, and an empty path goes no further. Playing passes
 * through audio.load, which decodes the file or returns its cached buffer, and then audio.start,
 * which makes a new source once the buffer is ready. Since that happens after the call has
 * returned, the music token and the effect ids decide whether a source may still start.
 */
#include "platform/web/WebAudioEngine.h"

#include <emscripten/emscripten.h>

#include "engine/core/FileUtils.h"

// The page's half. Module.slotsAudio holds the context, the decoded buffers by page path (a
// promise while decoding), the music source and the playing effects by id.
EM_JS(void, slots_audio_init, (), {
    const audio = Module.slotsAudio = {
        context: null, buffers: new Map(), effects: new Map(),
        music: null, musicPath: "", musicLoop: false, musicPaused: false,
        musicGain: null, effectsGain: null,
    };
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    audio.context = new Context();
    audio.musicGain = audio.context.createGain();
    audio.musicGain.connect(audio.context.destination);
    audio.effectsGain = audio.context.createGain();
    audio.effectsGain.connect(audio.context.destination);
    // The browser lets a page make sound only after the player has touched it.
    const unlock = () => { if (audio.context.state === "suspended") audio.context.resume(); };
    for (const type of ["pointerdown", "touchstart", "keydown"]) window.addEventListener(type, unlock, true);
    audio.load = (path) => {
        if (audio.buffers.has(path)) return audio.buffers.get(path);
        let bytes;
        try { bytes = FS.readFile(path); } catch (e) { return Promise.resolve(null); }
        const decoding = audio.context.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength))
            .then((buffer) => { audio.buffers.set(path, buffer); return buffer; })
            .catch(() => { console.error("sound cannot be decoded: " + path); audio.buffers.delete(path); return null; });
        audio.buffers.set(path, decoding);
        return decoding;
    };
    audio.start = (path, loop, gain, onSource) => {
        if (audio.context.state !== "running") return;
        Promise.resolve(audio.load(path)).then((buffer) => {
            if (!buffer) return;
            const source = audio.context.createBufferSource();
            source.buffer = buffer;
            source.loop = loop;
            source.connect(gain);
            if (onSource(source)) source.start();
        });
    };
});

// The promise from audio.load is not awaited: the buffer map keeps it, so a play that comes during
// the decoding joins it instead of decoding again. Decoding also works while the context is
// suspended, so files can be prepared before the player's first touch.
EM_JS(void, slots_audio_preload, (const char* path), {
    const audio = Module.slotsAudio;
    if (audio.context) audio.load(UTF8ToString(path));
});

// The old source is stopped first, so two tracks do not overlap. Each call takes a new token: if
// track A gets token 1 and B gets token 2 before A is decoded, A's callback finds 1 !== 2 and
// returns false, and only B starts. A stopped source reports its end later, so onended clears
// audio.music only if it still holds that same source.
EM_JS(void, slots_audio_play_music, (const char* pathText, int loop), {
    const audio = Module.slotsAudio;
    if (!audio.context) return;
    const path = UTF8ToString(pathText);
    if (audio.music) { try { audio.music.stop(); } catch (e) {} audio.music = null; }
    audio.musicPath = path;
    audio.musicLoop = !!loop;
    audio.musicPaused = false;
    const token = audio.musicToken = (audio.musicToken || 0) + 1;
    audio.start(path, !!loop, audio.musicGain, (source) => {
        if (token !== audio.musicToken || audio.musicPaused) return false;  // replaced or stopped meanwhile
        audio.music = source;
        source.onended = () => { if (audio.music === source) audio.music = null; };
        return true;
    });
});

// Raising the token cancels a track that is still being decoded and has no source to stop yet. The
// path is cleared last because the release step needs it to find the buffer's entry.
EM_JS(void, slots_audio_stop_music, (int release), {
    const audio = Module.slotsAudio;
    if (!audio.context) return;
    audio.musicToken = (audio.musicToken || 0) + 1;
    if (audio.music) { try { audio.music.stop(); } catch (e) {} audio.music = null; }
    if (release && audio.musicPath) audio.buffers.delete(audio.musicPath);
    audio.musicPath = "";
});

// While the context is suspended, audio.start turns new sounds away, so an effect asked for during
// a pause is dropped and not played on resume.
EM_JS(void, slots_audio_pause_music, (int pause), {
    // The context is suspended as a whole: the music and the effects wait where they are.
    const audio = Module.slotsAudio;
    if (!audio.context) return;
    audio.musicPaused = !!pause;
    if (pause) audio.context.suspend(); else audio.context.resume();
});

// Answers from what was asked for, not from the source: a track being decoded already counts as
// playing although audio.music is still null.
EM_JS(int, slots_audio_music_playing, (), {
    const audio = Module.slotsAudio;
    return audio.context && audio.musicPath && !audio.musicPaused ? 1 : 0;
});

// The gain node is shared by all sources of its kind, so a change reaches sounds that are already
// playing as well as later ones.
EM_JS(void, slots_audio_set_volume, (int music, float volume), {
    const audio = Module.slotsAudio;
    if (!audio.context) return;
    (music ? audio.musicGain : audio.effectsGain).gain.value = volume;
});

// The id is entered with null before decoding begins, and its presence means the effect is still
// wanted. If effect 7 is stopped before its buffer is ready, the key is gone and the callback
// returns false.
EM_JS(void, slots_audio_play_effect, (const char* path, int loop, int id), {
    const audio = Module.slotsAudio;
    if (!audio.context) return;
    audio.effects.set(id, null);
    audio.start(UTF8ToString(path), !!loop, audio.effectsGain, (source) => {
        if (!audio.effects.has(id)) return false;  // stopped before it was decoded
        audio.effects.set(id, source);
        source.onended = () => audio.effects.delete(id);
        return true;
    });
});

// Id 0 means every effect. The keys are copied into an array first because stop deletes from the
// map. An entry that is still null has no source, and deleting it is enough to cancel it.
EM_JS(void, slots_audio_stop_effect, (int id), {
    const audio = Module.slotsAudio;
    if (!audio.context) return;
    const stop = (key) => {
        const source = audio.effects.get(key);
        if (source) { try { source.stop(); } catch (e) {} }
        audio.effects.delete(key);
    };
    if (id === 0) Array.from(audio.effects.keys()).forEach(stop); else stop(id);
});

// Drops only the cached buffer; a source already playing holds its own reference and plays on.
EM_JS(void, slots_audio_unload, (const char* path), {
    const audio = Module.slotsAudio;
    if (audio.context) audio.buffers.delete(UTF8ToString(path));
});

namespace slots::web {

namespace {
// The page caches buffers under this path, so preloading, playing and unloading must all resolve
// names through here to meet the same entry.
std::string pagePath(const std::string& file) { return engine::FileUtils::getInstance()->fullPathForFilename(file); }
}  // namespace

WebAudioEngine::WebAudioEngine() { slots_audio_init(); }

void WebAudioEngine::preloadBackgroundMusic(const std::string& file) {
    const std::string path = pagePath(file);
    if (!path.empty()) slots_audio_preload(path.c_str());
}

void WebAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    musicPath_ = pagePath(file);
    if (musicPath_.empty()) return;
    slots_audio_play_music(musicPath_.c_str(), loop ? 1 : 0);
}

void WebAudioEngine::stopBackgroundMusic(bool releaseData) {
    slots_audio_stop_music(releaseData ? 1 : 0);
    musicPath_.clear();
}

void WebAudioEngine::pauseBackgroundMusic() { slots_audio_pause_music(1); }

void WebAudioEngine::resumeBackgroundMusic() { slots_audio_pause_music(0); }

bool WebAudioEngine::isBackgroundMusicPlaying() const { return slots_audio_music_playing() != 0; }

void WebAudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = engine::clampVolume(volume);
    slots_audio_set_volume(1, musicVolume_);
}

void WebAudioEngine::preloadEffect(const std::string& file) {
    const std::string path = pagePath(file);
    if (!path.empty()) slots_audio_preload(path.c_str());
}

// The id is returned at once, before the sound has been decoded, and can be given to stopEffect
// from then on. 0 means the file was not found.
unsigned WebAudioEngine::playEffect(const std::string& file, bool loop) {
    const std::string path = pagePath(file);
    if (path.empty()) return 0;
    const unsigned id = nextEffectId_++;
    slots_audio_play_effect(path.c_str(), loop ? 1 : 0, int(id));
    return id;
}

void WebAudioEngine::stopEffect(unsigned id) {
    // Without this check, passing on the 0 of a failed playEffect would stop all effects, since
    // the page's side reads 0 that way.
    if (id != 0) slots_audio_stop_effect(int(id));
}

void WebAudioEngine::stopAllEffects() { slots_audio_stop_effect(0); }

void WebAudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = engine::clampVolume(volume);
    slots_audio_set_volume(0, effectsVolume_);
}

void WebAudioEngine::unloadEffect(const std::string& file) {
    const std::string path = pagePath(file);
    if (!path.empty()) slots_audio_unload(path.c_str());
}

}  // namespace slots::web
