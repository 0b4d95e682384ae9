/*
 * Checks how sound numbers become file names and how effects and background music obey the
 * player's switches. The calls go to the shared GameSound, while a recording audio engine shows
 * what was loaded, started, paused or stopped and at what volume. Fades advance only as the tests
 * step frames of 1/60 second, so their progress can be checked to the frame. Two memories matter
 * throughout: the track playing now and the looping track to bring back after an interruption.
 */
#include <gtest/gtest.h>

#include "tests/ui/UiTestFixture.h"
#include "ui/sound/GameSound.h"

namespace {

using slots::test::UiTest;

class GameSoundTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        runScene();
    }
    GameSound* sound() const { return GameSound::sharedGameSound(); }
    float volume() const { return audio.getBackgroundMusicVolume(); }
    // Counts how often a track was started, not whether one is playing. Each comparison adds 0 or
    // 1, so a needless restart of the same track shows up as a higher count.
    std::size_t musicStarts() const {
        std::size_t n = 0;
        for (const auto& e : audio.events()) n += e.kind == engine::AudioEvent::Kind::PlayMusic;
        return n;
    }
};

struct FileCase {
    int number;
    const char* file;  // null: no file
};

TEST_F(GameSoundTest, EffectNumbersMapToTheirFiles) {
    // The table covers both ends and the gaps: 0, 25, 26, 35 and -1 have no file. Several numbers
    // may share one file, as 16 and 17 do, and so do 27 and 31.
    const FileCase cases[] = {{0, nullptr},          {1, "button.mp3"},       {2, "reel_0.wav"},
                              {13, "5_of_a_kind.mp3"}, {16, "free_spin.wav"},   {17, "free_spin.wav"},
                              {22, "alert_dismis.mp3"}, {24, "double_reward_bad.wav"}, {25, nullptr},
                              {26, nullptr},         {27, "spicial_symbol_0.mp3"}, {31, "spicial_symbol_0.mp3"},
                              {34, "symbol_scatter.mp3"}, {35, nullptr},     {-1, nullptr}};
    for (const FileCase& c : cases) {
        engine::String* file = GameSound::fileWithSoundEffect(SoundEffect(c.number));
        if (!c.file) {
            EXPECT_EQ(file, nullptr) << c.number;
            // A number without a file is harmless to play: playEffect returns 0, the same answer
            // as for an effect that was not played because effects are off.
            EXPECT_EQ(sound()->playEffect(SoundEffect(c.number)), 0u) << c.number;
        } else {
            // This one has to stop the test, since the next line reads through the pointer.
            ASSERT_NE(file, nullptr) << c.number;
            EXPECT_EQ(file->getString(), c.file) << c.number;
        }
    }
    EXPECT_EQ(GameSound::fileWithSoundBackground(SoundBackgroundLobby)->getString(), "LobbyBG.mp3");
    EXPECT_EQ(GameSound::fileWithSoundBackground(SoundBackgroundGame)->getString(), "GameBg.mp3");
    EXPECT_EQ(GameSound::fileWithSoundBackground(SoundBackground(3)), nullptr);
}

TEST_F(GameSoundTest, EffectsHonourTheirSwitchAndPlayWithoutPreloading) {
    // Nothing was preloaded, so a nonzero id shows that playing does not depend on preloading.
    // This matters for the symbol sounds, which preloadAllEffects leaves out.
    EXPECT_NE(sound()->playEffect(SoundEffectSpecialSymbol0), 0u);
    EXPECT_EQ(effects(), std::vector<std::string>{"spicial_symbol_0.mp3"});
    setting->setIsEffectSoundOn(false);
    EXPECT_EQ(sound()->playEffect(SoundEffectButton), 0u);
    // Still one effect on record: with the switch off the call never reached the audio engine.
    EXPECT_EQ(effects().size(), 1u);
}

TEST_F(GameSoundTest, PreloadingAllEffectsSkipsTheSymbolSounds) {
    sound()->preloadAllEffects();
    sound()->preloadAllBackgrounds();
    EXPECT_TRUE(audio.isEffectLoaded("button.mp3"));
    EXPECT_TRUE(audio.isEffectLoaded("double_reward_bad.wav"));
    EXPECT_FALSE(audio.isEffectLoaded("spicial_symbol_0.mp3"));
    EXPECT_FALSE(audio.isEffectLoaded("symbol_wild.mp3"));
    EXPECT_TRUE(audio.isMusicLoaded("LobbyBG.mp3"));
    EXPECT_TRUE(audio.isMusicLoaded("GameBg.mp3"));
}

