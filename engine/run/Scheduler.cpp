/*
 * Runs timed callbacks and per-frame updates for retained targets. timers_ and updates_ own the
 * entries, while targets_ maps each target to raw pointers to them and holds one reference per
 * target. Removal marks an entry dead and unlinks it from its target at once, but its memory goes
 * only in purgeDead(), so update() can walk the lists while callbacks edit them. For the same
 * reason, targets that lose their last entry during update() wait in pendingReleases_ until the
 * callbacks are done.
 */
#include "engine/run/Scheduler.h"

#include <algorithm>

namespace engine {

// One interval callback, either a member selector or a keyed function. Once it is dead its owner
// pointer may dangle, because the target's map entry can be erased first.
struct Scheduler::Timer {
    Ref* target = nullptr;
    TargetEntry* owner = nullptr;  // valid while not dead (map nodes do not move)
    SEL_SCHEDULE selector = nullptr;
    std::string key;
    std::function<void(float)> callback;
    double interval = 0;  // seconds; 0 = every frame
    double delay = 0;     // seconds before the first call
    unsigned repeat = kRepeatForever;  // calls after the first
    double elapsed = 0;   // seconds since the last call (or since scheduling)
    bool useDelay = false;
    unsigned timesExecuted = 0;
    bool dead = false;

    void fire(float sinceLast) {
        if (selector) (target->*selector)(sinceLast);
        else if (callback) callback(sinceLast);
    }
};

struct Scheduler::UpdateEntry {
    Ref* target = nullptr;
    TargetEntry* owner = nullptr;
    int priority = 0;
    // Breaks ties between equal priorities: the entry scheduled earlier runs first.
    std::uint64_t order = 0;
    std::function<void(float)> callback;
    bool dead = false;
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
    for (auto& [target, entry] : targets_) const_cast<Ref*>(target)->release();
    // These targets have already left targets_, so the loop above did not release them.
    for (Ref* r : pendingReleases_) r->release();
}

// The target is retained only when its entry is created, however many callbacks it gets. The
// paused argument counts only then too: a target that already has an entry keeps its present
// state.
Scheduler::TargetEntry& Scheduler::entryFor(Ref* target, bool paused) {
    auto it = targets_.find(target);
    if (it != targets_.end()) return it->second;
    target->retain();
    TargetEntry& entry = targets_[target];
    entry.paused = paused;
    return entry;
}

void Scheduler::dropTargetIfEmpty(Ref* target) {
    auto it = targets_.find(target);
    // A target stays registered as long as it has either a timer or an update.
    if (it == targets_.end() || !it->second.timers.empty() || it->second.update) return;
    targets_.erase(it);
    // Never delete a target while one of its callbacks may be on the stack.
    if (updating_ > 0) pendingReleases_.push_back(target);
    else target->release();
}

Scheduler::Timer* Scheduler::findTimer(const Ref* target, SEL_SCHEDULE selector, const std::string& key) const {
    auto it = targets_.find(target);
    if (it == targets_.end()) return nullptr;
    for (Timer* t : it->second.timers)
        if (selector ? t->selector == selector : (!t->selector && t->key == key)) return t;
    return nullptr;
}

void Scheduler::addTimer(std::unique_ptr<Timer> timer, bool paused) {
    TargetEntry& entry = entryFor(timer->target, paused);
    timer->owner = &entry;
    // Without a delay the first call comes after one full interval. With interval 2 and delay 0.5
    // the calls fall at about 0.5 s, 2.5 s and 4.5 s.
    timer->useDelay = timer->delay > 0;
    entry.timers.push_back(timer.get());
    timers_.push_back(std::move(timer));
}

void Scheduler::schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned repeat, float delay,
                         bool paused) {
    if (!selector || !target) return;
    if (Timer* existing = findTimer(target, selector, {})) {
        // The elapsed time is kept: a timer at 0.8 s whose interval becomes 0.5 s is due on the
        // next update.
        existing->interval = std::max(0.0f, interval);
        return;
    }
    auto timer = std::make_unique<Timer>();
    timer->target = target;
    timer->selector = selector;
    // A negative interval becomes 0, which means every frame.
    timer->interval = std::max(0.0f, interval);
    timer->repeat = repeat;
    timer->delay = std::max(0.0f, delay);
    addTimer(std::move(timer), paused);
}

