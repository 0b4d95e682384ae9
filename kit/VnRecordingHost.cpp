/*
 * Every call that arrives through callStaticMethod is stored first and answered afterwards, so
 * callsNamed, count and events also see attempts that failed. Answers are looked up by method name
 * alone, so methods that share a name share one answer whatever their class or signature. The play
 * functions run the other way and hand C++ strings to the callback functions as C pointers.
 */
#include "kit/VnRecordingHost.h"

#include "kit/VnHostCallbacks.h"
#include "kit/VnHostMethods.h"

namespace vantorel {

VnRecordingHost::VnRecordingHost() : previous_(VnHostBridge::install(this)) {}

VnRecordingHost::~VnRecordingHost() {
    // A host installed later than this one is left in place. Nested hosts have to go in reverse
    // order, because a later one holds this one as its previous_.
    if (VnHostBridge::installed() == this) VnHostBridge::install(previous_);
}

VnHostResult VnRecordingHost::callStaticMethod(const VnHostMethod& method, const VnHostArgs& args) {
    calls_.push_back(Call{method.javaClass, method.name, method.signature, args});
    // Removal wins over a responder set earlier for the same name.
    if (missing_.count(method.name)) return {};
    auto it = responders_.find(method.name);
    if (it != responders_.end()) return it->second(args);
    return VnHostResult::done();
}

void VnRecordingHost::answerBool(const std::string& name, bool value) {
    respond(name, [value](const VnHostArgs&) { return VnHostResult::ofBool(value); });
}

void VnRecordingHost::answerText(const std::string& name, const std::string& text) {
    respond(name, [text](const VnHostArgs&) { return VnHostResult::ofText(text); });
}

void VnRecordingHost::respond(const std::string& name, Responder responder) {
    // Setting an answer also brings back a method that removeMethod took away.
    missing_.erase(name);
    responders_[name] = std::move(responder);
}

void VnRecordingHost::removeMethod(const std::string& name) { missing_.insert(name); }

std::vector<VnRecordingHost::Call> VnRecordingHost::callsNamed(const std::string& name) const {
    std::vector<Call> out;
    for (const Call& c : calls_)
        if (c.name == name) out.push_back(c);
    return out;
}

std::size_t VnRecordingHost::count(const std::string& name) const {
    std::size_t n = 0;
    for (const Call& c : calls_) n += c.name == name;
    return n;
}

std::vector<VnRecordingHost::Event> VnRecordingHost::events() const {
    std::vector<Event> out;
    for (const Call& c : calls_) {
        if (c.javaClass != hostmethod::kJniUmengHelperClass || c.name != "event") continue;
        Event e{hostArgText(c.args, 0), {}, {}};
        // Two arguments are the name and label form; the attribute form has three: name, keys and
        // values.
        if (c.args.size() == 2) e.label = hostArgText(c.args, 1);
        const auto& keys = hostArgTexts(c.args, 1);
        const auto& values = hostArgTexts(c.args, 2);
        for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i) e.attributes.emplace_back(keys[i], values[i]);
        out.push_back(std::move(e));
    }
    return out;
}

void VnRecordingHost::playDidPurchaseProduct(const std::string& productId, const std::string& transactionId) {
    didPurchaseProduct(productId.c_str(), transactionId.c_str());
}

void VnRecordingHost::playPurchaseProductFailed(const std::string& productId, const std::string& message, int code) {
    purchaseProductFailed(productId.c_str(), message.c_str(), code);
}

void VnRecordingHost::playDidUpdateAllLocalizedPrice(const std::vector<std::string>& ids,
                                                     const std::vector<std::string>& prices) {
    // These vectors hold borrowed pointers into the caller's strings, so they are valid during the
    // callback but not after it.
    std::vector<const char*> idTexts, priceTexts;
    for (const auto& s : ids) idTexts.push_back(s.c_str());
    for (const auto& s : prices) priceTexts.push_back(s.c_str());
    didUpdateAllLocalizedPrice(idTexts.data(), static_cast<int>(idTexts.size()), priceTexts.data(),
                               static_cast<int>(priceTexts.size()));
}

}  // namespace vantorel
