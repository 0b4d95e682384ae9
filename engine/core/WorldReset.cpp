#include "engine/core/WorldReset.h"

#include <array>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

struct Member {
    ResetStage stage;
    void* owner;
    void (*reset)(void*);
};

// About 30 shared instances and caches exist today; the room is generous and fixed so that the
// registry needs no constructor or destructor of its own (it outlives every static at exit).
constexpr std::size_t kRoom = 128;
std::array<Member, kRoom> gMembers{};
std::size_t gCount = 0;
bool gResetting = false;

constexpr ResetStage kStages[] = {ResetStage::Scenes, ResetStage::Screens, ResetStage::Store, ResetStage::Model,
                                  ResetStage::Config, ResetStage::Clock,   ResetStage::Caches};

}  // namespace

void joinWorldReset(ResetStage stage, void* owner, void (*reset)(void*)) {
    for (std::size_t i = 0; i < gCount; ++i)
        if (gMembers[i].owner == owner) return;
    if (gCount == kRoom) {
        logf(LogLevel::Error, "world reset: no room for another member");
        return;
    }
    gMembers[gCount++] = Member{stage, owner, reset};
}

void leaveWorldReset(void* owner) {
    for (std::size_t i = 0; i < gCount; ++i) {
        if (gMembers[i].owner != owner) continue;
        for (std::size_t j = i + 1; j < gCount; ++j) gMembers[j - 1] = gMembers[j];
        --gCount;
        return;
    }
}

void resetWorld() {
    // A member whose reset reaches another shared instance may make it anew; that one joins
    // (at the end) and is reset in its own stage's pass, or by the next reset.
    if (gResetting) return;
    gResetting = true;
    for (ResetStage stage : kStages) {
        for (std::size_t i = gCount; i-- > 0;) {
            if (i >= gCount) continue;  // a reset made a member leave
            const Member m = gMembers[i];
            if (m.stage == stage) m.reset(m.owner);
        }
        AutoreleasePool::drainMain();
    }
    gResetting = false;
}

std::size_t worldResetMembers() { return gCount; }

}  // namespace engine
