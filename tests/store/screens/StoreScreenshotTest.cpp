// The store and each small alert drawn by the GLES2 backend with the generated art, each over a
// plain scene once its opening animation has finished, compared with its expected picture
// (tests/fixtures/store/screens/<name>.png).

#include <gtest/gtest.h>

#include <functional>

#include "config/VnLanguageHelper.h"
#include "engine/core/FileUtils.h"
#include "engine/run/Director.h"
#include "store/IAPConfig.h"
#include "store/IAPHelper.h"
#include "store/screens/DownloadAlert.h"
#include "store/screens/PromtAlert.h"
#include "store/screens/RateUsAlert.h"
#include "store/screens/SettingAlert.h"
#include "store/screens/StoreAlert.h"
#include "tests/model/ModelTestEnv.h"
#include "tests/ui/GlScreenshotTest.h"
#include "ui/board/CCLayerBoard.h"

namespace {

// Draws each alert through the base fixture's comparison, with the store set up as a running game
// has it. The base SetUp runs first and its TearDown runs before the shared store objects are
// purged; `env` is a member, so it outlives both.
class StoreScreenshots : public slots::test::GlScreenshotTest {
protected:
    StoreScreenshots() : GlScreenshotTest("store/screens") {}

    void SetUp() override {
        GlScreenshotTest::SetUp();
        engine::FileUtils::getInstance()->addResourceRoot(slots::test::ModelTestEnv::shippedContent());
        vantorel::VnLanguageHelper::setCurrentLanguage(vantorel::VnLanguageTypeEnglish);
        IAPHelper::installHostHandlers();
        // A fixed answer, so that no picture can vary with the version of the build.
        env.host().answerText("getAppVersion", "1.0.0");
        // Loads the save data before the first alert is created.
        env.user();
    }
    void TearDown() override {
        GlScreenshotTest::TearDown();
        // These outlive a single test unless purged, and the language chosen in SetUp would
        // otherwise carry over too.
        IAPHelper::purgeSharedIAPHelper();
        IAPConfig::purgeSharedIAPConfig();
        vantorel::VnLanguageHelper::resetDecision();
    }

    // Opens the alert over a plain scene, waits until it is fully open and compares.
    void expectAlertLooksRight(const std::string& name, engine::RefPtr<CCAlertBase> alert) {
        // The qualified name is needed: this method hides the base's, so a plain call could choose
        // itself again and never end. The RefPtr parameter keeps the alert alive for the whole
        // comparison.
        GlScreenshotTest::expectAlertLooksRight(name, alert);
    }

    slots::test::ModelTestEnv env{slots::test::ModelTestEnv::shippedContent()};
};

TEST_F(StoreScreenshots, StoreAndSmallAlertsDrawAsExpected) {
    // An assertion rather than an expectation, so missing art ends the test here with one clear
    // message instead of six picture failures.
    ASSERT_TRUE(engine::FileUtils::getInstance()->isFileExist("Common/StoreAlert.plist"))
        << "the generated art is missing from " << SLOTS_RESOURCE_DIR;
    expectAlertLooksRight("store-coins", StoreAlert::create(StoreAlertTabTypeCoins));
    expectAlertLooksRight("store-gems", StoreAlert::create(StoreAlertTabTypeGems));
    PromtAlert* locked = PromtAlert::create();
    // If create() fails, only the text is skipped; the null still goes on to the comparison.
    if (locked) locked->setString("Reach level 5 to unlock this machine!");
    expectAlertLooksRight("prompt", locked);
    DownloadAlert* download = DownloadAlert::create();
    if (download) download->setString("Download this Slots!");
    expectAlertLooksRight("download", download);
    expectAlertLooksRight("rate-us", RateUsAlert::create());
    SettingAlert* settings = SettingAlert::create();
    if (settings) settings->setBgm(SoundBackgroundLobby);
    expectAlertLooksRight("settings", settings);
    // Asked last, once all six alerts have been opened.
    expectNoMissingResources();
}

}  // namespace
