/*
 * Routes calls to the installed host through one process-wide pointer, and gives hosts readers
 * that answer a wrong index or argument kind with an empty or false value instead of throwing.
 */
#include "kit/VnHostBridge.h"

#include <cstring>

namespace vantorel {

namespace {
VnHostBridge* gHost = nullptr;
// The readers return references, so their fallbacks need static storage.
const std::string kEmptyText;
const std::vector<std::string> kEmptyTexts;
}  // namespace

char VnHostMethod::returnKind() const {
    // "()Z" gives 'Z' and "()Ljava/lang/String;" gives 'L'. A null signature, or one with nothing
    // after the ')', counts as 'V'.
    const char* close = signature ? std::strchr(signature, ')') : nullptr;
    return close && close[1] ? close[1] : 'V';
}

VnHostBridge* VnHostBridge::install(VnHostBridge* host) {
    VnHostBridge* previous = gHost;
    gHost = host;
    return previous;
}

VnHostBridge* VnHostBridge::installed() { return gHost; }

VnHostResult VnHostBridge::call(const VnHostMethod& method, const VnHostArgs& args) {
    if (!gHost) return {};
    return gHost->callStaticMethod(method, args);
}

const std::string& hostArgText(const VnHostArgs& args, std::size_t index) {
    if (index < args.size())
        if (auto* s = std::get_if<std::string>(&args[index])) return *s;
    return kEmptyText;
}

bool hostArgBool(const VnHostArgs& args, std::size_t index) {
    if (index < args.size())
        if (auto* b = std::get_if<bool>(&args[index])) return *b;
    return false;
}

const std::vector<std::string>& hostArgTexts(const VnHostArgs& args, std::size_t index) {
    if (index < args.size())
        if (auto* v = std::get_if<std::vector<std::string>>(&args[index])) return *v;
    return kEmptyTexts;
}

}  // namespace vantorel
