/*
 * Plays the phone's side of the host calls the game makes: purchases, prices, dialogs, analytics
 * and a few settings. The constructor fills a table of handlers, and callStaticMethod looks a call
 * up there and runs its handler at once. Answers a store would give later go through tasks_ and
 * reach the game as callbacks from the main-thread queue, after the original call has returned.
 * Analytics events end up as lines in a file.
 */
#include "platform/host/SimulatedHost.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "BuildSettings.h"
#include "engine/core/FileUtils.h"
#include "kit/LogUtil.h"
#include "kit/VnHostCallbacks.h"
#include "kit/VnHostMethods.h"
#include "kit/VnJsonWriter.h"
#include "kit/VnKeyedArchiver.h"

using vantorel::VnHostArgs;
using vantorel::VnHostMethod;
using vantorel::VnHostResult;
using vantorel::hostArgBool;
using vantorel::hostArgText;
using vantorel::hostArgTexts;
namespace hm = vantorel::hostmethod;

namespace slots::host {

namespace {

// Wall-clock time, not a steady clock, because the value goes into the analytics file and into
// transaction ids that must differ between runs.
long long nowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The desktop's language settings name traditional Chinese as zh_TW, zh_HK or zh_Hant.
bool environmentIsTraditionalChinese() {
    // The first variable that is set and not empty decides alone. With LC_ALL=en_US.UTF-8 and
    // LANG=zh_TW.UTF-8 the answer is false, since LANG is never reached.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        if (!v || !*v) continue;
        return std::strncmp(v, "zh_TW", 5) == 0 || std::strncmp(v, "zh_HK", 5) == 0 || std::strstr(v, "Hant");
    }
    return false;
}

}  // namespace

