#pragma once
// One reset for every process-wide object: the shared instances of each layer and the engine's
// caches join it when they are made, so the reset reaches objects of layers it never includes.
// Tools that switch save folders or configurations within one process call resetWorld(), and so
// does the test main before and after every test: the next use makes everything anew.
//
// Main thread only. The registry itself is plain data (no constructor or destructor runs for it),
// so resetWorld() is safe to call twice, and from an exit handler after the static caches are
// gone: they leave the reset as they are destroyed.

#include <cstddef>

namespace engine {

// The order a reset runs in, earliest first. Scenes go first: their nodes hold everything below
// and stop observing notifications as they leave. Then the screens' helpers (sounds, particle
// lists), the store (its products refer to configuration entries), the player's data and the
// machines (they read the configuration and the clock while they go), the configuration and
// display settings, the clock (its helpers post notifications when purged mid-request no longer),
// and last the engine caches, which hold the textures, frames and fonts of all of the above.
// Within a stage, the member made last goes first, as with destructors.
enum class ResetStage { Scenes, Screens, Store, Model, Config, Clock, Caches };

// Joins `reset(owner)` to the world reset; joining again with the same owner does nothing.
// The member stays joined after a reset, so an instance made again is reset again next time.
void joinWorldReset(ResetStage stage, void* owner, void (*reset)(void* owner));
// Leaves the reset (an owner about to be destroyed). Unknown owners are ignored.
void leaveWorldReset(void* owner);
// Runs every member's reset, stage by stage, then drains the main autorelease pool.
void resetWorld();
// How many owners have joined (for tests of the registry).
[[nodiscard]] std::size_t worldResetMembers();

// Holder of a reference-counted shared instance (a Ref subclass): the instance is made on first
// use and joins the world reset then; a reset (or release()) drops the holder's reference. Holders
// live at namespace scope: constant-initialised, with nothing to destroy at exit.
template <class T>
class SharedInstance {
public:
    // `purge` replaces release() in the reset when the class has its own (it must empty this holder).
    constexpr explicit SharedInstance(ResetStage stage, void (*purge)() = nullptr) : stage_(stage), purge_(purge) {}

    [[nodiscard]] T* get() const { return object_; }

    // Takes over the creator's reference of a new instance and joins the reset. Returns it.
    T* adopt(T* made) {
        object_ = made;
        joinWorldReset(stage_, this, &resetHolder);
        return made;
    }

    // The instance, made by `make()` (a new object, one reference) when there is none.
    template <class Make>
    T* getOrMake(Make&& make) {
        return object_ ? object_ : adopt(make());
    }

    // Drops the instance; the holder is empty before the object's destructor runs.
    void release() {
        T* old = object_;
        object_ = nullptr;
        if (old) old->release();
    }

private:
    static void resetHolder(void* owner) {
        auto* holder = static_cast<SharedInstance*>(owner);
        if (holder->purge_)
            holder->purge_();
        else
            holder->release();
    }

    T* object_ = nullptr;
    ResetStage stage_;
    void (*purge_)();
};

}  // namespace engine
