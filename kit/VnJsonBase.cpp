/*
 * Manages the retained error trace, which is created with the first error, and counts container
 * nesting against the limit.
 */
#include "kit/VnJsonBase.h"

#include "engine/core/Dictionary.h"
#include "engine/core/Value.h"
#include "kit/VnError.h"

namespace vantorel {

VnJsonBase::~VnJsonBase() {
    if (errorTrace_) errorTrace_->release();
}

void VnJsonBase::addError(int code, const char* message) {
    if (!errorTrace_) {
        errorTrace_ = engine::Array::create();
        errorTrace_->retain();
    }
    auto* info = engine::Dictionary::create();
    info->setObject(engine::String::create(message ? message : ""), kVnLocalizedDescriptionKey);
    errorTrace_->addObject(VnError::create(kVnJsonErrorDomain, code, info));
}

void VnJsonBase::clearErrorTrace() {
    if (errorTrace_) errorTrace_->release();
    // The next error then starts a new array, so a facade that adopted the old trace keeps it
    // unchanged.
    errorTrace_ = nullptr;
}

VnError* VnJsonBase::lastError() const {
    return errorTrace_ ? dynamic_cast<VnError*>(errorTrace_->lastObject()) : nullptr;
}

void VnJsonBase::adoptErrorTrace(engine::Array* trace) {
    // Retaining first keeps the array alive when the trace passed in is the one already held.
    if (trace) trace->retain();
    if (errorTrace_) errorTrace_->release();
    errorTrace_ = trace;
}

bool VnJsonBase::enterContainer() {
    // With a limit of 2 the third nested container raises depth_ to 3 and fails.
    if (maxDepth_ && ++depth_ > maxDepth_) {
        addError(kVnJsonErrorDepth, "Nested too deep");
        return false;
    }
    return true;
}

}  // namespace vantorel