SimulatedHost::SimulatedHost(SimulatedHostOptions options) : options_(std::move(options)) {
    // Handlers are keyed by name and signature together, so methods sharing a name but differing
    // in signature stay apart. Registering the same pair again replaces the earlier handler.
    auto on = [this](const VnHostMethod& m, Handler h) { handlers_[{m.name, m.signature}] = std::move(h); };
    // Several handlers keep this raw pointer, so options_.platform must not change or move while
    // they can still be called.
    const char* platform = options_.platform.c_str();
    auto logged = [platform](const char* what) {
        return [platform, what](const VnHostArgs&) {
            LogUtil::info("%s host: %s", platform, what);
            return VnHostResult::done();
        };
    };

    on(hm::kInitInterstitalAd, logged("interstitial ads ready (none are shown here)"));
    on(hm::kInitIAP, logged("billing simulator ready"));
    on(hm::kShowInterstitialAd, [](const VnHostArgs&) { return VnHostResult::ofBool(false); });
    on(hm::kIsDisplayingBannerAd, [](const VnHostArgs&) { return VnHostResult::ofBool(false); });
    on(hm::kRequestLocalizedPrice, [this](const VnHostArgs& args) {
        // There is no store to ask: the game keeps the catalogue's own prices.
        LogUtil::info("%s host: %zu localised prices asked, none available", options_.platform.c_str(),
                      hostArgTexts(args, 0).size());
        // The refusal comes after the same delay as a purchase answer. The task captures nothing
        // from the host, so it can still run from the queue once the host is gone.
        tasks_.post(options_.purchaseDelaySeconds,
                    [] { updateAllLocalizedPriceFailed("Localised prices are not available without a store"); });
        return VnHostResult::done();
    });
    on(hm::kPurchaseProduct, [this](const VnHostArgs& args) {
        purchase(hostArgText(args, 0));
        return VnHostResult::done();
    });
    on(hm::kUmengReportEvent, [this](const VnHostArgs& args) {
        appendAnalytics(hostArgText(args, 0), nullptr, nullptr, "umengReportEvent");
        return VnHostResult::done();
    });
    on(hm::kGetAppVersion, [](const VnHostArgs&) { return VnHostResult::ofText(buildsettings::kAppVersion); });
    on(hm::kGetAppName, [](const VnHostArgs&) { return VnHostResult::ofText(buildsettings::kAppName); });
    on(hm::kIsTraditionalChineseLanguage,
       [this](const VnHostArgs&) {
           // A callback given in the options wins over the environment, which is consulted only
           // when there is none.
           return VnHostResult::ofBool(options_.traditionalChinese ? options_.traditionalChinese()
                                                                   : environmentIsTraditionalChinese());
       });
    on(hm::kOpenRateUrl, logged("the rating page would open here"));
    on(hm::kOpenSupportMail, [platform](const VnHostArgs& args) {
        LogUtil::info("%s host: support mail to %s, subject \"%s\", message \"%s\", button \"%s\"",
                      platform, hostArgText(args, 0).c_str(), hostArgText(args, 1).c_str(),
                      hostArgText(args, 2).c_str(), hostArgText(args, 3).c_str());
        return VnHostResult::done();
    });
    on(hm::kShowAlert, [this](const VnHostArgs& args) {
        // The phone shows a system dialog ("Congratulations" after a purchase); so does the
        // desktop window (and the page).
        showDialog(dialog_, options_.platform, hostArgText(args, 0), hostArgText(args, 1), hostArgText(args, 2));
        return VnHostResult::done();
    });
    on(hm::kGameExit, [this](const VnHostArgs&) {
        LogUtil::info("%s host: the game asks to exit", options_.platform.c_str());
        // This just raises a flag; the frame loop reads it after a step and then ends the run in
        // its normal order.
        exitRequested_ = true;
        return VnHostResult::done();
    });
    on(hm::kIdleTimerDisabled, [this](const VnHostArgs& args) {
        idleTimerDisabled_ = hostArgBool(args, 0);
        LogUtil::info("%s host: screen %s", options_.platform.c_str(), idleTimerDisabled_ ? "kept awake" : "may sleep");
        return VnHostResult::done();
    });
    on(hm::kKeyedArchiverCopyFile, [this](const VnHostArgs& args) {
        const std::string& from = hostArgText(args, 0);
        const std::string& to = hostArgText(args, 1);
        const bool copied = vantorel::VnKeyedArchiver::copyFileWithPosixWay(from.c_str(), to.c_str());
        // Called even when the copy failed, so a listener cannot take it as a sign of success.
        if (options_.wroteFiles) options_.wroteFiles();
        return VnHostResult::ofBool(copied);
    });
    on(hm::kEvent, [this](const VnHostArgs& args) {
        appendAnalytics(hostArgText(args, 0), nullptr, nullptr, nullptr);
        return VnHostResult::done();
    });
    on(hm::kEventWithLabel, [this](const VnHostArgs& args) {
        // The label is passed by address so that a null pointer can mean "no label", which is
        // different from an empty one.
        appendAnalytics(hostArgText(args, 0), &hostArgText(args, 1), nullptr, nullptr);
        return VnHostResult::done();
    });
    on(hm::kEventWithAttributes, [this](const VnHostArgs& args) {
        // The whole argument list is passed on, because appendAnalytics itself picks the keys from
        // position 1 and the values from position 2.
        appendAnalytics(hostArgText(args, 0), nullptr, &args, nullptr);
        return VnHostResult::done();
    });
}

VnHostResult SimulatedHost::callStaticMethod(const VnHostMethod& method, const VnHostArgs& args) {
    auto it = handlers_.find({method.name, method.signature});
    // The table's key leaves out the class, so it is checked here; a known name and signature on
    // another class is refused like an unknown method.
    bool knownClass = std::strcmp(method.javaClass, hm::kJniHelperClass) == 0 ||
                      std::strcmp(method.javaClass, hm::kJniUmengHelperClass) == 0;
    if (it == handlers_.end() || !knownClass) {
        LogUtil::warn("%s host: no method %s.%s%s", options_.platform.c_str(), method.javaClass, method.name, method.signature);
        return {};
    }
    return it->second(args);
}

std::string SimulatedHost::freshTransactionId() {
    // Milliseconds since 1970 and a counter: unique within a run and across runs.
    return options_.platform + "-" + std::to_string(nowMilliseconds()) + "-" + std::to_string(++purchases_);
}

