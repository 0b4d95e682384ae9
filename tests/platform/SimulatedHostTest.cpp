/*
 * Checks the simulated host through the same kit calls the game makes. The fixture installs a host
 * that writes into a temporary folder and swaps in handlers that record purchase and price answers
 * as text. Those answers arrive later on the main-thread queue, so a test makes its call, pumps
 * the queue until the record has grown and then compares it. Analytics and file copies are checked
 * by reading back what was written. Handlers, bridge and log sink are shared by the process, so
 * they are saved first and put back at the end.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "BuildSettings.h"
#include "engine/core/Dictionary.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Value.h"
#include "kit/VnGameCommon.h"
#include "kit/VnHostCallbacks.h"
#include "kit/VnHostMethods.h"
#include "kit/VnJSON.h"
#include "kit/VnThirdPartyLib.h"
#include "kit/VnUmengHelper.h"
#include "platform/host/SimulatedHost.h"
#include "tests/support/TempDir.h"

using slots::host::SimulatedHost;
using vantorel::VnGameCommon;
using vantorel::VnThirdPartyLib;

namespace {

// Plays the main thread's part by draining its queue about once a millisecond until the condition
// holds or 20 seconds have passed. The condition is asked once more at the end, so a timeout
// returns false, while a condition met by the last drain still counts.
bool pumpUntil(const std::function<bool()>& done) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < until) {
        engine::MainThreadQueue::getInstance()->drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

// Installs a desktop host writing into a temporary folder, with the purchase handlers recording.
class SimulatedHostTest : public ::testing::Test {
protected:
    // The handlers are copied before they are replaced, and install() returns the bridge it
    // displaces. TearDown needs both to put the process back as it was.
    void SetUp() override {
        oldSink_ = engine::setLogSink([](engine::LogLevel, const std::string&) {});
        saved_ = vantorel::hostCallbackHandlers();
        auto& h = vantorel::hostCallbackHandlers();
        h.didPurchaseProduct = [this](const std::string& id, const std::string& tx) { log_.push_back("ok " + id + " " + tx); };
        h.purchaseProductFailed = [this](const std::string& id, const std::string& m, int code) {
            log_.push_back("failed " + id + " " + m + " " + std::to_string(code));
        };
        h.updateAllLocalizedPriceFailed = [this](const std::string& m) { log_.push_back("prices failed " + m); };
        slots::host::SimulatedHostOptions options;
        // Long enough for a test to see that nothing has been answered yet, short enough to keep
        // the waits small.
        options.purchaseDelaySeconds = 0.05;
        options.dataFolder = dir_.path();
        options.wroteFiles = [this] { ++writes_; };
        host_ = std::make_unique<SimulatedHost>(options);
        previous_ = vantorel::VnHostBridge::install(host_.get());
    }
    void TearDown() override {
        // Waits for outstanding answers before anything is taken down. The recording handlers
        // capture this fixture, so an answer delivered after the test would write into a destroyed
        // object.
        pumpUntil([this] { return host_->pendingAnswers() == 0 && engine::MainThreadQueue::getInstance()->pending() == 0; });
        // The bridge goes back to the previous host here, before host_ is destroyed with the
        // fixture.
        vantorel::VnHostBridge::install(previous_);
        vantorel::hostCallbackHandlers() = saved_;
        engine::setLogSink(oldSink_);
    }
    // Reads the file afresh on every call, one entry per line. A file that does not exist gives an
    // empty list.
    std::vector<std::string> analyticsLines() const {
        std::vector<std::string> lines;
        std::ifstream in(host_->analyticsPath());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    // Declared before host_, so it is destroyed after it and the folder outlives the host that
    // writes there.
    slots::test::TempDir dir_;
    std::unique_ptr<SimulatedHost> host_;
    vantorel::VnHostBridge* previous_ = nullptr;
    vantorel::VnHostCallbackHandlers saved_;
    engine::LogSink oldSink_;
    std::vector<std::string> log_;
    int writes_ = 0;  // wroteFiles calls
};

TEST_F(SimulatedHostTest, PurchasesCompleteLaterWithFreshTransactionIds) {
    VnThirdPartyLib::purchaseProduct("coins.1");
    VnThirdPartyLib::purchaseProduct("coins.1");
    EXPECT_TRUE(log_.empty());  // not before the delay and the main thread's turn
    ASSERT_TRUE(pumpUntil([this] { return log_.size() == 2; }));
    // rfind with position 0 can match only at the start, so a result of 0 means the text begins
    // with this prefix. The rest of the transaction id is left open.
    EXPECT_EQ(log_[0].rfind("ok coins.1 desktop-", 0), 0u) << log_[0];
    // The same product was bought twice, so the two lines can differ only in their transaction
    // ids.
    EXPECT_NE(log_[0], log_[1]);

    // A chosen outcome holds for the next purchase only; the one after completes again.
    using slots::host::PurchaseOutcome;
    struct Case {
        PurchaseOutcome outcome;
        std::string answer;
    };
    // A declined purchase reports code 6 and a cancelled one code 1, each with its own message.
    for (const Case& c : {Case{PurchaseOutcome::Fail, std::string("failed gems.2 ") + SimulatedHost::kPurchaseDeclinedMessage + " 6"},
                          Case{PurchaseOutcome::Cancel, std::string("failed gems.2 ") + SimulatedHost::kPurchaseFailedMessage + " 1"}}) {
        log_.clear();
        host_->setNextPurchaseOutcome(c.outcome);
        // Two purchases follow a single chosen outcome: the first must take it and the second must
        // complete with a transaction id.
        VnThirdPartyLib::purchaseProduct("gems.2");
        VnThirdPartyLib::purchaseProduct("gems.2");
        ASSERT_TRUE(pumpUntil([this] { return log_.size() == 2; }));
        EXPECT_EQ(log_[0], c.answer);
        EXPECT_EQ(log_[1].rfind("ok gems.2 desktop-", 0), 0u) << log_[1];
    }

    log_.clear();
    // This switch gives the same message and code 1 as the Cancel outcome above.
    host_->setFailPurchases(true);
    VnThirdPartyLib::purchaseProduct("gems.2");
    ASSERT_TRUE(pumpUntil([this] { return !log_.empty(); }));
    EXPECT_EQ(log_[0], std::string("failed gems.2 ") + SimulatedHost::kPurchaseFailedMessage + " 1");

    log_.clear();
    // This host answers a price request with a failure. The wording after the prefix is not
    // pinned.
    VnThirdPartyLib::requestLocalizedPrice({"coins.1"});
    ASSERT_TRUE(pumpUntil([this] { return !log_.empty(); }));
    EXPECT_EQ(log_[0].rfind("prices failed ", 0), 0u);
}

TEST_F(SimulatedHostTest, AnalyticsEventsBecomeJsonLines) {
    vantorel::VnUmengHelper::event("Rate_Alert_Did_Show");
    vantorel::VnUmengHelper::event("Level_Up", "Current_Level_2");
    // The second attribute has a quote in its key and a line break as its value. Both must be
    // escaped, or the event would no longer be one valid line of JSON.
    vantorel::VnUmengHelper::event("VnKeyedArchiverException",
                                   vantorel::VnEventAttributes{{"ArchiveException", "SaveToFileError"}, {"q\"", "\n"}});
    VnThirdPartyLib::umengReportEvent("Coins_1");
    std::vector<std::string> lines = analyticsLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(writes_, 4);  // the browser persists the folder after each line
    const char* expected[] = {
        R"({"event":"Rate_Alert_Did_Show"})",
        R"({"event":"Level_Up","label":"Current_Level_2"})",
        R"({"event":"VnKeyedArchiverException","attributes":{"ArchiveException":"SaveToFileError","q\"":"\n"}})",
        R"({"event":"Coins_1","via":"umengReportEvent"})",
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The time differs on every run, so the line is parsed, its time is checked for presence
        // and removed, and the rest is written out again for comparison with the fixed text.
        auto* line = dynamic_cast<engine::Dictionary*>(vantorel::VnJSON::create()->objectWithString(lines[i].c_str()));
        ASSERT_NE(line, nullptr) << lines[i];
        EXPECT_NE(line->objectForKey("time"), nullptr);
        line->removeObjectForKey("time");
        EXPECT_EQ(vantorel::VnJSON::create()->stringWithObject(line)->getString(), expected[i]);
    }
}

TEST_F(SimulatedHostTest, AppFactsDialogsFilesAndUnknownMethods) {
    EXPECT_EQ(VnGameCommon::getAppVersion(), buildsettings::kAppVersion);
    EXPECT_EQ(VnGameCommon::getAppName(), buildsettings::kAppName);
    EXPECT_FALSE(VnThirdPartyLib::showInterstitialAd());
    EXPECT_FALSE(VnThirdPartyLib::isDisplayingBannerAd());
    // These three calls give nothing back to compare; the test only needs them to return.
    VnGameCommon::openRateUrl();
    VnGameCommon::sendSupportMail("Support", "Hello", "Send");
    VnGameCommon::showAlert("Title", "Message", "OK");
    VnGameCommon::appliationIdelTimer(true);
    EXPECT_TRUE(host_->idleTimerDisabled());
    VnGameCommon::appliationIdelTimer(false);
    EXPECT_FALSE(host_->idleTimerDisabled());
    EXPECT_FALSE(host_->exitRequested());
    // Leaving the game raises a flag on the host and does not end the process, so the test can go
    // on and read it.
    VnGameCommon::gameExit();
    EXPECT_TRUE(host_->exitRequested());

    // The save data's third fallback relies on this copy being real.
    std::string from = dir_.file("userdata.bin"), to = dir_.file("userdata_bk.bin");
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the copy starts.
    std::ofstream(from) << "save";
    EXPECT_TRUE(VnGameCommon::keyedArchiverCopyFile(from.c_str(), to.c_str()));
    // Writing the source directly bypassed the host, so the copy alone accounts for the count of
    // 1.
    EXPECT_EQ(writes_, 1);  // a save copied over its file
    std::ifstream in(to);
    std::string copied;
    in >> copied;
    EXPECT_EQ(copied, "save");
    EXPECT_FALSE(VnGameCommon::keyedArchiverCopyFile(dir_.file("none").c_str(), to.c_str()));
    // The desktop game saves as a phone does: every save and copy flushed to the disk.
    EXPECT_TRUE(engine::FileUtils::getInstance()->isDurableWrites());

    // A method it does not have, or has under another signature or class, is not called.
    vantorel::VnHostMethod otherSignature{vantorel::hostmethod::kJniHelperClass, "getAppVersion", "()Z"};
    // Class, name and signature must all match: this one keeps the name and signature of a known
    // method and changes just the class.
    vantorel::VnHostMethod otherClass{"com/example/Other", "getAppVersion", "()Ljava/lang/String;"};
    vantorel::VnHostMethod unknown{vantorel::hostmethod::kJniHelperClass, "shareToFacebook", "()V"};
    for (const auto& m : {otherSignature, otherClass, unknown}) EXPECT_FALSE(host_->callStaticMethod(m, {}).called) << m.name;
}

}  // namespace

// Runs without the fixture because it needs its own options: another platform name, a language
// answer and no delay.
TEST(SimulatedHostPlatform, ThePlatformNamesTransactionsAndTheLanguageCanBeAsked) {
    const engine::LogSink oldSink = engine::setLogSink([](engine::LogLevel, const std::string&) {});
    std::string transaction;
    const vantorel::VnHostCallbackHandlers saved = vantorel::hostCallbackHandlers();
    // The handler writes to a local of this test, so the saved handlers must be back in place
    // before the test returns.
    vantorel::hostCallbackHandlers().didPurchaseProduct = [&](const std::string&, const std::string& tx) {
        transaction = tx;
    };
    slots::host::SimulatedHostOptions options;
    options.purchaseDelaySeconds = 0;
    options.platform = "web";
    options.traditionalChinese = [] { return true; };
    {
        SimulatedHost host(options);
        vantorel::VnHostBridge* previous = vantorel::VnHostBridge::install(&host);
        EXPECT_TRUE(VnGameCommon::isTraditionalChineseLanguage());
        VnThirdPartyLib::purchaseProduct("coins.1");
        // EXPECT is used rather than ASSERT, so a failure still reaches the lines that restore the
        // bridge, handlers and log sink.
        EXPECT_TRUE(pumpUntil([&] { return !transaction.empty(); }));
        EXPECT_EQ(transaction.rfind("web-", 0), 0u) << transaction;
        // Must run inside the block: the host is destroyed at its end, and the bridge may not
        // point to it then.
        vantorel::VnHostBridge::install(previous);
    }
    vantorel::hostCallbackHandlers() = saved;
    engine::setLogSink(oldSink);
}
