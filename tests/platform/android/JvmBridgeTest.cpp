// The JNI host bridge inside a real JVM (JvmHarness.h): the game's calls reach the Java double
// of the shell, and the shell's callbacks played into the natives reach the game.

#include <gtest/gtest.h>
#include <jni.h>

#include <cstdio>
#include <deque>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "BuildSettings.h"
#include "config/VnLanguageHelper.h"
#include "engine/core/FileUtils.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/ViewInfo.h"
#include "engine/core/WorldReset.h"
#include "kit/VnGameCommon.h"
#include "kit/VnHostBridge.h"
#include "kit/VnHostCallbacks.h"
#include "kit/VnHostMethods.h"
#include "kit/VnNumber.h"
#include "kit/VnThirdPartyLib.h"
#include "kit/VnUmengHelper.h"
#include "model/data/AppInfo.h"
#include "model/data/DataSource.h"
#include "store/IAPConfig.h"
#include "store/IAPHelper.h"
#include "store/VnAdController.h"
#include "tests/model/ModelTestEnv.h"
#include "tests/platform/android/JvmHarness.h"

using vantorel::VnGameCommon;
using vantorel::VnHostBridge;
using vantorel::VnHostMethod;
using vantorel::VnThirdPartyLib;
using vantorel::VnUmengHelper;
using namespace slots::test::jvm;
using namespace std::string_literals;

namespace {

// Brackets each test with the harness's checks. A derived fixture that overrides these two methods
// must still call them, or its tests would run without the checks.
class JniBridge : public ::testing::Test {
protected:
    void SetUp() override { checks_.begin(); }
    void TearDown() override { checks_.end(); }

