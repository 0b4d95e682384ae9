/*
 * Routes one touch at a time from the four touch entry points to the registered delegates.
 * touchBegan offers a new Touch to the handlers in sorted order and marks the ones that claim it;
 * the move, end and cancel entries check the finger id and go through deliver, which calls just
 * the claimers. handlers_ is sorted again whenever an entry or a priority changes, while a
 * dispatch walks a copy of it, so callbacks may register or remove delegates. active_ holds the
 * touch in progress with its own reference until the touch ends, is cancelled or finds no claimer.
 */
#include "engine/run/TouchDispatcher.h"

#include <algorithm>

namespace engine {

Touch* Touch::create(int id, const Point& location) {
    auto* t = new Touch();
    t->id_ = id;
    t->location_ = t->previous_ = t->start_ = location;
    return autoreleased(t);
}

TouchDispatcher::~TouchDispatcher() {
    if (active_) active_->release();
    for (auto& h : handlers_)
        if (h->ref) h->ref->release();
}

void TouchDispatcher::sortHandlers() {
    // With priorities -128, -128 and -147 registered in that order, the third is served first,
    // then the second, then the first.
    std::stable_sort(handlers_.begin(), handlers_.end(), [](const auto& a, const auto& b) {
        return a->priority != b->priority ? a->priority < b->priority : a->order > b->order;
    });
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches) {
    if (!delegate) return;
    for (auto& h : handlers_) {
        if (h->delegate == delegate) {
            // A known delegate keeps its registration order and its single retain; a second retain
            // here would never be balanced by removeDelegate.
            h->priority = priority;
            h->swallows = swallowsTouches;
            sortHandlers();
            return;
        }
    }
    auto h = std::make_shared<Handler>();
    h->delegate = delegate;
    h->ref = dynamic_cast<Ref*>(delegate);
    if (h->ref) h->ref->retain();
    h->priority = priority;
    h->swallows = swallowsTouches;
    h->order = nextOrder_++;
    handlers_.push_back(std::move(h));
    sortHandlers();
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    auto it = std::find_if(handlers_.begin(), handlers_.end(), [&](const auto& h) { return h->delegate == delegate; });
    if (it == handlers_.end()) return;
    // This copy keeps the record alive past the erase, which invalidates the iterator. The release
    // comes last because it may destroy the delegate.
    std::shared_ptr<Handler> h = *it;
    handlers_.erase(it);
    h->removed = true;  // a dispatch in progress skips it from now on
    if (h->ref) h->ref->release();
}

void TouchDispatcher::removeAllDelegates() {
    // The list is emptied before any release, so a delegate destructor that calls back in finds
    // nothing registered.
    auto handlers = std::move(handlers_);
    handlers_.clear();
    for (auto& h : handlers) {
        h->removed = true;
        if (h->ref) h->ref->release();
    }
}

void TouchDispatcher::setPriority(int priority, TouchDelegate* delegate) {
    for (auto& h : handlers_) {
        if (h->delegate == delegate) {
            h->priority = priority;
            sortHandlers();
            return;
        }
    }
}

bool TouchDispatcher::isRegistered(const TouchDelegate* delegate) const {
    return std::any_of(handlers_.begin(), handlers_.end(), [&](const auto& h) { return h->delegate == delegate; });
}

int TouchDispatcher::getPriority(const TouchDelegate* delegate) const {
    for (auto& h : handlers_)
        if (h->delegate == delegate) return h->priority;
    return 0;
}

std::size_t TouchDispatcher::handlerCount() const { return handlers_.size(); }

void TouchDispatcher::setDispatchEvents(bool dispatch) {
    // The cancellation goes out while the flag is still on, and deliver clears active_ for the
    // next touch.
    if (!dispatch && active_) deliver(Phase::Cancelled, active_->getLocation());
    dispatchEvents_ = dispatch;
}

void TouchDispatcher::touchBegan(int id, const Point& location) {
    if (!dispatchEvents_ || active_) return;
    Touch* touch = Touch::create(id, location);
    touch->retain();
    active_ = touch;
    for (auto& h : handlers_) h->claimed = false;
    // Served over a snapshot; the shared pointers keep handler records alive if removed.
    for (const auto& h : snapshot()) {
        if (h->removed) continue;
        // Keep the delegate alive while it runs (it may remove itself and its scene).
        RefPtr<Ref> keep(h->ref);
        bool claimed = h->delegate->ccTouchBegan(touch, nullptr);
        // A delegate that unregistered itself during the call loses its claim and does not
        // swallow, so later handlers are still offered the touch.
        if (h->removed) continue;
        if (claimed) {
            h->claimed = true;
            if (h->swallows) break;
        }
    }
    // Counted over handlers_ rather than the snapshot, so a claimer removed by a later callback no
    // longer holds the touch. The active_ check below avoids a second release when a callback has
    // already had the touch cancelled.
    bool anyClaimed = std::any_of(handlers_.begin(), handlers_.end(), [](const auto& h) { return h->claimed; });
    if (!anyClaimed && active_ == touch) {
        active_ = nullptr;
        touch->release();
    }
}

void TouchDispatcher::deliver(Phase phase, const Point& location) {
    Touch* touch = active_;
    RefPtr<Touch> keepTouch(touch);
    touch->moveTo(location);
    if (phase != Phase::Moved) active_ = nullptr;  // the finger is up; new touches may begin
    for (const auto& h : snapshot()) {
        if (h->removed || !h->claimed) continue;
        RefPtr<Ref> keep(h->ref);
        switch (phase) {
            case Phase::Moved: h->delegate->ccTouchMoved(touch, nullptr); break;
            // The claim is cleared before the callback, so one made by a new touch during the call
            // is not wiped afterwards.
            case Phase::Ended: h->claimed = false; h->delegate->ccTouchEnded(touch, nullptr); break;
            case Phase::Cancelled: h->claimed = false; h->delegate->ccTouchCancelled(touch, nullptr); break;
        }
    }
    // Gives back the reference taken in touchBegan; keepTouch holds the object until this method
    // returns.
    if (phase != Phase::Moved) touch->release();
}

void TouchDispatcher::touchMoved(int id, const Point& location) {
    if (!dispatchEvents_ || !active_ || active_->getID() != id) return;
    deliver(Phase::Moved, location);
}

void TouchDispatcher::touchEnded(int id, const Point& location) {
    if (!dispatchEvents_ || !active_ || active_->getID() != id) return;
    deliver(Phase::Ended, location);
}

void TouchDispatcher::touchCancelled(int id, const Point& location) {
    if (!dispatchEvents_ || !active_ || active_->getID() != id) return;
    deliver(Phase::Cancelled, location);
}

}  // namespace engine
