/*
 * Checks the audio engine that keeps a record of what it was asked to play, so that other code can
 * be tested by reading the record. Effects are followed by id and by name, music through one
 * channel with its own playing, looping and loaded state. The last test covers the process-wide
 * instance that callers reach through AudioEngine.
 */
#include <gtest/gtest.h>

#include "engine/audio/RecordingAudioEngine.h"

using namespace engine;

TEST(RecordingAudio, EffectIdsStartAtOneAndLoopingEffectsSoundUntilStopped) {
    RecordingAudioEngine audio;
    unsigned a = audio.playEffect("button.mp3");
    unsigned b = audio.playEffect("coins_effect.mp3", true);
    EXPECT_EQ(a, 1u);
    EXPECT_EQ(b, 2u);
    // Only the looping effect is listed; the single play of the button never enters this list.
    EXPECT_EQ(audio.loopingEffects().size(), 1u);
    audio.stopEffect(b);
    EXPECT_TRUE(audio.loopingEffects().empty());
    audio.playEffect("coins_effect.mp3", true);
    audio.stopAllEffects();
    EXPECT_TRUE(audio.loopingEffects().empty());
    // The history keeps each play in order, repeats included, and stopping an effect does not
    // remove it.
    EXPECT_EQ(audio.effectsPlayed(), (std::vector<std::string>{"button.mp3", "coins_effect.mp3", "coins_effect.mp3"}));
}

TEST(RecordingAudio, MissingFilesPlayNothingWhenFilesAreRequired) {
    RecordingAudioEngine audio;
    audio.setRequireFiles(true);
    // Ids start at one, which leaves 0 free to mean that nothing was played. A refused effect is
    // not recorded either.
    EXPECT_EQ(audio.playEffect("no_such_sound.mp3"), 0u);
    audio.playBackgroundMusic("no_such_music.mp3", true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(audio.effectsPlayed().empty());
    EXPECT_EQ(audio.playEffect(""), 0u);
}

TEST(RecordingAudio, TheMusicChannelPlaysPausesResumesAndStops) {
    RecordingAudioEngine audio;
    // Preloading does not select a track: the current music is the one that was played.
    audio.preloadBackgroundMusic("LobbyBG.mp3");
    audio.playBackgroundMusic("GameBg.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.currentMusic(), "GameBg.mp3");
    EXPECT_TRUE(audio.isMusicLooping());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(audio.isMusicLoaded("GameBg.mp3"));  // stopping keeps the data
    // With true the data is dropped as well, so the track no longer counts as loaded.
    audio.stopBackgroundMusic(true);
    EXPECT_FALSE(audio.isMusicLoaded("GameBg.mp3"));
    audio.resumeBackgroundMusic();  // nothing to resume
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST(RecordingAudio, VolumesAreClampedToZeroToOne) {
    RecordingAudioEngine audio;
    struct Case {
        float in, out;
    } cases[] = {{0.8f, 0.8f}, {-0.2f, 0}, {1.5f, 1}};
    // Both volumes go through the same cases: 0.8 stays, -0.2 becomes 0 and 1.5 becomes 1.
    for (const Case& c : cases) {
        audio.setBackgroundMusicVolume(c.in);
        audio.setEffectsVolume(c.in);
        EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), c.out);
        EXPECT_FLOAT_EQ(audio.getEffectsVolume(), c.out);
    }
}

TEST(RecordingAudio, WithoutAnInstalledBackendTheProcessHasARecordingOne) {
    EXPECT_NE(dynamic_cast<RecordingAudioEngine*>(AudioEngine::getInstance()), nullptr);
    RecordingAudioEngine mine;
    AudioEngine::setInstance(&mine);
    EXPECT_EQ(AudioEngine::getInstance(), &mine);
    // The installed engine is a local object and is not owned by AudioEngine. It must be
    // uninstalled before it goes out of scope, or later callers would reach a destroyed engine.
    AudioEngine::setInstance(nullptr);
}
