#include "engine/core/Ref.h"

#include <atomic>
#include <cassert>

#include "engine/core/AutoreleasePool.h"

namespace engine {

namespace {
// Atomic only because worker threads (texture decode, HTTP) may make value objects.
std::atomic<std::size_t> gLive{0};
}  // namespace

Ref::Ref() { ++gLive; }

Ref::~Ref() { --gLive; }

void Ref::retain() {
    assert(referenceCount_ > 0 && "retain of a released object");
    ++referenceCount_;
}

void Ref::release() {
    assert(referenceCount_ > 0 && "release of a released object");
    if (--referenceCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::current()->addObject(this);
    return this;
}

std::size_t Ref::liveCount() { return gLive.load(); }

}  // namespace engine