void Scheduler::schedule(std::function<void(float)> callback, Ref* target, const std::string& key, float interval,
                         unsigned repeat, float delay, bool paused) {
    if (!callback || !target) return;
    if (Timer* existing = findTimer(target, nullptr, key)) {
        // The new callback is discarded here; to swap the function, unschedule the key first.
        existing->interval = std::max(0.0f, interval);
        return;
    }
    auto timer = std::make_unique<Timer>();
    timer->target = target;
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = std::max(0.0f, interval);
    timer->repeat = repeat;
    timer->delay = std::max(0.0f, delay);
    addTimer(std::move(timer), paused);
}

void Scheduler::removeTimer(Timer* timer) {
    if (!timer || timer->dead) return;
    timer->dead = true;
    hasDead_ = true;
    auto& timers = timer->owner->timers;
    // A live timer is always in its owner's list, so find() cannot miss. The object itself stays
    // in timers_ until purgeDead().
    timers.erase(std::find(timers.begin(), timers.end(), timer));
    // Free the captures now unless callbacks are running (this one may be the caller).
    if (updating_ == 0) timer->callback = nullptr;
    dropTargetIfEmpty(timer->target);
}

void Scheduler::unschedule(SEL_SCHEDULE selector, Ref* target) { removeTimer(findTimer(target, selector, {})); }

void Scheduler::unschedule(const std::string& key, Ref* target) { removeTimer(findTimer(target, nullptr, key)); }

bool Scheduler::isScheduled(SEL_SCHEDULE selector, const Ref* target) const {
    return findTimer(target, selector, {}) != nullptr;
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
    return findTimer(target, nullptr, key) != nullptr;
}

void Scheduler::scheduleUpdate(Ref* target, int priority, bool paused, std::function<void(float)> callback) {
    if (!target || !callback) return;
    if (auto it = targets_.find(target); it != targets_.end() && it->second.update) {
        // A second request replaces the first (its priority may differ).
        removeUpdate(it->second.update);
    }
    TargetEntry& entry = entryFor(target, paused);
    auto update = std::make_unique<UpdateEntry>();
    update->target = target;
    update->owner = &entry;
    update->priority = priority;
    update->order = nextOrder_++;
    update->callback = std::move(callback);
    entry.update = update.get();
    // Keep the list sorted; entries added while updates run are placed after the running
    // position only if their priority says so, and run from the next frame (see update()).
    auto pos = std::upper_bound(updates_.begin(), updates_.end(), priority,
                                [](int p, const std::unique_ptr<UpdateEntry>& e) { return p < e->priority; });
    if (updating_ > 0) {
        // Inserting would shift the entries being walked; append now, sort after the frame.
        update->dead = false;
        updates_.push_back(std::move(update));
        hasDead_ = true;  // forces the re-sort in purgeDead
        return;
    }
    // upper_bound lands behind entries of equal priority: with 0, 0, 5 in the list, a new 0 goes
    // to index 2.
    updates_.insert(pos, std::move(update));
}

void Scheduler::removeUpdate(UpdateEntry* entry) {
    if (!entry || entry->dead) return;
    entry->dead = true;
    hasDead_ = true;
    // Must be cleared before dropTargetIfEmpty(), which keeps a target that still has an update.
    entry->owner->update = nullptr;
    if (updating_ == 0) entry->callback = nullptr;
    dropTargetIfEmpty(entry->target);
}

void Scheduler::unscheduleUpdate(Ref* target) {
    auto it = targets_.find(target);
    if (it != targets_.end()) removeUpdate(it->second.update);
}

bool Scheduler::hasUpdate(const Ref* target) const {
    auto it = targets_.find(target);
    return it != targets_.end() && it->second.update;
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    // Copy: removing a timer edits the target's list (and may drop the entry).
    std::vector<Timer*> timers = it->second.timers;
    // Read before the loop, since removing the last timer can erase the map entry. That happens
    // only when there is no update, and removeUpdate() ignores null.
    UpdateEntry* update = it->second.update;
    for (Timer* t : timers) removeTimer(t);
    removeUpdate(update);
}

void Scheduler::unscheduleAll() {
    // Works from a snapshot because each step erases from targets_. A pointer whose target has
    // gone meanwhile is only looked up as a key, not dereferenced.
    std::vector<Ref*> targets;
    for (auto& [target, entry] : targets_) targets.push_back(const_cast<Ref*>(target));
    for (Ref* t : targets) unscheduleAllForTarget(t);
}

