#pragma once
// A host for tests: records every call, answers from what the test set, and plays the host's
// callbacks. It installs itself while it lives and puts the previous host back when it goes.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "kit/VnHostBridge.h"
#include "kit/VnUmengHelper.h"

namespace vantorel {

class VnRecordingHost : public VnHostBridge {
public:
    struct Call {
        std::string javaClass;
        std::string name;
        std::string signature;
        VnHostArgs args;
    };
    // One analytics call, whichever of the three forms it used.
    struct Event {
        std::string name;
        std::string label;
        VnEventAttributes attributes;
    };
    using Responder = std::function<VnHostResult(const VnHostArgs& args)>;

    VnRecordingHost();
    ~VnRecordingHost() override;
    VnRecordingHost(const VnRecordingHost&) = delete;
    VnRecordingHost& operator=(const VnRecordingHost&) = delete;

    VnHostResult callStaticMethod(const VnHostMethod& method, const VnHostArgs& args) override;

    // Answers by method name; a method without an answer is called and answers false or "".
    void answerBool(const std::string& name, bool value);
    void answerText(const std::string& name, const std::string& text);
    void respond(const std::string& name, Responder responder);
    // The method's lookup fails: the call is recorded as attempted but answers "not called".
    void removeMethod(const std::string& name);

    [[nodiscard]] const std::vector<Call>& calls() const { return calls_; }
    [[nodiscard]] std::vector<Call> callsNamed(const std::string& name) const;
    [[nodiscard]] std::size_t count(const std::string& name) const;
    [[nodiscard]] std::vector<Event> events() const;
    void clear() { calls_.clear(); }

    // The host's callbacks, as the host would make them.
    static void playDidPurchaseProduct(const std::string& productId, const std::string& transactionId);
    static void playPurchaseProductFailed(const std::string& productId, const std::string& message, int code);
    static void playDidUpdateAllLocalizedPrice(const std::vector<std::string>& ids, const std::vector<std::string>& prices);

private:
    VnHostBridge* previous_;
    std::vector<Call> calls_;
    std::map<std::string, Responder> responders_;
    std::set<std::string> missing_;
};

}  // namespace vantorel