TEST_F(GameSoundTest, APlayingTrackIsNotRestarted) {
    sound()->playBackground(SoundBackgroundGame, true);
    // Asking again for the track that is already playing must not start it from the beginning, so
    // the count of starts stays at 1.
    sound()->playBackground(SoundBackgroundGame, true);
    EXPECT_EQ(musicStarts(), 1u);
    EXPECT_EQ(audio.currentMusic(), "GameBg.mp3");
    EXPECT_TRUE(audio.isMusicLooping());
    EXPECT_EQ(sound()->getLastBackground(), SoundBackgroundGame);
}

TEST_F(GameSoundTest, FadeToThePlayingTrackOnlyChangesItsVolume) {
    sound()->playBackground(SoundBackgroundGame, true);
    // The volume moves by 1 per second. From full volume down to 0.8 is a change of 0.2, which
    // takes 0.2 s or 12 frames, so after 11 frames it is still above the target.
    sound()->fadeToBackground(SoundBackgroundGame, 0.8f);
    frames(11);
    EXPECT_GT(volume(), 0.8f);
    frames(1);  // 12 frames: 0.2 s
    EXPECT_FLOAT_EQ(volume(), 0.8f);
    EXPECT_FALSE(sound()->isFading());
    EXPECT_EQ(musicStarts(), 1u);
}

TEST_F(GameSoundTest, LeavingTheLobbyCrossFadesToTheGameTrack) {
    sound()->playBackground(SoundBackgroundLobby, true);
    // Changing tracks takes three stages: the old track fades out over 60 frames, the new one
    // starts silent on the next frame, and it rises to 0.8 over 48 more. That is 109 frames in
    // all, with isFading false only at the end.
    sound()->fadeToBackground(SoundBackgroundGame, 0.8f);
    frames(59);
    EXPECT_EQ(audio.currentMusic(), "LobbyBG.mp3");
    EXPECT_GT(volume(), 0.0f);
    frames(1);  // 1 s: the lobby track is silent
    EXPECT_EQ(volume(), 0.0f);
    frames(1);  // the game track starts at volume 0
    EXPECT_EQ(audio.currentMusic(), "GameBg.mp3");
    EXPECT_TRUE(audio.isMusicLooping());
    EXPECT_EQ(volume(), 0.0f);
    frames(47);
    EXPECT_LT(volume(), 0.8f);
    frames(1);  // then 0.8 s up to 0.8
    EXPECT_FLOAT_EQ(volume(), 0.8f);
    EXPECT_FALSE(sound()->isFading());
    EXPECT_EQ(sound()->getCurrentBackground(), SoundBackgroundGame);
}

TEST_F(GameSoundTest, WithMusicOffAFadePlaysNothingUntilTheSettingsSwitchItOn) {
    setting->setIsBackgroundSoundOn(false);
    sound()->fadeToBackground(SoundBackgroundGame, 0.8f);
    // 90 frames outlast the 60 of a full fade-out, so a start that was merely delayed would have
    // been seen by now.
    frames(90);
    EXPECT_EQ(musicStarts(), 0u);
    // The settings switch music on with the track handed to them: it starts at once.
    setting->setIsBackgroundSoundOn(true);
    sound()->playBackground(SoundBackgroundGame, true);
    EXPECT_EQ(audio.currentMusic(), "GameBg.mp3");
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
}

TEST_F(GameSoundTest, StoppingForgetsTheTrackToRestore) {
    sound()->playBackground(SoundBackgroundLobby, true);
    // Stopping the engine directly goes past GameSound, which therefore still remembers the lobby
    // track and can start it a second time.
    audio.stopBackgroundMusic();  // the app went to the background
    sound()->playLastBackgroundSound();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(musicStarts(), 2u);

    // Stopping through GameSound clears the memory as well, so the restore that follows finds
    // nothing to play.
    sound()->stopBackground();
    sound()->playLastBackgroundSound();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(sound()->getCurrentBackground(), SoundBackgroundNone);
}

TEST_F(GameSoundTest, ANonLoopingTrackIsNotRestored) {
    sound()->playBackground(SoundBackgroundLobby, false);
    // Only a looping track is remembered for restoring. One played once leaves the last background
    // at none, so the call below has nothing to bring back.
    EXPECT_EQ(sound()->getLastBackground(), SoundBackgroundNone);
    audio.stopBackgroundMusic();
    sound()->playLastBackgroundSound();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST_F(GameSoundTest, ResumeRespectsTheMusicSwitch) {
    sound()->playBackground(SoundBackgroundLobby, true);
    sound()->pauseBackgroundMusic();
    setting->setIsBackgroundSoundOn(false);
    // With music switched off, resuming does nothing and the track stays paused. It isn't lost:
    // once the switch is on again, the same call continues it.
    sound()->resumeBackgroundMusic();
    EXPECT_TRUE(audio.isMusicPaused());
    setting->setIsBackgroundSoundOn(true);
    sound()->resumeBackgroundMusic();
    EXPECT_FALSE(audio.isMusicPaused());
}

}  // namespace
