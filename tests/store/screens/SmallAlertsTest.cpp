// The small alerts: the rating request's counters, the settings' switches and host calls, the
// two prompts, and the turning coin.

#include <gtest/gtest.h>

#include "config/AppSetting.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "kit/VnRecordingHost.h"
#include "model/data/AppInfo.h"
#include "store/screens/DownloadAlert.h"
#include "store/screens/PromtAlert.h"
#include "store/screens/RateUsAlert.h"
#include "store/screens/RollingCoins.h"
#include "store/screens/SettingAlert.h"
#include "tests/store/screens/StoreScreensFixture.h"

namespace {

using engine::AudioEvent;
using slots::test::StoreScreensTest;

// Opens each alert in the fixture's host node, presses its controls and reads what that leaves
// behind: AppInfo counters, AppSetting switches, recorded host calls, events and audio. Showing,
// pressing, waiting for the close and running frames come from StoreScreensTest. The tests hold
// their alerts in a RefPtr, so an alert can still be examined once it has closed and its parent
// has let go of it.
class SmallAlertsTest : public StoreScreensTest {
protected:
    AppInfo* appInfo() { return DataSource::sharedDataSource()->getAppInfo(); }
    // The close button: the first item of the alert's own menu.
    static engine::Node* closeButton(CCAlertBase* alert) { return alert->getMenu()->getChildren().front(); }
    // Counts starts since the recording began, including those before an alert was opened; each
    // matching event adds 1 through its bool.
    int musicStarts(const std::string& file) const {
        int n = 0;
        for (const AudioEvent& e : audio.events()) n += e.kind == AudioEvent::Kind::PlayMusic && e.file == file;
        return n;
    }
};

TEST_F(SmallAlertsTest, ClosingTheRatingRequestPutsItOffUpToTwentyReturns) {
    ASSERT_EQ(appInfo()->getShowRatePlayTimes(), 5);
    // The threshold starts at 5 and each close adds 5 up to a ceiling of 20, so the fourth close
    // leaves it at 20.
    for (int expected : {10, 15, 20, 20}) {
        // A play count other than zero, so that the 0 expected after the close shows a real reset.
        appInfo()->setPlayGameTimes(7);
        engine::RefPtr<RateUsAlert> alert = show(RateUsAlert::create());
        ASSERT_TRUE(alert);
        press(closeButton(alert.get()));
        EXPECT_TRUE(closedWithin(alert.get()));
        EXPECT_EQ(appInfo()->getShowRatePlayTimes(), expected);
        EXPECT_EQ(appInfo()->getPlayGameTimes(), 0);
    }
    // Putting the request off does not count as rating: the flag stays clear and the rating page
    // is not opened in any of the four rounds.
    EXPECT_FALSE(appInfo()->getDidRate());
    EXPECT_EQ(env.eventsNamed("Rate_Alert_Did_Show").size(), 4u);
    EXPECT_EQ(env.host().count("openRateUrl"), 0u);
}

TEST_F(SmallAlertsTest, RatingOpensTheRatingPageAndIsRemembered) {
    engine::RefPtr<RateUsAlert> alert = show(RateUsAlert::create());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->getTouchPriority(), -148);
    EXPECT_EQ(alert->getAnimationType(), CCAlertAnimationTypeTop);
    press(alert->getRateButton());
    EXPECT_TRUE(closedWithin(alert.get()));
    EXPECT_EQ(env.host().count("openRateUrl"), 1u);
    EXPECT_TRUE(appInfo()->getDidRate());
    // Rating leaves the threshold at its starting 5; only putting the request off raises it.
    EXPECT_EQ(appInfo()->getShowRatePlayTimes(), 5);
    EXPECT_EQ(env.eventsNamed("Rate_Alert_Did_Click").size(), 1u);
    // Effects are listed in the order played: the alert's opening sound comes first, then the
    // button's.
    EXPECT_EQ(effects().front(), "alert_show.mp3");
    EXPECT_EQ(effects().at(1), "button.mp3");
}

