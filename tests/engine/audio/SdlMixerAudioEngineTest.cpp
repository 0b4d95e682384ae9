// The SDL_mixer backend on SDL's dummy audio driver (no sound card needed): play ids, effects
// overlapping in a growing pool, the music channel, float volumes, sample-exact decoding of our
// MP3s (the seamless music loop depends on it), and the silent mode without a device.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/SdlMixerAudioEngine.h"
#include "engine/core/FileUtils.h"

using namespace engine;

namespace {

class Mixer : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        roots_ = FileUtils::getInstance()->getResourceRoots();
        FileUtils::getInstance()->setResourceRoots({std::string(SLOTS_FIXTURES_DIR) + "/render"});
    }
    void TearDown() override {
        audio.close();
        FileUtils::getInstance()->setResourceRoots(roots_);
    }
    void open(int channels = 16, int maxChannels = 64) {
        AudioOptions o;
        o.effectChannels = channels;
        o.maxEffectChannels = maxChannels;
        ASSERT_TRUE(audio.open(o));
    }

    SdlMixerAudioEngine audio;
    std::vector<std::string> roots_;
};

TEST_F(Mixer, EffectIdsStartAtOneAndEffectsOverlap) {
    open();
    const unsigned first = audio.playEffect("sound/tone.wav", true);
    const unsigned second = audio.playEffect("sound/tone.wav", true);
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(second, 2u);
    EXPECT_EQ(audio.effectsPlaying(), 2);
    EXPECT_EQ(audio.playEffect("sound/absent.wav"), 0u);

    audio.stopEffect(999);  // no such effect: nothing stops
    EXPECT_EQ(audio.effectsPlaying(), 2);
    audio.stopEffect(first);
    EXPECT_EQ(audio.effectsPlaying(), 1);
    audio.stopEffect(first);  // already stopped: the other keeps playing
    EXPECT_EQ(audio.effectsPlaying(), 1);
    audio.stopAllEffects();
    EXPECT_EQ(audio.effectsPlaying(), 0);
}

TEST_F(Mixer, ThePoolGrowsToItsLimitThenTheOldestEffectGivesWay) {
    open(4, 8);
    std::vector<unsigned> ids;
    for (int i = 0; i < 6; ++i) ids.push_back(audio.playEffect("sound/tone.wav", true));
    EXPECT_EQ(audio.effectsPlaying(), 6);  // grown past the first four
    for (int i = 0; i < 4; ++i) ids.push_back(audio.playEffect("sound/tone.wav", true));
    EXPECT_EQ(audio.effectsPlaying(), 8);
    EXPECT_EQ(audio.channelCount(), 9);  // the music's and eight effects
    for (std::size_t i = 1; i < ids.size(); ++i) EXPECT_GT(ids[i], ids[i - 1]);
    // The two oldest were cut; stopping them touches none of the others.
    audio.stopEffect(ids[0]);
    audio.stopEffect(ids[1]);
    EXPECT_EQ(audio.effectsPlaying(), 8);
}

TEST_F(Mixer, TheMusicChannelPlaysPausesAndStopsWithoutTheEffects) {
    open();
    audio.playEffect("sound/tone.wav", true);
    audio.playBackgroundMusic("sound/tone.wav", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.effectsPlaying(), 1);
    EXPECT_EQ(audio.loadedFrames("sound/tone.wav"), 11025u);  // kept for the next play
    audio.stopBackgroundMusic(true);
    audio.playBackgroundMusic("sound/absent.mp3", true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST_F(Mixer, Mp3sDecodeToTheirExactSamples) {
    open();
    // 0.2 s at 44.1 kHz: encoder delay and padding trimmed, so a looping track has no gap.
    audio.preloadBackgroundMusic("sound/loop.mp3");
    EXPECT_EQ(audio.loadedFrames("sound/loop.mp3"), 8820u);
}

TEST_F(Mixer, VolumesStayFloatsSoSlowFadesKeepMoving) {
    open();
    audio.setBackgroundMusicVolume(0.5f);
    for (int i = 0; i < 100; ++i) audio.setBackgroundMusicVolume(audio.getBackgroundMusicVolume() + 0.001f);
    EXPECT_NEAR(audio.getBackgroundMusicVolume(), 0.6f, 1e-4f);
    audio.setEffectsVolume(3);
    EXPECT_EQ(audio.getEffectsVolume(), 1.0f);
    struct Case {
        float volume;
        int mixer;
    };
    for (const Case& c : {Case{0, 0}, Case{0.5f, 64}, Case{1, 128}, Case{-1, 0}, Case{2, 128}, Case{0.004f, 1}})
        EXPECT_EQ(SdlMixerAudioEngine::mixerVolume(c.volume), c.mixer) << c.volume;
}

TEST_F(Mixer, UnloadingAnEffectStopsItWhereItPlays) {
    open();
    audio.playEffect("sound/tick.wav", true);
    audio.playEffect("sound/tone.wav", true);
    audio.unloadEffect("sound/tick.wav");
    EXPECT_EQ(audio.effectsPlaying(), 1);
    EXPECT_EQ(audio.loadedFrames("sound/tick.wav"), 0u);
    EXPECT_NE(audio.playEffect("sound/tick.wav"), 0u);  // loads again on demand
}

TEST(SilentMixer, WithoutADeviceTheGameHearsTheSameAnswers) {
    std::vector<std::string> roots = FileUtils::getInstance()->getResourceRoots();
    FileUtils::getInstance()->setResourceRoots({std::string(SLOTS_FIXTURES_DIR) + "/render"});
    SdlMixerAudioEngine silent;  // never opened
    EXPECT_FALSE(silent.isOpen());
    EXPECT_EQ(silent.playEffect("sound/tick.wav"), 1u);
    EXPECT_EQ(silent.playEffect("sound/absent.wav"), 0u);
    silent.playBackgroundMusic("sound/tone.wav", true);
    EXPECT_TRUE(silent.isBackgroundMusicPlaying());
    silent.pauseBackgroundMusic();
    EXPECT_FALSE(silent.isBackgroundMusicPlaying());
    silent.resumeBackgroundMusic();
    silent.setBackgroundMusicVolume(0.3f);
    EXPECT_FLOAT_EQ(silent.getBackgroundMusicVolume(), 0.3f);
    silent.stopBackgroundMusic();
    EXPECT_FALSE(silent.isBackgroundMusicPlaying());
    FileUtils::getInstance()->setResourceRoots(roots);
}

}  // namespace
