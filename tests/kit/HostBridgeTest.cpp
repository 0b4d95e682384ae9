/*
 * Tests both directions between the game and its Java host. Outgoing calls go through the game's
 * helper classes to a VnRecordingHost, which must exist before the call; it notes class, name,
 * signature and arguments and returns the answers a test has set. Incoming calls enter through
 * plain C functions that pass them to handlers in one table shared by the process. A test that
 * fills this table therefore saves it first and restores it afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BuildSettings.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Value.h"
#include "kit/VnGameCommon.h"
#include "kit/VnHostCallbacks.h"
#include "kit/VnHostMethods.h"
#include "kit/VnRecordingHost.h"
#include "kit/VnThirdPartyLib.h"
#include "kit/VnUmengHelper.h"

using vantorel::VnGameCommon;
using vantorel::VnRecordingHost;
using vantorel::VnThirdPartyLib;
using vantorel::VnUmengHelper;

namespace {

// Class names are written with slashes, the form in which JNI looks classes up. Analytics events
// go to a class of their own, everything else to the helper class.
constexpr const char* kHelper = "com/vantorel/slot/slotmachines/VnJniHelper";
constexpr const char* kUmeng = "com/vantorel/slot/slotmachines/VnJniUmengHelper";

// Every call the game makes, with its Java class, name and signature as the host sees them.
TEST(HostBridge, EveryCallCarriesItsClassNameAndSignature) {
    VnRecordingHost host;
    // Both init calls reach the host once per process, so they must happen here first. Another
    // test that ran them earlier would leave them out of the recorded list.
    VnThirdPartyLib::initInstersitialAd();
    VnThirdPartyLib::initIAP();
    VnThirdPartyLib::initInstersitialAd();  // once per process
    VnThirdPartyLib::initIAP();
    VnThirdPartyLib::showInterstitialAd();
    VnThirdPartyLib::isDisplayingBannerAd();
    VnThirdPartyLib::requestLocalizedPrice({"coins.1", "gems.1"});
    VnThirdPartyLib::purchaseProduct("coins.1");
    VnThirdPartyLib::umengReportEvent("Coins_1");
    (void)VnGameCommon::getAppVersion();
    (void)VnGameCommon::getAppName();
    (void)VnGameCommon::isTraditionalChineseLanguage();
    VnGameCommon::openRateUrl();
    VnGameCommon::openSupportMail("a@b", "subject", "message", "Send");
    VnGameCommon::showAlert("title", nullptr, "OK");
    VnGameCommon::gameExit();
    // Reaches the host as idleTimerDisabled with the flag unchanged, as the argument check near
    // the end shows.
    VnGameCommon::appliationIdelTimer(true);
    VnGameCommon::keyedArchiverCopyFile("/a", "/b");
    VnUmengHelper::event("Rate_Alert_Did_Show");
    VnUmengHelper::event("Level_Up", "Current_Level_3");
    // The attributes travel as two string arrays, keys and values, which gives this third form of
    // event its own signature.
    VnUmengHelper::event("Spin", vantorel::VnEventAttributes{{"Bet", "100"}, {"Slots_Index", "0"}});

    // Listed in the order of the calls above. In a signature the parentheses hold the parameters
    // and the result follows: V is void, Z a boolean, L...; an object and a leading [ an array.
    // The names must match the Java methods letter for letter, whatever their spelling.
    struct Expected {
        const char* cls;
        const char* name;
        const char* signature;
    } expected[] = {
        {kHelper, "initInterstitalAd", "()V"},
        {kHelper, "initIAP", "()V"},
        {kHelper, "showInterstitialAd", "()Z"},
        {kHelper, "isDisplayingBannerAd", "()Z"},
        {kHelper, "requestLocalizedPrice", "([Ljava/lang/String;)V"},
        {kHelper, "purchaseProduct", "(Ljava/lang/String;)V"},
        {kHelper, "umengReportEvent", "(Ljava/lang/String;)V"},
        {kHelper, "getAppVersion", "()Ljava/lang/String;"},
        {kHelper, "getAppName", "()Ljava/lang/String;"},
        {kHelper, "isTraditionalChineseLanguage", "()Z"},
        {kHelper, "openRateUrl", "()V"},
        {kHelper, "openSupportMail", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
        {kHelper, "showAlert", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
        {kHelper, "gameExit", "()V"},
        {kHelper, "idleTimerDisabled", "(Z)V"},
        {kHelper, "keyedArchiverCopyFile", "(Ljava/lang/String;Ljava/lang/String;)Z"},
        {kUmeng, "event", "(Ljava/lang/String;)V"},
        {kUmeng, "event", "(Ljava/lang/String;Ljava/lang/String;)V"},
        {kUmeng, "event", "(Ljava/lang/String;[Ljava/lang/String;[Ljava/lang/String;)V"},
    };
    // Stops on a different count, because the loop below uses the same index for both lists.
    ASSERT_EQ(host.calls().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(host.calls()[i].javaClass, expected[i].cls);
        EXPECT_EQ(host.calls()[i].name, expected[i].name);
        EXPECT_EQ(host.calls()[i].signature, expected[i].signature);
    }
    // Arguments: a null text goes as "", string arrays and booleans as themselves.
    EXPECT_EQ(vantorel::hostArgText(host.callsNamed("showAlert")[0].args, 1), "");
    EXPECT_EQ(vantorel::hostArgTexts(host.callsNamed("requestLocalizedPrice")[0].args, 0),
              (std::vector<std::string>{"coins.1", "gems.1"}));
    EXPECT_TRUE(vantorel::hostArgBool(host.callsNamed("idleTimerDisabled")[0].args, 0));
    // Holds only the calls of the analytics class; umengReportEvent goes to the helper class and
    // is not among them.
    auto events = host.events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1].label, "Current_Level_3");
    EXPECT_EQ(events[2].attributes, (vantorel::VnEventAttributes{{"Bet", "100"}, {"Slots_Index", "0"}}));
}

TEST(HostBridge, AnswersComeFromTheHostAndFailedLookupsGiveFalseOrEmpty) {
    {
        // The host is installed only as long as this block lasts, which the checks after the block
        // rely on.
        VnRecordingHost host;
        host.answerText("getAppVersion", "2.3.4");
        host.answerBool("showInterstitialAd", true);
        host.answerBool("keyedArchiverCopyFile", true);
        EXPECT_EQ(VnGameCommon::getAppVersion(), "2.3.4");
        EXPECT_TRUE(VnThirdPartyLib::showInterstitialAd());
        EXPECT_TRUE(VnGameCommon::keyedArchiverCopyFile("/a", "/b"));
        // A null path gives false before the host is asked, so the count below stays at 1.
        EXPECT_FALSE(VnGameCommon::keyedArchiverCopyFile(nullptr, "/b"));
        EXPECT_EQ(host.count("keyedArchiverCopyFile"), 1u);
        // Removing a method makes its lookup fail. The answers set earlier no longer count, and
        // the callers fall back to "" or false.
        for (const char* name : {"getAppVersion", "showInterstitialAd", "keyedArchiverCopyFile"}) host.removeMethod(name);
        EXPECT_EQ(VnGameCommon::getAppVersion(), "");
        EXPECT_FALSE(VnThirdPartyLib::showInterstitialAd());
        EXPECT_FALSE(VnGameCommon::keyedArchiverCopyFile("/a", "/b"));
    }
    // No host at all: nothing happens, false and "".
    EXPECT_EQ(vantorel::VnHostBridge::installed(), nullptr);
    EXPECT_EQ(VnGameCommon::getAppName(), "");
    EXPECT_FALSE(VnGameCommon::isTraditionalChineseLanguage());
}

TEST(HostBridge, SupportMailNamesTheAppAndTheConfiguredAddress) {
    VnRecordingHost host;
    host.answerText("getAppName", "Slots");
    host.answerText("getAppVersion", "1.2.0");
    VnGameCommon::sendSupportMail("Support", "Tell us", "Send");
    auto calls = host.callsNamed("openSupportMail");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(vantorel::hostArgText(calls[0].args, 0), buildsettings::kSupportMail);
    // The subject is built from the host's app name, a fixed " for Android V", the version and the
    // caller's own subject.
    EXPECT_EQ(vantorel::hostArgText(calls[0].args, 1), "Slots for Android V1.2.0 Support");
    EXPECT_EQ(vantorel::hostArgText(calls[0].args, 2), "Tell us");
    EXPECT_EQ(vantorel::hostArgText(calls[0].args, 3), "Send");
}

TEST(HostBridge, AttributeDictionariesGoInTheirOrder) {
    VnRecordingHost host;
    auto* attrs = engine::Dictionary::create();
    // setObject takes the value first and the key second.
    attrs->setObject(engine::String::create("SaveToFileError"), "ArchiveException");
    attrs->setObject(engine::String::create("2"), "Level");
    // Only string values are sent as attributes, so this integer is left out while the two entries
    // before it keep their order.
    attrs->setObject(engine::Integer::create(5), "skipped");
    VnUmengHelper::event("VnKeyedArchiverException", attrs);
    auto events = host.events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].attributes,
              (vantorel::VnEventAttributes{{"ArchiveException", "SaveToFileError"}, {"Level", "2"}}));
}

// Each host callback reaches the handler its owner registers; unregistered ones stay neutral.
TEST(HostCallbacks, DeliverToRegisteredHandlers) {
    // h refers to the shared table itself, while saved is a copy taken before any handler is set.
    auto& h = vantorel::hostCallbackHandlers();
    const auto saved = h;
    // Without handlers each query has a fixed answer: empty text, 0, true for the system purchase
    // screen and false for a consumable product.
    EXPECT_STREQ(getCurrentLanguage(), "");
    EXPECT_EQ(getInterstitialPriority(), 0);
    EXPECT_TRUE(isIAPUseSystemUI());
    EXPECT_FALSE(isConsumableProduct("x"));
    didPurchaseProduct("x", "y");  // nobody listening: nothing happens

    // Handlers that report something append to this list, so one comparison at the end checks
    // arguments and order together. Handlers that answer a question return a value and leave no
    // entry.
    std::vector<std::string> log;
    h.getCurrentLanguage = [] { return std::string("zh"); };
    h.setBannerAdHeightInternal = [&](float y, float height) { log.push_back("banner " + std::to_string(int(y)) + " " + std::to_string(int(height))); };
    h.postWillShowBannerAdNotification = [&] { log.push_back("show"); };
    h.postWillDismissBannerAdNotification = [&] { log.push_back("dismiss"); };
    h.getInterstitialPriority = [] { return 3; };
    h.didPressRateLaterButton = [&] { log.push_back("later"); };
    h.didPressRateButton = [&] { log.push_back("rate"); };
    h.isIAPUseSystemUI = [] { return false; };
    h.isConsumableProduct = [](const std::string& id) { return id == "coins.1"; };
    // Takes the prices as pairs of product and price, then adds a closing entry to show that the
    // whole list came in a single call.
    h.didUpdateAllLocalizedPrice = [&](const auto& pairs) {
        for (const auto& [id, price] : pairs) log.push_back(id + "=" + price);
        log.push_back("prices done");
    };
    h.updateAllLocalizedPriceFailed = [&](const std::string& m) { log.push_back("prices failed " + m); };
    h.purchaseProductFailed = [&](const std::string& id, const std::string& m, int code) {
        log.push_back("failed " + id + " " + m + " " + std::to_string(code));
    };
    h.didPurchaseProduct = [&](const std::string& id, const std::string& tx) { log.push_back("bought " + id + " " + tx); };
    h.didSaveImageToAlbum = [&](bool saved) { log.push_back(saved ? "saved" : "not saved"); };

    EXPECT_STREQ(getCurrentLanguage(), "zh");
    setBannerAdHeightInternal(10, 50);
    postWillShowBannerAdNotification();
    postWillDismissBannerAdNotification();
    EXPECT_EQ(getInterstitialPriority(), 3);
    didPressRateLaterButton();
    didPressRateButton();
    EXPECT_FALSE(isIAPUseSystemUI());
    EXPECT_TRUE(isConsumableProduct("coins.1"));
    // A null product id must not crash and counts as not consumable, even with a handler
    // registered.
    EXPECT_FALSE(isConsumableProduct(nullptr));
    VnRecordingHost::playDidUpdateAllLocalizedPrice({"a", "b", "c"}, {"$1", "$2"});  // pairs up to the shorter list
    // A null message reaches the handler as empty text, which is why the expected entry ends in a
    // space.
    updateAllLocalizedPriceFailed(nullptr);
    VnRecordingHost::playPurchaseProductFailed("coins.1", "cancelled", 1);
    VnRecordingHost::playDidPurchaseProduct("coins.1", "tx-9");
    didSaveImageToAlbum(true);
    // The handlers capture the local log by reference, so the table has to be restored before the
    // test ends.
    h = saved;

    EXPECT_EQ(log, (std::vector<std::string>{"banner 10 50", "show", "dismiss", "later", "rate", "a=$1", "b=$2",
                                             "prices done", "prices failed ", "failed coins.1 cancelled 1",
                                             "bought coins.1 tx-9", "saved"}));
}

TEST(HostCallbacks, ConstantNamesAndBuildSettingTexts) {
    EXPECT_STREQ(getDefaultAdmobBannerID(), buildsettings::kAdmobBannerId);
    EXPECT_STREQ(getDefaultAdmobInterstitialID(), buildsettings::kAdmobInterstitialId);
    // Pairs each function with its exact text, because the names and keys are part of what the
    // analytics service receives and a change would split the collected figures.
    struct Case {
        const char* (*fn)();
        const char* text;
    } cases[] = {{getLevelEventName, "Levels"},   {getLevelStarEventKey, "LevelStars"}, {getLevelFailedKey, "LevelFailed"},
                 {getPayEventName, "Pay"},        {getPayCoinsEventKey, "PayCoins"},    {getPayItemsEventKey, "PayItems"},
                 {getPropEventName, "Prop"},      {getPropBuyEventKey, "BuyProp"},      {getPropUseEventKey, "UseProp"},
                 {getBonusEventName, "Bonus"},    {getBonusCoinsEventKey, "BonusCoins"}, {getBonusItemsEventKey, "BonusItems"}};
    // Compares the characters rather than the pointers, which may differ for equal texts.
    for (const auto& c : cases) EXPECT_STREQ(c.fn(), c.text);
}

}  // namespace