    JvmChecks checks_;
};

// Builds the record expected from a call to the shell's helper class, for comparison with
// recordedCalls(). Class, name, signature and arguments all take part.
JavaCall helperCall(const char* name, const char* signature, std::vector<JavaArg> args = {}) {
    return {kHelper, name, signature, std::move(args)};
}

// The Java side has several methods named event, so the signature tells which overload was
// reached.
JavaCall umengCall(const char* signature, std::vector<JavaArg> args) {
    return {kUmeng, "event", signature, std::move(args)};
}

// Its elements can be null as well, but this helper makes real texts; a null one is written as
// Texts{std::nullopt}.
Texts texts(std::initializer_list<std::u16string> items) { return Texts(items.begin(), items.end()); }

// JNI descriptors: the parameter types stand in the brackets and the result type follows, with V
// for void.
constexpr const char* kString1 = "(Ljava/lang/String;)V";
// Attributes cross as two parallel arrays, first the names and then the values, matched by index.
constexpr const char* kEventWithAttributes = "(Ljava/lang/String;[Ljava/lang/String;[Ljava/lang/String;)V";

// Loading the bridge leaves the saves flushed to the disk: a phone loses power without warning.
TEST_F(JniBridge, SavesStayDurable) { EXPECT_TRUE(engine::FileUtils::getInstance()->isDurableWrites()); }

// Every call the game makes reaches the Java method of its name and signature with the game's
// arguments, and the method's answer comes back.
TEST_F(JniBridge, EveryCallReachesItsJavaMethodWithItsArguments) {
    // The prepared answers differ from the bridge's defaults of false and an empty text, so a
    // result in the table proves that the answer came from Java.
    answerBool("showInterstitialAd", true);
    answerBool("isDisplayingBannerAd", true);
    answerText("getAppVersion", u"2.5.1");
    answerText("getAppName", u"Vantorel Slots");
    answerBool("isTraditionalChineseLanguage", true);
    answerBool("keyedArchiverCopyFile", true);

    using Result = std::variant<std::monostate, bool, std::string>;
    // A call that gives nothing back.
    auto none = [](std::function<void()> act) -> std::function<Result()> {
        // Runs the call and returns the empty alternative of the variant, which equals the {}
        // written as the result in the table. Calls with and without an answer can thus share one
        // loop.
        return [act] {
            act();
            return Result{};
        };
    };
    // The calls field is the complete list expected on the Java side, in order. An empty list, as
    // for a file copy with a null path, means that the host must not be reached at all. The
    // support mail expects three calls, because the app's name and version are asked for first to
    // build the subject.
    struct Case {
        const char* what;
        std::function<Result()> act;
        std::vector<JavaCall> calls;
        Result result;
    } cases[] = {
        {"interstitial set-up", none([] { VnThirdPartyLib::initInstersitialAd(); }),
         {helperCall("initInterstitalAd", "()V")}, {}},
        {"billing set-up", none([] { VnThirdPartyLib::initIAP(); }), {helperCall("initIAP", "()V")}, {}},
        {"interstitial", [] { return Result{VnThirdPartyLib::showInterstitialAd()}; },
         {helperCall("showInterstitialAd", "()Z")}, true},
        {"banner", [] { return Result{VnThirdPartyLib::isDisplayingBannerAd()}; },
         {helperCall("isDisplayingBannerAd", "()Z")}, true},
        {"prices", none([] { VnThirdPartyLib::requestLocalizedPrice({"coins.1", "gems.1"}); }),
         {helperCall("requestLocalizedPrice", "([Ljava/lang/String;)V", {texts({u"coins.1", u"gems.1"})})}, {}},
        {"prices of nothing", none([] { VnThirdPartyLib::requestLocalizedPrice({}); }),
         {helperCall("requestLocalizedPrice", "([Ljava/lang/String;)V", {Texts{}})}, {}},
        {"purchase", none([] { VnThirdPartyLib::purchaseProduct("coins.1"); }),
         {helperCall("purchaseProduct", kString1, {u"coins.1"})}, {}},
        {"purchase of a null id", none([] { VnThirdPartyLib::purchaseProduct(nullptr); }),
         {helperCall("purchaseProduct", kString1, {u""})}, {}},
        {"bought product's event", none([] { VnThirdPartyLib::umengReportEvent("Coins_1"); }),
         {helperCall("umengReportEvent", kString1, {u"Coins_1"})}, {}},
        {"version", [] { return Result{VnGameCommon::getAppVersion()}; },
         {helperCall("getAppVersion", "()Ljava/lang/String;")}, "2.5.1"},
        {"name", [] { return Result{VnGameCommon::getAppName()}; },
         {helperCall("getAppName", "()Ljava/lang/String;")}, "Vantorel Slots"},
        {"traditional Chinese", [] { return Result{VnGameCommon::isTraditionalChineseLanguage()}; },
         {helperCall("isTraditionalChineseLanguage", "()Z")}, true},
        {"rating page", none([] { VnGameCommon::openRateUrl(); }), {helperCall("openRateUrl", "()V")}, {}},
        {"raw support mail", none([] { VnGameCommon::openSupportMail("a@b.c", "subject", nullptr, "Send"); }),
         {helperCall("openSupportMail", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                     {u"a@b.c", u"subject", u"", u"Send"})},
         {}},
        {"support mail from the settings",
         none([] { VnGameCommon::sendSupportMail("Support", "Tell us", "Send"); }),
         {helperCall("getAppName", "()Ljava/lang/String;"), helperCall("getAppVersion", "()Ljava/lang/String;"),
          helperCall("openSupportMail", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                     {ascii16(buildsettings::kSupportMail), u"Vantorel Slots for Android V2.5.1 Support", u"Tell us",
                      u"Send"})},
         {}},
        {"alert", none([] { VnGameCommon::showAlert("Title", "Message", "OK"); }),
         {helperCall("showAlert", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                     {u"Title", u"Message", u"OK"})},
         {}},
        {"exit", none([] { VnGameCommon::gameExit(); }), {helperCall("gameExit", "()V")}, {}},
        {"screen kept awake", none([] { VnGameCommon::appliationIdelTimer(true); }),
         {helperCall("idleTimerDisabled", "(Z)V", {true})}, {}},
        {"screen may sleep", none([] { VnGameCommon::appliationIdelTimer(false); }),
         {helperCall("idleTimerDisabled", "(Z)V", {false})}, {}},
        {"file copy",
         [] { return Result{VnGameCommon::keyedArchiverCopyFile("/d/userdata.bin.bk", "/d/userdata.bin")}; },
         {helperCall("keyedArchiverCopyFile", "(Ljava/lang/String;Ljava/lang/String;)Z",
                     {u"/d/userdata.bin.bk", u"/d/userdata.bin"})},
         true},
        {"file copy without a source", [] { return Result{VnGameCommon::keyedArchiverCopyFile(nullptr, "/d/b")}; }, {},
         false},
        {"file copy without a destination", [] { return Result{VnGameCommon::keyedArchiverCopyFile("/d/a", nullptr)}; },
         {}, false},
        {"event", none([] { VnUmengHelper::event("Rate_Alert_Did_Show"); }),
         {umengCall(kString1, {u"Rate_Alert_Did_Show"})}, {}},
        {"event with a label", none([] { VnUmengHelper::event("Level_Up", "Current_Level_3"); }),
         {umengCall("(Ljava/lang/String;Ljava/lang/String;)V", {u"Level_Up", u"Current_Level_3"})}, {}},
        {"event with a null label", none([] { VnUmengHelper::event(nullptr, static_cast<const char*>(nullptr)); }),
         {umengCall("(Ljava/lang/String;Ljava/lang/String;)V", {u"", u""})}, {}},
        {"event with attributes",
         none([] {
             // The expected arrays keep the order in which the attributes are written here, so Bet
             // pairs with 100 at index 0 and Result with NoWin at index 2.
             VnUmengHelper::event("Spin", {{"Bet", "100"}, {"Slots_Index", "0"}, {"Result", "NoWin"}});
         }),
         {umengCall(kEventWithAttributes,
                    {u"Spin", texts({u"Bet", u"Slots_Index", u"Result"}), texts({u"100", u"0", u"NoWin"})})},
         {}},
        {"event with no attributes", none([] { VnUmengHelper::event("Out_Of_Coins", vantorel::VnEventAttributes{}); }),
         {umengCall(kEventWithAttributes, {u"Out_Of_Coins", Texts{}, Texts{}})},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The record on the Java side grows with every call, so it is emptied before each row. The
        // comparison below can then demand an exact match, which also catches an extra call.
        callLog("clearCalls", "()V");
        EXPECT_EQ(c.act(), c.result);
        EXPECT_EQ(recordedCalls(), c.calls);
    }
}

// What the host leaves unanswered (a null string, false) reads as "" and false.
TEST_F(JniBridge, UnansweredCallsReadAsEmptyAndFalse) {
    // No answers have been prepared in this test, so the Java double returns null for texts and
    // false for flags.
    EXPECT_EQ(VnGameCommon::getAppVersion(), "");
    EXPECT_EQ(VnGameCommon::getAppName(), "");
    EXPECT_FALSE(VnThirdPartyLib::showInterstitialAd());
    EXPECT_FALSE(VnGameCommon::keyedArchiverCopyFile("/d/a", "/d/b"));
    // The kit's own functions hide the difference between a null answer and a call that never
    // happened. The raw result shows it: called is true here although the text is empty.
    vantorel::VnHostResult version = VnHostBridge::call(vantorel::hostmethod::kGetAppVersion);
    EXPECT_TRUE(version.called);
    EXPECT_EQ(version.text, "");
}

// A class, method or signature the host lacks makes no call, answers the defaults and leaves no
// exception behind.
TEST_F(JniBridge, MissingMethodsAnswerDefaults) {
    // The rows fail at different points: finding the class, finding a static method of that name
    // and signature, or reading the signature itself. The last row has no class name at all.
    struct Case {
        const char* what;
        VnHostMethod method;
    } cases[] = {
        {"no such method", {kHelper, "showRewardedVideo", "()Z"}},
        {"no such class", {"com/vantorel/slot/slotmachines/VnJniBillingHelper", "getAppName", "()Ljava/lang/String;"}},
        {"known name, other signature", {kHelper, "getAppVersion", "(Ljava/lang/String;)Ljava/lang/String;"}},
        {"known name, other result", {kHelper, "showInterstitialAd", "()V"}},
        {"an instance method, not a static one", {"java/lang/String", "isEmpty", "()Z"}},
        {"parameter the bridge cannot pass", {kHelper, "idleTimerDisabled", "(I)V"}},
        {"result the bridge cannot read", {kHelper, "getInterstitialPriority", "()I"}},
        {"malformed signature", {kHelper, "gameExit", "("}},
        {"signature with trailing text", {kHelper, "gameExit", "()VV"}},
        {"no class name", {nullptr, "gameExit", "()V"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every row gets the same single text, even where the signature takes no parameter or one
        // of another type.
        vantorel::VnHostResult result = VnHostBridge::call(c.method, {std::string("argument")});
        EXPECT_FALSE(result.called);
        EXPECT_FALSE(result.boolValue);
        EXPECT_EQ(result.text, "");
        // A failed lookup of a class or method raises a Java exception. Left pending, it would
        // make most later JNI calls on this thread invalid, so the bridge has to clear it.
        EXPECT_FALSE(env()->ExceptionCheck());
    }
    // Checked after the loop without clearing in between, so it covers all the rows together.
    EXPECT_EQ(recordedCalls(), std::vector<JavaCall>{});
}

// An exception thrown by the host's method is cleared; the call counts as not made.
TEST_F(JniBridge, ExceptionsFromTheHostFailTheCall) {
    // With real answers prepared, an empty text or false below can come only from the exception
    // and not from a missing answer.
    answerText("getAppVersion", u"2.5.1");
    answerBool("showInterstitialAd", true);
    answerBool("keyedArchiverCopyFile", true);
    // The check returns true if the caller saw the default. Methods without a result give nothing
    // to compare, so those rows look at the called flag of the raw result instead.
    struct Case {
        const char* method;
        std::function<bool()> answeredDefault;
    } cases[] = {
        {"getAppVersion", [] { return VnGameCommon::getAppVersion().empty(); }},
        {"showInterstitialAd", [] { return !VnThirdPartyLib::showInterstitialAd(); }},
        {"keyedArchiverCopyFile", [] { return !VnGameCommon::keyedArchiverCopyFile("/d/a", "/d/b"); }},
        {"purchaseProduct",
         [] { return !VnHostBridge::call(vantorel::hostmethod::kPurchaseProduct, {std::string("coins.1")}).called; }},
        {"event", [] { return !VnHostBridge::call(vantorel::hostmethod::kEvent, {std::string("Spin")}).called; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        // The double is told by method name alone, so the event row does not depend on which
        // overload is called.
        failIn(c.method);
        EXPECT_TRUE(c.answeredDefault());
        // The exception thrown in Java must be gone before the next row makes its own JNI calls.
        EXPECT_FALSE(env()->ExceptionCheck());
    }
    EXPECT_EQ(recordedCalls().size(), std::size(cases));  // each was made and threw
    // Methods not told to throw still work.
    EXPECT_TRUE(VnHostBridge::call(vantorel::hostmethod::kGameExit).called);
}

// Texts are converted through UTF-16, not JNI's modified UTF-8: NUL, characters beyond U+FFFF and
// CJK survive both ways; malformed input becomes U+FFFD.
TEST_F(JniBridge, TextsSurviveBothWays) {
    // The first row mixes both hard cases: three CJK characters of three bytes each, and U+1F3B0,
    // which is F0 9F 8E B0 in UTF-8 but the pair D83C DFB0 in UTF-16. In the last row the sequence
    // is cut off by an x, which must survive.
    struct ToJava {
        std::string game;
        std::u16string java;
    } toJava[] = {
        {"\xE8\x80\x81\xE8\x99\x8E\xE6\x9C\xBA \xF0\x9F\x8E\xB0", u"\u8001\u864E\u673A \U0001F3B0"},
        {"a\0b"s, u"a\0b"s},
        {"\xF0\x9F\x8E" "x", u"\uFFFDx"},
    };
    for (const ToJava& c : toJava) {
        SCOPED_TRACE(testing::PrintToString(c.game));
        callLog("clearCalls", "()V");
        // Goes through the raw call with a std::string, which carries its own length, so a text
        // with a NUL inside reaches the bridge whole. The two empty texts fill the alert's other
        // parameters.
        VnHostBridge::call(vantorel::hostmethod::kShowAlert, {c.game, std::string(), std::string()});
        std::vector<JavaCall> calls = recordedCalls();
        // ASSERT stops here on a wrong count, because the next line reads element 0.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].args, (std::vector<JavaArg>{c.java, u"", u""}));
    }

    // The opposite direction, for texts that Java returns as an answer. The high surrogate D83C is
    // followed by an exclamation mark instead of a low one, so it alone becomes EF BF BD.
    struct FromJava {
        std::u16string java;
        std::string game;
    } fromJava[] = {
        {u"\u8001\u864E\u673A \U0001F3B0", "\xE8\x80\x81\xE8\x99\x8E\xE6\x9C\xBA \xF0\x9F\x8E\xB0"},
        {u"a\0b"s, "a\0b"s},
        {u"\xD83C!", "\xEF\xBF\xBD!"},  // a lone surrogate
    };
    for (const FromJava& c : fromJava) {
        SCOPED_TRACE(c.game);
        answerText("getAppName", c.java);
        EXPECT_EQ(VnGameCommon::getAppName(), c.game);
    }

    // The third way is a text that arrives as the argument of a native. U+5B9D must come out as E5
    // AE 9D, and the surrogate pair as one four-byte sequence.
    std::vector<std::string> received;
    vantorel::hostCallbackHandlers().didPurchaseProduct = [&](const std::string& id, const std::string& tx) {
        received = {id, tx};
    };
    play(kHelper, "didPurchaseProduct", {std::u16string(u"\u5B9D\u77F3.1"), std::u16string(u"\U0001F3B0-7")});
    EXPECT_EQ(received, (std::vector<std::string>{"\xE5\xAE\x9D\xE7\x9F\xB3.1", "\xF0\x9F\x8E\xB0-7"}));
}

// No call keeps a Java object alive after it returns, however many texts it passed.
TEST_F(JniBridge, CallsLeaveNoLocalReferencesBehind) {
    // A leaked local reference would keep the name or an array alive on the Java side. The harness
    // therefore asks whether the arguments of the last call could be collected.
    VnUmengHelper::event("Spin", vantorel::VnEventAttributes{{"Bet", "100"}, {"Slots_Index", "1"}});
    EXPECT_TRUE(lastArgumentsCollected()) << "the event's name or attribute arrays are still referenced";

    std::vector<std::string> ids;
    // Forty ids are more than the 16 local references that JNI promises a native method by
    // default, so a reference kept for each element would show.
    for (int i = 0; i < 40; ++i) ids.push_back("product." + std::to_string(i));
    VnThirdPartyLib::requestLocalizedPrice(ids);
    EXPECT_TRUE(lastArgumentsCollected()) << "the price request's ids are still referenced";

    // Many calls from this thread, which has no Java frame to release references for it:
    // -Xcheck:jni warns (and the fixture fails) once its local references pile up.
    for (int i = 0; i < 200; ++i) {
        // 200 rounds of 40 ids pass 8000 strings, so even a single reference leaked per call would
        // add up to hundreds.
        VnThirdPartyLib::requestLocalizedPrice(ids);
        VnGameCommon::showAlert("Title", "Message", "OK");
        (void)VnGameCommon::getAppName();
        // Empties the Java side's record each round, so that it does not hold on to the arguments
        // of all 200 rounds.
        callLog("clearCalls", "()V");
    }
}

// A thread that is not attached to the VM is attached for the call and detached after it.
TEST_F(JniBridge, CallsFromAnUnattachedThreadAttachForTheCall) {
    // Prepared on this thread but read by the worker's call: the answer belongs to the Java side
    // and not to a thread.
    answerText("getAppName", u"Vantorel Slots");
    std::string name;
    // Starts as JNI_OK, which is not the value expected below, so the check cannot pass unless the
    // worker really stored a result.
    jint afterwards = JNI_OK;
    std::thread worker([&] {
        name = VnGameCommon::getAppName();
        void* threadEnv = nullptr;
        // GetEnv reports whether the thread is attached without attaching it, so asking does not
        // disturb what is being tested.
        afterwards = JvmEnvironment::vm()->GetEnv(&threadEnv, JNI_VERSION_1_6);
    });
    // The worker writes both locals without a lock, so they may be read only after the join.
    worker.join();
    EXPECT_EQ(name, "Vantorel Slots");
    EXPECT_EQ(afterwards, JNI_EDETACHED);
}

// Every callback the shell declares as native resolves in the library and reaches the game's
// handler with the host's arguments (null texts as "").
TEST_F(JniBridge, CallbacksReachTheGamesHandlers) {
    // The handlers write what they received into this one list, and the table compares it after
    // each callback. Every handler captures locals by reference, so they are meant for the length
    // of this test.
    std::vector<std::string> log;
    auto& h = vantorel::hostCallbackHandlers();
    h.getCurrentLanguage = [&] { log.push_back("language"); return std::string("Zht"); };
    h.setBannerAdHeightInternal = [&](float y, float height) {
        char line[64];
        // %g drops trailing zeros, so -10.5 and 50.0 are printed as "-10.5 50", as the table
        // expects.
        std::snprintf(line, sizeof line, "banner %g %g", y, height);
        log.push_back(line);
    };
    h.postWillShowBannerAdNotification = [&] { log.push_back("banner will show"); };
    h.postWillDismissBannerAdNotification = [&] { log.push_back("banner will go"); };
    // Does not log, so its row expects an empty log and checks just the returned 3. The system UI
    // handler below works the same way.
    h.getInterstitialPriority = [&] { return 3; };
    h.didPressRateLaterButton = [&] { log.push_back("rate later"); };
    h.didPressRateButton = [&] { log.push_back("rate"); };
    h.isIAPUseSystemUI = [&] { return false; };
    // Answers true for one id only, so the table can show both answers. A null id arrives as an
    // empty text and gets false.
    h.isConsumableProduct = [&](const std::string& id) { log.push_back("consumable? " + id); return id == "coins.1"; };
    // Java sends two arrays, and the handler receives pairs. With three ids and two prices the
    // third id is dropped, a null id becomes an empty text, and two null arrays give an empty
    // list.
    h.didUpdateAllLocalizedPrice = [&](const std::vector<std::pair<std::string, std::string>>& prices) {
        std::string line = "prices";
        for (const auto& [id, price] : prices) line += " " + id + "=" + price;
        log.push_back(line);
    };
    h.updateAllLocalizedPriceFailed = [&](const std::string& message) { log.push_back("prices failed: " + message); };
    // With null texts the separating blanks remain, which is why the row with code -7 expects
    // three blanks between "failed" and the number.
    h.purchaseProductFailed = [&](const std::string& id, const std::string& message, int code) {
        log.push_back("failed " + id + " " + message + " " + std::to_string(code));
    };
    h.didPurchaseProduct = [&](const std::string& id, const std::string& tx) {
        log.push_back("bought " + id + " " + tx);
    };
    h.didSaveImageToAlbum = [&](bool saved) { log.push_back(saved ? "saved" : "not saved"); };

    // A row plays one native with args and names what the handlers should have logged and what
    // Java should get back. An empty answer stands for a native without a result. The ad ids and
    // the analytics names expect no log, as no handler set above takes part in them.
    struct Case {
        const char* javaClass;
        const char* name;
        std::vector<PlayArg> args;
        std::vector<std::string> log;
        NativeAnswer answer;
    } cases[] = {
        {kHelper, "getCurrentLanguage", {}, {"language"}, u"Zht"},
        {kHelper, "getDefaultAdmobBannerID", {}, {}, ascii16(buildsettings::kAdmobBannerId)},
        {kHelper, "getDefaultAdmobInterstitialID", {}, {}, ascii16(buildsettings::kAdmobInterstitialId)},
        {kHelper, "setBannerAdHeightInternal", {-10.5f, 50.0f}, {"banner -10.5 50"}, {}},
        {kHelper, "postWillShowBannerAdNotification", {}, {"banner will show"}, {}},
        {kHelper, "postWillDismissBannerAdNotification", {}, {"banner will go"}, {}},
        {kHelper, "getInterstitialPriority", {}, {}, 3},
        {kHelper, "didPressRateLaterButton", {}, {"rate later"}, {}},
        {kHelper, "didPressRateButton", {}, {"rate"}, {}},
        {kHelper, "isIAPUseSystemUI", {}, {}, false},
        {kHelper, "isConsumableProduct", {u"coins.1"s}, {"consumable? coins.1"}, true},
        {kHelper, "isConsumableProduct", {nullptr}, {"consumable? "}, false},
        {kHelper, "didUpdateAllLocalizedPrice",
         {texts({u"coins.1", u"coins.2", u"gems.1"}), texts({u"$0.99", u"$1.99"})},
         {"prices coins.1=$0.99 coins.2=$1.99"}, {}},
        {kHelper, "didUpdateAllLocalizedPrice", {Texts{std::nullopt}, texts({u"$0.99"})}, {"prices =$0.99"}, {}},
        {kHelper, "didUpdateAllLocalizedPrice", {nullptr, nullptr}, {"prices"}, {}},
        {kHelper, "updateAllLocalizedPriceFailed", {u"offline"s}, {"prices failed: offline"}, {}},
        {kHelper, "updateAllLocalizedPriceFailed", {nullptr}, {"prices failed: "}, {}},
        {kHelper, "purchaseProductFailed", {u"gems.1"s, u"cancelled"s, 1}, {"failed gems.1 cancelled 1"}, {}},
        {kHelper, "purchaseProductFailed", {nullptr, nullptr, -7}, {"failed   -7"}, {}},
        {kHelper, "didPurchaseProduct", {u"coins.1"s, u"GPA.3344-0001"s}, {"bought coins.1 GPA.3344-0001"}, {}},
        {kHelper, "didSaveImageToAlbum", {true}, {"saved"}, {}},
        {kUmeng, "getLevelEventName", {}, {}, u"Levels"},
        {kUmeng, "getLevelStarEventKey", {}, {}, u"LevelStars"},
        {kUmeng, "getLevelFailedKey", {}, {}, u"LevelFailed"},
        {kUmeng, "getPayEventName", {}, {}, u"Pay"},
        {kUmeng, "getPayCoinsEventKey", {}, {}, u"PayCoins"},
        {kUmeng, "getPayItemsEventKey", {}, {}, u"PayItems"},
        {kUmeng, "getPropEventName", {}, {}, u"Prop"},
        {kUmeng, "getPropBuyEventKey", {}, {}, u"BuyProp"},
        {kUmeng, "getPropUseEventKey", {}, {}, u"UseProp"},
        {kUmeng, "getBonusEventName", {}, {}, u"Bonus"},
        {kUmeng, "getBonusCoinsEventKey", {}, {}, u"BonusCoins"},
        {kUmeng, "getBonusItemsEventKey", {}, {}, u"BonusItems"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list is shared by all rows, so it must be empty before each callback is played.
        log.clear();
        // Runs before the log is compared, since the handlers fill the log during this call.
        EXPECT_EQ(play(c.javaClass, c.name, c.args), c.answer);
        EXPECT_EQ(log, c.log);
    }
}

// The shell asks for the language inside a native; deciding it, the game asks the shell whether
// the device is in traditional Chinese: a host call made from within a callback.
TEST_F(JniBridge, LanguageQuestionCallsBackIntoTheHost) {
    using vantorel::VnLanguageHelper;
    // Puts the language helper's own handler in place, so the native below runs the game's real
    // decision and not a recording double.
    VnLanguageHelper::registerHostCallbacks();
    // The code "zh" says Chinese but not which script, so the helper has to ask the host. The
    // host's answer of true then leads to "Zht".
    VnLanguageHelper::setDeviceLanguageSources([] { return std::string("zh"); }, {});
    // Drops any decision made earlier in the process, which could otherwise be returned without
    // asking the host.
    VnLanguageHelper::resetDecision();
    answerBool("isTraditionalChineseLanguage", true);

    EXPECT_EQ(play(kHelper, "getCurrentLanguage"), NativeAnswer{u"Zht"s});
    // Exactly one call: the question is put to the host once, from inside the native that is still
    // running.
    EXPECT_EQ(recordedCalls(), std::vector<JavaCall>{helperCall("isTraditionalChineseLanguage", "()Z")});

    // The sources and the decision outlive the test, so both are cleared for the tests that
    // follow.
    VnLanguageHelper::setDeviceLanguageSources({}, {});
    VnLanguageHelper::resetDecision();
}

// ---------------------------------------------------------------------------------------------
// The shell's callbacks as the game itself answers them: the store, ad control and the app
// records on the model's test content, with the JNI host serving the game's own calls.

class JniBridgeWithTheGame : public JniBridge {
protected:
    // The world is a member and so is already built when this runs, which is why the JNI host can
    // be installed over its recording one. The game's handlers go in last, after the base class
    // has begun its checks.
    void SetUp() override {
        // The model's test world brings a recording host; the JNI host takes over again.
        VnHostBridge::install(JvmEnvironment::jniHost());
        JniBridge::SetUp();
        // Unanswered, the version would read as an empty text; the game's records get a proper one
        // instead.
        answerText("getAppVersion", u"1.0.0");
        IAPHelper::installHostHandlers();
        vantorel::VnAdController::installHostHandlers();
        AppInfo::installHostHandlers();
    }
    // Goes in reverse of the set-up. The observers go first, since they point into this fixture,
    // then the world is reset, and the base class ends its checks last.
    void TearDown() override {
        engine::NotificationCenter::getInstance()->removeAllObservers(this);
        engine::resetWorld();
        JniBridge::TearDown();
    }
    // Counts the notifications of that name; keeps the last one's object.
    int* observe(const char* name) {
        // The new counter lives in the deque, whose elements keep their address when more are
        // added at the end. The returned pointer therefore stays good after further observe()
        // calls.
        int* count = &notifications_.emplace_back(0);
        // The fixture itself is the observer's key, so TearDown can remove every observer with one
        // call however many a test has added.
        engine::NotificationCenter::getInstance()->addObserver(
            this,
            [this, count](engine::Ref* object) {
                ++*count;
                lastNotificationObject_ = object;
            },
            name);
        return count;
    }
    // Filters by method name alone and keeps the order of the calls. Class and signature are
    // ignored, so "event" gathers all its overloads.
    std::vector<JavaCall> callsNamed(const char* name) {
        std::vector<JavaCall> out;
        for (JavaCall& c : recordedCalls())
            if (c.name == name) out.push_back(std::move(c));
        return out;
    }

    // Built before SetUp and destroyed after TearDown, so the user and the products it provides
    // last for the whole test.
    slots::test::ModelTestEnv world_;
    std::deque<int> notifications_;  // stable addresses for the observers
    // Set by whichever observed notification came last, so a test that reads it should observe one
    // name or read it straight after the callback.
    engine::Ref* lastNotificationObject_ = nullptr;
};

TEST_F(JniBridgeWithTheGame, PricesFromTheHostReachTheProducts) {
    IAPHelper* store = IAPHelper::sharedIAPHelper();
    store->requestAllLocalizedPrice();
    std::vector<JavaCall> requests = callsNamed("requestLocalizedPrice");
    ASSERT_EQ(requests.size(), 1u);
    // Collected from the store's own product list in its order, so the request must name every
    // product once and in the same order.
    Texts ids;
    for (std::size_t i = 0; i < store->getAllProducts()->count(); ++i)
        ids.push_back(ascii16(static_cast<IAPProduct*>(store->getAllProducts()->objectAtIndex(i))->getProductId()));
    EXPECT_EQ(requests[0].args, std::vector<JavaArg>{ids});

    // Observers have to be in place before the callback is played, because the count starts from 0
    // at this point.
    int* updated = observe(kNotificationDidUpdateAllLocalizedPrice);
    // Three ids come with two prices, so the unlisted product has no partner and is left out. The
    // two known products must still get theirs.
    play(kHelper, "didUpdateAllLocalizedPrice",
         {texts({u"com.test.coins1", u"com.test.gems1", u"com.test.unlisted"}), texts({u"\u20AC1.09", u"\u20AC4.49"})});
    EXPECT_EQ(*updated, 1);
    EXPECT_TRUE(store->isPricesUpdated());
    // E2 82 AC is the euro sign in UTF-8. The literal is split after it because the digit 1 would
    // otherwise be read as part of the hex escape.
    EXPECT_EQ(store->getProduct("com.test.coins1")->getPrice(), "\xE2\x82\xAC" "1.09");
    EXPECT_EQ(store->getProduct("com.test.gems1")->getPrice(), "\xE2\x82\xAC" "4.49");
}

TEST_F(JniBridgeWithTheGame, APurchaseIsCreditedOncePerTransaction) {
    GameUser* user = world_.user();
    IAPProduct* coins = IAPHelper::sharedIAPHelper()->getProduct("com.test.coins1");
    ASSERT_NE(coins, nullptr);
    // The amounts below are measured against this starting balance, so the test does not depend on
    // what the test user begins with.
    const long long before = user->getCoinsCount();
    int* purchased = observe(kNotificationDidPurchaseProduct);

    // The same callback is played twice with one transaction id, as if the shell had reported the
    // purchase again. The second must change nothing: with a reward of N the balance is before + N
    // and not before + 2N.
    play(kHelper, "didPurchaseProduct", {u"com.test.coins1"s, u"GPA.1234-5678"s});
    play(kHelper, "didPurchaseProduct", {u"com.test.coins1"s, u"GPA.1234-5678"s});

    EXPECT_EQ(user->getCoinsCount(), before + coins->getRewardNumber());
    EXPECT_EQ(*purchased, 1);
    // Crediting reported the purchase through the host, once.
    EXPECT_EQ(callsNamed("umengReportEvent").size(), 1u);
    std::size_t buyEvents = 0;
    // The event's name is its first argument. The test for empty arguments comes first because
    // args[0] may not be read without it; each match then adds 1 to the sum.
    for (const JavaCall& c : callsNamed("event"))
        buyEvents += !c.args.empty() && c.args[0] == JavaArg{u"BuyProduct"s};
    EXPECT_EQ(buyEvents, 1u);

    // A new transaction of the same product is a new purchase.
    play(kHelper, "didPurchaseProduct", {u"com.test.coins1"s, u"GPA.1234-5679"s});
    // The new id differs from the old one in its last digit alone, which is enough to be credited
    // again: two rewards in total from three callbacks.
    EXPECT_EQ(user->getCoinsCount(), before + 2 * coins->getRewardNumber());
}

TEST_F(JniBridgeWithTheGame, AFailedPurchaseCreditsNothing) {
    GameUser* user = world_.user();
    const long long coins = user->getCoinsCount();
    int* failed = observe(kNotificationPurchaseProductFailed);

    // Code 7 is followed from the native's int argument to the number stored in the notification's
    // dictionary.
    play(kHelper, "purchaseProductFailed", {u"com.test.coins1"s, u"Payment declined"s, 7});

    EXPECT_EQ(user->getCoinsCount(), coins);
    // ASSERT is needed here: without exactly one notification there would be no object to examine
    // below.
    ASSERT_EQ(*failed, 1);
    // The cast gives null for an object of another type, and the ASSERT after it then stops the
    // test before the pointer is used.
    auto* info = dynamic_cast<engine::Dictionary*>(lastNotificationObject_);
    ASSERT_NE(info, nullptr);
    auto* code = dynamic_cast<vantorel::VnNumber*>(info->objectForKey(kIAPUserInfoKeyErrorCode));
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->intValue(), 7);
}

TEST_F(JniBridgeWithTheGame, BannerEventsReachAdControl) {
    auto* view = engine::ViewInfo::getInstance();
    // The view info is shared by the process, so both sizes are kept here and put back at the end
    // of the test.
    const engine::Size oldFrame = view->getFrameSize(), oldDesign = view->getDesignResolutionSize();
    view->setFrameSize({768, 1280});
    view->setDesignResolutionSize({768, 1280});  // scale 1, view-port (0, 0, 768, 1280)
    int* showing = observe(vantorel::kNotificationWillShowBannerAd);
    int* going = observe(vantorel::kNotificationWillDismissBannerAd);

    play(kHelper, "setBannerAdHeightInternal", {-10.0f, 50.0f});  // starts 10 pixels below the view-port
    // A banner of height 50 that starts at -10 reaches up to 40, so 40 of it lie within the
    // view-port. At scale 1 the pixels need no further conversion.
    EXPECT_FLOAT_EQ(vantorel::VnAdController::storedBannerAdHeight(), 40.0f);
    // The stored height alone is not enough for getBannerAdHeight(), which also asks the host
    // whether a banner is showing. The answer is prepared first because an unprepared one reads as
    // false.
    answerBool("isDisplayingBannerAd", true);
    EXPECT_FLOAT_EQ(vantorel::VnAdController::getBannerAdHeight(), 40.0f);  // asks the host over JNI
    play(kHelper, "postWillShowBannerAdNotification");
    play(kHelper, "postWillDismissBannerAdNotification");
    // One of each: the two callbacks must not set off each other's notification.
    EXPECT_EQ(*showing, 1);
    EXPECT_EQ(*going, 1);

    view->setFrameSize(oldFrame);
    view->setDesignResolutionSize(oldDesign);
}

TEST_F(JniBridgeWithTheGame, RatingButtonsChangeTheAppRecord) {
    AppInfo* app = DataSource::sharedDataSource()->getAppInfo();
    // Both starting values differ from the results expected below, so an unchanged record cannot
    // pass.
    app->setShowRatePlayTimes(5);
    app->setPlayGameTimes(3);

    // Choosing later moves the limit from 5 to 10 and restarts the count of games from 3 to 0,
    // while the app stays marked as not rated.
    play(kHelper, "didPressRateLaterButton");
    EXPECT_EQ(app->getShowRatePlayTimes(), 10);
    EXPECT_EQ(app->getPlayGameTimes(), 0);
    EXPECT_FALSE(app->getDidRate());

    // Pressed after the later button on the same record, so it also shows that an earlier delay
    // does not stop the rating from being noted.
    play(kHelper, "didPressRateButton");
    EXPECT_TRUE(app->getDidRate());
}

}  // namespace