void SimulatedHost::purchase(const std::string& productId) {
    // failPurchases overrides the chosen outcome and makes every purchase end as cancelled.
    PurchaseOutcome outcome = options_.failPurchases ? PurchaseOutcome::Cancel : nextOutcome_;
    // A chosen outcome lasts for one purchase. After Fail is set, the first purchase is declined
    // and the next completes; the choice is used up even when failPurchases overrode it.
    nextOutcome_ = PurchaseOutcome::Complete;
    if (outcome != PurchaseOutcome::Complete) {
        const bool cancelled = outcome == PurchaseOutcome::Cancel;
        const char* message = cancelled ? kPurchaseFailedMessage : kPurchaseDeclinedMessage;
        const int code = cancelled ? kPurchaseFailedCode : kPurchaseDeclinedCode;
        LogUtil::info("%s host: purchase of %s will be %s", options_.platform.c_str(), productId.c_str(), cancelled ? "cancelled" : "declined");
        // The answer may come after the host has gone (a run that ends meanwhile): it keeps its
        // own copy of the dialog.
        tasks_.post(options_.purchaseDelaySeconds, [dialog = dialog_, platform = options_.platform, productId, message, code,
                                                   cancelled] {
            // The phone's billing dialog tells the player itself; the game only hears of it.
            showDialog(dialog, platform, cancelled ? "Purchase cancelled" : "Purchase failed", message, "OK");
            purchaseProductFailed(productId.c_str(), message, code);
        });
        return;
    }
    std::string transaction = freshTransactionId();
    LogUtil::info("%s host: purchase of %s as %s", options_.platform.c_str(), productId.c_str(),
                  transaction.c_str());
    // Both strings are captured by value, so the pointers handed to the callback are valid when it
    // runs, long after this method has returned.
    tasks_.post(options_.purchaseDelaySeconds,
                [productId, transaction] { didPurchaseProduct(productId.c_str(), transaction.c_str()); });
}

// Takes the dialog and platform as arguments because the delayed purchase answer calls it without
// a host object. With no dialog set, the text goes to the log.
void SimulatedHost::showDialog(const HostDialog& dialog, const std::string& platform, const std::string& title,
                               const std::string& message, const std::string& button) {
    if (dialog)
        dialog(title, message, button);
    else
        LogUtil::info("%s host: alert \"%s\": %s [%s]", platform.c_str(), title.c_str(), message.c_str(), button.c_str());
}

std::string SimulatedHost::analyticsPath() const {
    std::string folder = options_.dataFolder.empty() ? engine::FileUtils::getInstance()->getWritablePath()
                                                     : options_.dataFolder;
    // Adds the slash only where it is needed: "/data" and "/data/" both give
    // "/data/analytics.jsonl". An empty folder stays empty, which leaves a name relative to the
    // current directory.
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder + "analytics.jsonl";
}

void SimulatedHost::appendAnalytics(const std::string& name, const std::string* label, const VnHostArgs* attributes,
                                  const char* via) {
    // One JSON object per line: {"time": ms, "event": name, "label"|"attributes"|"via": ...}.
    std::string line = "{\"time\":" + std::to_string(nowMilliseconds()) + ",\"event\":";
    // Names, labels and attributes go through the JSON writer, so a quote or line break in them
    // cannot split the one-line record.
    vantorel::appendJsonString(name, line);
    if (label) {
        line += ",\"label\":";
        vantorel::appendJsonString(*label, line);
    }
    if (attributes) {
        const auto& keys = hostArgTexts(*attributes, 1);
        const auto& values = hostArgTexts(*attributes, 2);
        line += ",\"attributes\":{";
        // Stops at the shorter list, so three keys with two values write two pairs and drop the
        // last key.
        for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i) {
            if (i) line += ',';
            vantorel::appendJsonString(keys[i], line);
            line += ':';
            vantorel::appendJsonString(values[i], line);
        }
        line += '}';
    }
    if (via) {
        line += ",\"via\":";
        vantorel::appendJsonString(via, line);
    }
    line += "}\n";
    std::string path = analyticsPath();
    std::FILE* f = std::fopen(path.c_str(), "a");
    bool ok = f && std::fputs(line.c_str(), f) >= 0;
    // Closing flushes the buffered line, so a write error such as a full disk may first show here.
    // fclose stands before ok in the test so that the file is closed even after a failed write.
    if (f) ok = std::fclose(f) == 0 && ok;
    // A lost event costs a warning only; the handlers still report the call as done to the game.
    if (!ok) LogUtil::warn("%s host: cannot append to %s", options_.platform.c_str(), path.c_str());
    if (options_.wroteFiles) options_.wroteFiles();
}

}  // namespace slots::host