TEST_F(SmallAlertsTest, MusicSwitchRestartsTheAlertsTrackAndSoundSwitchLeavesMusicAlone) {
    // The track plays before the alert opens, which makes this the first of the two starts counted
    // below.
    GameSound::sharedGameSound()->playBackground(SoundBackgroundGame, true);
    engine::RefPtr<SettingAlert> settings = show(SettingAlert::create());
    ASSERT_TRUE(settings);
    // Tells the alert which track to start again when the music switch is turned back on.
    settings->setBgm(SoundBackgroundGame);
    ASSERT_NE(settings->getItem(ItemTypeVersion), nullptr);
    SettingItem* music = settings->getItem(ItemTypeMusic);
    SettingItem* sound = settings->getItem(ItemTypeSound);
    ASSERT_TRUE(music && sound);
    EXPECT_TRUE(music->isSwitchOn());

    press(music->getControl());
    EXPECT_FALSE(AppSetting::currentAppSetting()->getIsBackgroundSoundOn());
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    press(music->getControl());
    EXPECT_TRUE(AppSetting::currentAppSetting()->getIsBackgroundSoundOn());
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.currentMusic(), "GameBg.mp3");
    EXPECT_TRUE(audio.isMusicLooping());
    // One start from playBackground and one from switching the music on again; switching it off
    // adds none.
    EXPECT_EQ(musicStarts("GameBg.mp3"), 2);

    // Marks the end of the events so far, so that the loop below judges only what the sound switch
    // causes.
    const auto before = audio.events().size();
    // Three presses take the switch off, on and off again, so both directions are exercised and it
    // ends off.
    press(sound->getControl());
    press(sound->getControl());
    press(sound->getControl());
    EXPECT_FALSE(AppSetting::currentAppSetting()->getIsEffectSoundOn());
    // Effects may still sound during the presses, but a music event of any kind here would mean
    // that the sound switch had touched the track.
    for (std::size_t i = before; i < audio.events().size(); ++i)
        EXPECT_EQ(audio.events()[i].kind, AudioEvent::Kind::PlayEffect);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
}

TEST_F(SmallAlertsTest, SwitchesAreRememberedBeforeASaveAndSavedAtTheNext) {
    {
        // The inner block lets go of the first alert, so the second one has to take its switches
        // from the settings and cannot inherit them from a living alert.
        engine::RefPtr<SettingAlert> settings = show(SettingAlert::create());
        ASSERT_TRUE(settings);
        press(settings->getItem(ItemTypeMusic)->getControl());
        press(settings->getItem(ItemTypeSound)->getControl());
        settings->keyBackClicked();
        ASSERT_TRUE(closedWithin(settings.get()));
    }
    engine::RefPtr<SettingAlert> again = show(SettingAlert::create());
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->getItem(ItemTypeMusic)->isSwitchOn());
    EXPECT_FALSE(again->getItem(ItemTypeSound)->isSwitchOn());
    // Nothing written yet: a restart without a save point finds the old switches...
    EXPECT_TRUE(env.reload() && AppSetting::currentAppSetting()->getIsBackgroundSoundOn());
    // ...and the next save point writes the new ones.
    AppSetting::currentAppSetting()->setIsBackgroundSoundOn(false);
    // The reload above brought the old value back, so the switch was set off once more. Unlike
    // reload(), restart() carries the unsaved change over.
    env.restart();
    EXPECT_FALSE(AppSetting::currentAppSetting()->getIsBackgroundSoundOn());
}

