/*
 * Builds reference-counted error objects: the factories hand back autoreleased instances, and the
 * two text getters look their answer up in the retained user info on each call.
 */
#include "kit/VnError.h"

namespace vantorel {

VnError::VnError(const char* domain, int code, engine::Dictionary* userInfo)
    : code_(code), domain_(domain ? domain : kVnErrorDomainDefault), userInfo_(userInfo) {
    if (userInfo_) userInfo_->retain();
}

VnError::~VnError() {
    if (userInfo_) userInfo_->release();
}

VnError* VnError::create() { return create(nullptr, 0, nullptr); }

VnError* VnError::create(const char* domain, int code, engine::Dictionary* userInfo) {
    return engine::autoreleased(new VnError(domain, code, userInfo));
}

engine::String* VnError::localizedDescription() const {
    // The cast also gives null for a value that is not a String, so callers cannot tell that case
    // from a missing key.
    return userInfo_ ? dynamic_cast<engine::String*>(userInfo_->objectForKey(kVnLocalizedDescriptionKey)) : nullptr;
}

engine::String* VnError::localizedFailureReason() const {
    return userInfo_ ? dynamic_cast<engine::String*>(userInfo_->objectForKey(kVnLocalizedFailureReasonErrorKey))
                     : nullptr;
}

}  // namespace vantorel
