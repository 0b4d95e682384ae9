/*
 * Keeps the key delegates in a vector used as a stack, whose last entry alone receives a key.
 * Removing the top entry thus hands the keys back to the one added before it. Delegates that are
 * also Ref objects are retained once while registered; others must be removed before they die.
 */
#include "engine/run/KeypadDispatcher.h"

#include <algorithm>

#include "engine/core/Ref.h"

namespace engine {

KeypadDispatcher::~KeypadDispatcher() { removeAllDelegates(); }

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
    if (!delegate) return;
    auto it = std::find_if(delegates_.begin(), delegates_.end(), [&](const Entry& e) { return e.delegate == delegate; });
    if (it != delegates_.end()) {
        // Moving the entry to the end carries its reference along, so there is no second retain.
        Entry e = *it;
        delegates_.erase(it);
        delegates_.push_back(e);
        return;
    }
    Ref* ref = dynamic_cast<Ref*>(delegate);
    if (ref) ref->retain();
    delegates_.push_back({delegate, ref});
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) {
    auto it = std::find_if(delegates_.begin(), delegates_.end(), [&](const Entry& e) { return e.delegate == delegate; });
    if (it == delegates_.end()) return;
    // Copied because erase() invalidates the iterator; the release comes last, when the list is
    // consistent again, since it may destroy the delegate.
    Ref* ref = it->ref;
    delegates_.erase(it);
    if (ref) ref->release();
}

void KeypadDispatcher::removeAllDelegates() {
    auto entries = std::move(delegates_);
    delegates_.clear();
    for (auto& e : entries)
        if (e.ref) e.ref->release();
}

bool KeypadDispatcher::isRegistered(const KeypadDelegate* delegate) const {
    return std::any_of(delegates_.begin(), delegates_.end(), [&](const Entry& e) { return e.delegate == delegate; });
}

bool KeypadDispatcher::dispatchBackClicked() {
    if (delegates_.empty()) return false;
    // A copy, because the handler may add or remove delegates and so move the vector's storage.
    Entry e = delegates_.back();
    RefPtr<Ref> keep(e.ref);  // the handler may close and release itself
    e.delegate->keyBackClicked();
    return true;
}

bool KeypadDispatcher::dispatchMenuClicked() {
    if (delegates_.empty()) return false;
    Entry e = delegates_.back();
    RefPtr<Ref> keep(e.ref);
    e.delegate->keyMenuClicked();
    return true;
}

}  // namespace engine