TEST_F(SmallAlertsTest, SupportAndRateRowsCallTheHost) {
    engine::RefPtr<SettingAlert> settings = show(SettingAlert::create());
    ASSERT_TRUE(settings);
    press(settings->getItem(ItemTypeSupport)->getControl());
    ASSERT_EQ(env.host().count("openSupportMail"), 1u);
    const auto mail = env.host().callsNamed("openSupportMail")[0].args;
    // Looks for one word in the second argument, so the rest of the mail's text may change without
    // breaking the test.
    EXPECT_NE(vantorel::hostArgText(mail, 1).find("Support"), std::string::npos);
    press(settings->getItem(ItemTypeRate)->getControl());
    EXPECT_EQ(env.host().count("openRateUrl"), 1u);
    // The settings row sets the same flag as the rating request, so either way of rating is
    // remembered in one place.
    EXPECT_TRUE(appInfo()->getDidRate());
    EXPECT_EQ(env.eventsNamed("Rate_In_SetttingAlert").size(), 1u);
    // Touching a row outside its control does nothing.
    const auto calls = env.host().calls().size();
    // The caption lies in the row but is not its control. The number of host calls has to stay the
    // same and the alert has to remain on its parent.
    engine::Node* caption = settings->getItem(ItemTypeSupport)->getCaption();
    press(caption);
    EXPECT_EQ(env.host().calls().size(), calls);
    EXPECT_EQ(settings->getParent(), host);
}

TEST_F(SmallAlertsTest, PromptsShowTheirMessageAndEveryButtonCloses) {
    struct Case {
        // The lambdas return different alert classes; both convert to MessageAlert*, which lets
        // one loop handle both prompts.
        std::function<MessageAlert*()> make;
        std::size_t buttons;
    };
    for (int button = 0; button < 2; ++button) {
        for (const Case& c : {Case{[] { return PromtAlert::create(); }, 1},
                              Case{[] { return DownloadAlert::create(); }, 2}}) {
            // Every pass needs a fresh alert, because the press at its end closes it.
            engine::RefPtr<MessageAlert> alert = c.make();
            ASSERT_TRUE(alert);
            alert->setString("Reach level 5 to play");
            show(alert.get());
            EXPECT_EQ(dynamic_cast<engine::LabelProtocol*>(alert->getMessageLabel())->getString(), "Reach level 5 to play");
            ASSERT_EQ(alert->getButtons().size(), c.buttons);
            // The index is held to the last button. In the second round the one-button prompt gets
            // min(1, 0) = 0, so its only button is pressed again, while the two-button prompt gets
            // its second.
            press(alert->getButtons()[std::min<std::size_t>(button, c.buttons - 1)]);
            EXPECT_TRUE(closedWithin(alert.get()));
        }
    }
}

TEST_F(SmallAlertsTest, RollingCoinTurnsOnceOrForever) {
    // The pictures are looked up by name in the frame cache, so the atlas has to be loaded before
    // a coin is made or examined.
    loadAtlas("Common/Common.plist");
    // Gives the index of the picture on show, 0 to 3, or -1 if it is none of the four.
    auto frameOf = [](engine::Sprite* coin) {
        for (int i = 0; i < 4; ++i)
            if (coin->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->spriteFrameByName(
                    "common/coins_" + std::to_string(i) + ".png")))
                return i;
        return -1;
    };
    engine::RefPtr<RollingCoins> once = RollingCoins::create();
    engine::RefPtr<RollingCoins> forever = RollingCoins::create();
    ASSERT_TRUE(once && forever);
    host->addChild(once.get());
    host->addChild(forever.get());
    EXPECT_EQ(frameOf(once.get()), 0);
    once->roll(false);
    forever->roll(true);
    frames(4);  // 0.067 s: the second picture
    EXPECT_EQ(frameOf(once.get()), 1);
    // With the 4 frames above this makes 24, or 0.4 s at 60 frames a second. The single turn is
    // over and rests on its last picture, index 3.
    frames(20);  // past 0.2 s
    EXPECT_EQ(frameOf(once.get()), 3);
    // A finished turn leaves no action behind, while the endless one still has its single action
    // running.
    EXPECT_EQ(once->numberOfRunningActions(), 0u);
    EXPECT_EQ(forever->numberOfRunningActions(), 1u);
}

}  // namespace
