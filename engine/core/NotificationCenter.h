#pragma once
// Named notifications between parts of the game that do not know each other. An observer is a
// target (for removal), a callback (its selector), a name and an optional sender: when a sender
// is given, only posts whose object is that sender reach it. Observers may add or remove
// observers, themselves included, while a notification is being delivered.

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Ref;

class NotificationCenter {
public:
    using Callback = std::function<void(Ref* object)>;

    static NotificationCenter* getInstance();

    // A second registration of the same target for the same name is ignored.
    void addObserver(const void* target, Callback callback, const std::string& name, Ref* sender = nullptr);
    void removeObserver(const void* target, const std::string& name);
    // Removes every registration of the target; returns how many there were.
    int removeAllObservers(const void* target);
    void postNotification(const std::string& name, Ref* object = nullptr);

    [[nodiscard]] bool isObserving(const void* target, const std::string& name) const;
    [[nodiscard]] std::size_t observerCount() const;

private:
    struct Observer {
        const void* target;
        Callback callback;
        std::string name;
        Ref* sender;
        bool removed;
    };
    NotificationCenter() = default;
    void compact();

    std::vector<Observer> observers_;
    int posting_ = 0;  // nesting depth of postNotification; removals are deferred while > 0
};

}  // namespace engine
