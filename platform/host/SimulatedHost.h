#pragma once
// The stand-in for the phone's host shell on the desktop and in the browser (the billing
// simulator and the rest). Purchases complete after a short delay with a fresh transaction id
// (or fail or are cancelled, when told to, with the billing dialog a phone would show); ads do
// nothing; analytics events are appended as JSON lines to analytics.jsonl in the writable
// folder; alerts and the billing dialogs go to the dialog handler the program gives (the
// window's message box), else to the log; rating, mail and leaving are logged; the app's version
// and name come from the build settings; the file copy is real.
// Install it (VnHostBridge::install) before the first DataSource is made.

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "kit/VnHostBridge.h"
#include "platform/host/DelayedTasks.h"

namespace slots::host {

// How the simulated billing answers a purchase: completed with a fresh transaction id, declined
// by the payment service, or cancelled by the player in the billing dialog.
enum class PurchaseOutcome { Complete, Fail, Cancel };

struct SimulatedHostOptions {
    double purchaseDelaySeconds = 0.5;  // from purchaseProduct to its answer, usually 0.5
    bool failPurchases = false;         // every purchase fails, as a cancelled one does
    std::string dataFolder;             // where analytics.jsonl goes; empty: the writable folder
    std::string platform = "desktop";   // names the log lines ("desktop host: ...") and transactions
    // Whether the player's language is traditional Chinese; unset: the desktop's locale variables.
    std::function<bool()> traditionalChinese;
    // Called after the host wrote into the writable folder (a save copied over its file, an
    // analytics line), so the browser can persist the folder.
    std::function<void()> wroteFiles;
};

// Shows a dialog to the player: title, message, button.
using HostDialog = std::function<void(const std::string&, const std::string&, const std::string&)>;

class SimulatedHost : public vantorel::VnHostBridge {
public:
    explicit SimulatedHost(SimulatedHostOptions options = {});

    vantorel::VnHostResult callStaticMethod(const vantorel::VnHostMethod& method, const vantorel::VnHostArgs& args) override;

    void setFailPurchases(bool fail) { options_.failPurchases = fail; }
    // Where the host's alerts and the billing dialogs go; empty: the log.
    void setDialog(HostDialog dialog) { dialog_ = std::move(dialog); }
    // The next purchase only ends this way (a person tries both failure paths with it).
    void setNextPurchaseOutcome(PurchaseOutcome outcome) { nextOutcome_ = outcome; }
    [[nodiscard]] PurchaseOutcome nextPurchaseOutcome() const { return nextOutcome_; }
    // The game asked to leave ("gameExit"); the desktop program ends its loop.
    [[nodiscard]] bool exitRequested() const { return exitRequested_; }
    // The game asked to keep the screen awake ("idleTimerDisabled").
    [[nodiscard]] bool idleTimerDisabled() const { return idleTimerDisabled_; }
    [[nodiscard]] std::string analyticsPath() const;
    // Answers still waiting for their delay.
    [[nodiscard]] std::size_t pendingAnswers() const { return tasks_.waiting(); }

    // The messages and codes of the simulated failures (the phone's billing service uses 1 for
    // a cancelled and 6 for a failed purchase). A purchase of failPurchases counts as cancelled.
    static constexpr const char* kPurchaseFailedMessage = "Purchase cancelled (billing simulator)";
    static constexpr int kPurchaseFailedCode = 1;
    static constexpr const char* kPurchaseDeclinedMessage = "Payment declined (billing simulator)";
    static constexpr int kPurchaseDeclinedCode = 6;

private:
    using Handler = std::function<vantorel::VnHostResult(const vantorel::VnHostArgs&)>;
    void purchase(const std::string& productId);
    void appendAnalytics(const std::string& name, const std::string* label, const vantorel::VnHostArgs* attributes,
                         const char* via);
    std::string freshTransactionId();

    SimulatedHostOptions options_;
    std::map<std::pair<std::string, std::string>, Handler> handlers_;  // (name, signature) -> answer
    bool exitRequested_ = false;
    bool idleTimerDisabled_ = false;
    unsigned long long purchases_ = 0;
    PurchaseOutcome nextOutcome_ = PurchaseOutcome::Complete;
    HostDialog dialog_;
    static void showDialog(const HostDialog& dialog, const std::string& platform, const std::string& title,
                           const std::string& message, const std::string& button);
    DelayedTasks tasks_;  // last: it goes first, before what its tasks might use
};

}  // namespace slots::host
