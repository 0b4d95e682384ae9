#pragma once
// Timed callbacks. A target (any Ref: a node, the sound manager) owns callbacks of two kinds:
// interval callbacks (every `interval` seconds, `repeat` more times after the first, after an
// initial `delay`) and one per-frame update with a priority (lower runs first). An interval
// callback fires at most once per frame and receives the seconds since its previous call.
// Targets are retained while they own callbacks and can be paused and resumed as a whole.
// Callbacks may schedule and unschedule anything, themselves included, while the scheduler runs.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Node;

// Member callbacks of Ref-derived classes, the game's "target and selector" pairs.
using SEL_SCHEDULE = void (Ref::*)(float);
using SEL_CallFunc = void (Ref::*)();
using SEL_CallFuncN = void (Ref::*)(Node*);
using SEL_CallFuncO = void (Ref::*)(Ref*);
using SEL_MenuHandler = void (Ref::*)(Ref*);

#define schedule_selector(f) static_cast<engine::SEL_SCHEDULE>(&f)
#define callfunc_selector(f) static_cast<engine::SEL_CallFunc>(&f)
#define callfuncN_selector(f) static_cast<engine::SEL_CallFuncN>(&f)
#define callfuncO_selector(f) static_cast<engine::SEL_CallFuncO>(&f)
#define menu_selector(f) static_cast<engine::SEL_MenuHandler>(&f)

inline constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max();
// Priority of the engine's own per-frame work (runs before any game update).
inline constexpr int kPrioritySystem = std::numeric_limits<int>::min();

// Float sums of frame times drift below round numbers (30 x 1/60 s is not exactly 0.5 s in
// float); timing compares against targets with this slack, far below one frame.
inline constexpr double kTimeEpsilon = 1e-5;  // seconds

class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Advances every unpaused callback by dt seconds (scaled by the time scale).
    void update(float dt);
    void setTimeScale(float scale) { timeScale_ = scale; }
    [[nodiscard]] float getTimeScale() const { return timeScale_; }

    // Interval callbacks. Scheduling an existing one again only changes its interval.
    void schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned repeat, float delay, bool paused);
    void schedule(SEL_SCHEDULE selector, Ref* target, float interval, bool paused) {
        schedule(selector, target, interval, kRepeatForever, 0, paused);
    }
    void schedule(std::function<void(float)> callback, Ref* target, const std::string& key, float interval,
                  unsigned repeat, float delay, bool paused);
    void unschedule(SEL_SCHEDULE selector, Ref* target);
    void unschedule(const std::string& key, Ref* target);
    [[nodiscard]] bool isScheduled(SEL_SCHEDULE selector, const Ref* target) const;
    [[nodiscard]] bool isScheduled(const std::string& key, const Ref* target) const;

    // The per-frame update of a target: calls `callback(dt)` every frame.
    void scheduleUpdate(Ref* target, int priority, bool paused, std::function<void(float)> callback);
    // For targets with an `update(float)` member (nodes, the sound manager).
    template <class T>
    void scheduleUpdateForTarget(T* target, int priority, bool paused) {
        scheduleUpdate(target, priority, paused, [target](float dt) { target->update(dt); });
    }
    void unscheduleUpdate(Ref* target);
    [[nodiscard]] bool hasUpdate(const Ref* target) const;

    void unscheduleAllForTarget(Ref* target);
    // Everything, system updates included.
    void unscheduleAll();

    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    [[nodiscard]] bool isTargetPaused(const Ref* target) const;

    // Number of live interval callbacks and updates (tests, leak hunting).
    [[nodiscard]] std::size_t timerCount() const;
    [[nodiscard]] std::size_t updateCount() const;

private:
    struct Timer;
    struct UpdateEntry;
    struct TargetEntry {
        bool paused = false;
        std::vector<Timer*> timers;   // owned by timers_
        UpdateEntry* update = nullptr;  // owned by updates_
    };

    TargetEntry& entryFor(Ref* target, bool paused);
    void dropTargetIfEmpty(Ref* target);
    Timer* findTimer(const Ref* target, SEL_SCHEDULE selector, const std::string& key) const;
    void addTimer(std::unique_ptr<Timer> timer, bool paused);
    void removeTimer(Timer* timer);
    void removeUpdate(UpdateEntry* entry);
    void purgeDead();

    std::unordered_map<const Ref*, TargetEntry> targets_;
    std::vector<std::unique_ptr<UpdateEntry>> updates_;  // sorted by priority, then order
    std::vector<std::unique_ptr<Timer>> timers_;         // in scheduling order
    std::vector<Ref*> pendingReleases_;  // targets dropped while callbacks ran
    float timeScale_ = 1;
    int updating_ = 0;      // > 0 while update() runs callbacks
    bool hasDead_ = false;  // entries waiting for removal
    std::uint64_t nextOrder_ = 0;
};

}  // namespace engine