void Scheduler::pauseTarget(Ref* target) {
    if (auto it = targets_.find(target); it != targets_.end()) it->second.paused = true;
}

void Scheduler::resumeTarget(Ref* target) {
    if (auto it = targets_.find(target); it != targets_.end()) it->second.paused = false;
}

bool Scheduler::isTargetPaused(const Ref* target) const {
    auto it = targets_.find(target);
    return it != targets_.end() && it->second.paused;
}

std::size_t Scheduler::timerCount() const {
    // Dead timers stay in the list until the next purge, so its size alone would be too high.
    return std::count_if(timers_.begin(), timers_.end(), [](const auto& t) { return !t->dead; });
}

std::size_t Scheduler::updateCount() const {
    return std::count_if(updates_.begin(), updates_.end(), [](const auto& u) { return !u->dead; });
}

void Scheduler::purgeDead() {
    if (!hasDead_) return;
    hasDead_ = false;
    std::erase_if(timers_, [](const auto& t) { return t->dead; });
    std::erase_if(updates_, [](const auto& u) { return u->dead; });
    // Brings updates appended during a frame to their place: priorities 0, 5 with a 0 appended
    // become 0, 0, 5, the older 0 first.
    std::stable_sort(updates_.begin(), updates_.end(), [](const auto& x, const auto& y) {
        return x->priority != y->priority ? x->priority < y->priority : x->order < y->order;
    });
}

void Scheduler::update(float frameDt) {
    float dt = frameDt * timeScale_;
    ++updating_;
    purgeDead();

    // Per-frame updates in priority order. Entries added meanwhile start next frame.
    const std::size_t updateCountAtStart = updates_.size();
    // Walks by index because a callback may append and reallocate the vector; the entries
    // themselves are separate heap objects and do not move.
    for (std::size_t i = 0; i < updateCountAtStart; ++i) {
        UpdateEntry* u = updates_[i].get();
        // The dead test must come first, as the owner of a dead entry may be gone. The pause state
        // is read entry by entry, so a pause set by an earlier callback already holds in this
        // frame.
        if (u->dead || u->owner->paused) continue;
        u->callback(dt);
    }

    // Interval callbacks in scheduling order; at most one call each per frame.
    const std::size_t timerCountAtStart = timers_.size();
    // The count is taken after the updates ran, so a timer they scheduled is advanced in this
    // frame, while one scheduled by a timer callback waits for the next.
    for (std::size_t i = 0; i < timerCountAtStart; ++i) {
        Timer* t = timers_[i].get();
        if (t->dead || t->owner->paused) continue;
        t->elapsed += dt;
        double due = t->useDelay ? t->delay : t->interval;
        if (t->elapsed + kTimeEpsilon < due) continue;
        float sinceLast = float(t->elapsed);
        // The overshoot is not carried over: with interval 0.1 and frames of 0.06 s the timer
        // fires at 0.12 s and then at 0.24 s, receiving 0.12 each time.
        t->elapsed = 0;
        t->useDelay = false;
        ++t->timesExecuted;
        // repeat counts the calls after the first: with repeat 2 the third call makes
        // timesExecuted 3, which exceeds 2, and is the last.
        bool last = t->repeat != kRepeatForever && t->timesExecuted > t->repeat;
        // Unschedule a finished timer before calling it, so the callback may schedule the
        // same selector again (a chain of one-shot calls).
        if (last) {
            Ref* target = t->target;
            SEL_SCHEDULE selector = t->selector;
            // Moved to a local so the captures outlive the removal and are freed right after the
            // call. The target survives too, because its release is postponed while updating_ is
            // above 0.
            auto callback = std::move(t->callback);
            removeTimer(t);
            if (selector) (target->*selector)(sinceLast);
            else if (callback) callback(sinceLast);
        } else {
            t->fire(sinceLast);
        }
    }

    --updating_;
    if (updating_ == 0) {
        purgeDead();
        // Released last, with no callback on the stack and the dead entries gone. A destructor
        // that unschedules other targets now finds updating_ at 0, so those are released directly
        // instead of being queued.
        auto releases = std::move(pendingReleases_);
        pendingReleases_.clear();
        for (Ref* r : releases) r->release();
    }
}

}  // namespace engine
