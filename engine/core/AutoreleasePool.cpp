#include "engine/core/AutoreleasePool.h"

#include <algorithm>

#include "engine/core/Ref.h"

namespace engine {

namespace {
// Pools register themselves here in construction order; the first one is the frame pool.
std::vector<AutoreleasePool*>& poolStack() {
    static std::vector<AutoreleasePool*> stack;
    return stack;
}

// Set when the frame pool is destroyed at exit, so a late drain (a reset from an exit handler)
// finds nothing to do instead of a pool that is gone. Plain data: it outlives every static.
bool gBottomPoolGone = false;

struct BottomPool {
    AutoreleasePool pool;
    ~BottomPool() { gBottomPoolGone = true; }
};

AutoreleasePool& bottomPool() {
    static BottomPool bottom;
    return bottom.pool;
}
}  // namespace

AutoreleasePool::AutoreleasePool() { poolStack().push_back(this); }

AutoreleasePool::~AutoreleasePool() {
    clear();
    auto& stack = poolStack();
    auto it = std::find(stack.begin(), stack.end(), this);
    if (it != stack.end()) stack.erase(it);
}

void AutoreleasePool::addObject(Ref* object) { objects_.push_back(object); }

void AutoreleasePool::clear() {
    std::vector<Ref*> draining;
    draining.swap(objects_);
    for (Ref* object : draining) object->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

AutoreleasePool* AutoreleasePool::current() {
    bottomPool();  // make sure the frame pool exists before any scope pool
    return poolStack().back();
}

void AutoreleasePool::drainMain() {
    if (!gBottomPoolGone) bottomPool().clear();
}

}  // namespace engine
