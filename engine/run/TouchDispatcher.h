#pragma once
// Targeted touch dispatch, one finger at a time. Handlers are served in priority order (lower
// first; among equal priorities the most recently registered first, so a child registered after
// its parent is served before it). A handler claims a touch by returning true from
// ccTouchBegan; every handler that claimed it then receives its moves, end or cancellation. A
// swallowing handler that claims a touch hides it from the handlers after it; a handler may also
// claim without swallowing (a menu inside a scroll layer and the scroll layer both follow one
// drag). Handlers may be added or removed while a touch is dispatched; an added one takes part
// from the next touch on. While one finger is down, other fingers are ignored.

#include <memory>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

class Touch : public Ref {
public:
    static Touch* create(int id, const Point& location);

    [[nodiscard]] int getID() const { return id_; }
    // In design points (origin bottom-left).
    [[nodiscard]] const Point& getLocation() const { return location_; }
    [[nodiscard]] const Point& getPreviousLocation() const { return previous_; }
    [[nodiscard]] const Point& getStartLocation() const { return start_; }
    [[nodiscard]] Point getDelta() const { return location_ - previous_; }
    void moveTo(const Point& location) {
        previous_ = location_;
        location_ = location;
    }

private:
    Touch() = default;
    int id_ = 0;
    Point location_, previous_, start_;
};

// Carried for handler signatures; the dispatcher passes none.
class Event {};

class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;
    virtual bool ccTouchBegan(Touch* touch, Event* event) { return false; }
    virtual void ccTouchMoved(Touch* touch, Event* event) {}
    virtual void ccTouchEnded(Touch* touch, Event* event) {}
    virtual void ccTouchCancelled(Touch* touch, Event* event) {}
};

// The standard menu's priority; alerts sit at -147 and scroll layers at -100.
inline constexpr int kMenuHandlerPriority = -128;

class TouchDispatcher {
public:
    TouchDispatcher() = default;
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    // A delegate that is a Ref is retained while registered. Registering it again replaces its
    // priority and swallowing.
    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    void setPriority(int priority, TouchDelegate* delegate);
    [[nodiscard]] bool isRegistered(const TouchDelegate* delegate) const;
    [[nodiscard]] int getPriority(const TouchDelegate* delegate) const;
    [[nodiscard]] std::size_t handlerCount() const;

    // Off during scene transitions: touches are dropped (a touch in progress is cancelled).
    void setDispatchEvents(bool dispatch);
    [[nodiscard]] bool isDispatchEvents() const { return dispatchEvents_; }

    // Touch input, in design points. Fingers other than the one down are ignored.
    void touchBegan(int id, const Point& location);
    void touchMoved(int id, const Point& location);
    void touchEnded(int id, const Point& location);
    void touchCancelled(int id, const Point& location);
    [[nodiscard]] bool isTouchActive() const { return active_ != nullptr; }

private:
    struct Handler {
        TouchDelegate* delegate;
        Ref* ref;  // the delegate as a Ref (retained), or null
        int priority;
        bool swallows;
        std::uint64_t order;  // registration sequence
        bool claimed = false;  // claimed the active touch
        bool removed = false;
    };
    enum class Phase { Moved, Ended, Cancelled };

    void sortHandlers();
    std::vector<std::shared_ptr<Handler>> snapshot() const { return handlers_; }
    void deliver(Phase phase, const Point& location);

    std::vector<std::shared_ptr<Handler>> handlers_;  // in service order
    Touch* active_ = nullptr;  // retained
    bool dispatchEvents_ = true;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace engine
