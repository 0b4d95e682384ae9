#include "engine/core/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter* NotificationCenter::getInstance() {
    // Never destroyed: shared objects released at exit (a world reset from an exit handler)
    // stop observing in their destructors.
    static NotificationCenter* instance = new NotificationCenter();
    return instance;
}

bool NotificationCenter::isObserving(const void* target, const std::string& name) const {
    return std::any_of(observers_.begin(), observers_.end(), [&](const Observer& o) {
        return !o.removed && o.target == target && o.name == name;
    });
}

std::size_t NotificationCenter::observerCount() const {
    return static_cast<std::size_t>(
        std::count_if(observers_.begin(), observers_.end(), [](const Observer& o) { return !o.removed; }));
}

void NotificationCenter::addObserver(const void* target, Callback callback, const std::string& name, Ref* sender) {
    if (isObserving(target, name)) return;
    observers_.push_back(Observer{target, std::move(callback), name, sender, false});
}

void NotificationCenter::removeObserver(const void* target, const std::string& name) {
    for (auto& o : observers_)
        if (o.target == target && o.name == name) o.removed = true;
    compact();
}

int NotificationCenter::removeAllObservers(const void* target) {
    int n = 0;
    for (auto& o : observers_)
        if (o.target == target && !o.removed) {
            o.removed = true;
            ++n;
        }
    compact();
    return n;
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    ++posting_;
    // Walk by index over the observers present at the start: ones added during delivery wait
    // for the next post, ones removed during delivery are skipped.
    const std::size_t n = observers_.size();
    for (std::size_t i = 0; i < n && i < observers_.size(); ++i) {
        if (observers_[i].removed || observers_[i].name != name) continue;
        if (observers_[i].sender && observers_[i].sender != object) continue;
        Callback cb = observers_[i].callback;  // a copy: the vector may grow while it runs
        cb(object);
    }
    --posting_;
    compact();
}

void NotificationCenter::compact() {
    if (posting_ > 0) return;
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(), [](const Observer& o) { return o.removed; }),
                     observers_.end());
}

}  // namespace engine
