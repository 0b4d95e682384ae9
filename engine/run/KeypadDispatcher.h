#pragma once
// The device's back and menu keys. Layers enable a keypad delegate; the most recently enabled
// one receives the key (an alert takes it from the layer that opened it and hands it back).

#include <vector>

namespace engine {

class Ref;

class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

class KeypadDispatcher {
public:
    KeypadDispatcher() = default;
    ~KeypadDispatcher();
    KeypadDispatcher(const KeypadDispatcher&) = delete;
    KeypadDispatcher& operator=(const KeypadDispatcher&) = delete;

    // Adding a registered delegate again makes it the receiver. Ref delegates are retained.
    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    void removeAllDelegates();
    [[nodiscard]] KeypadDelegate* currentDelegate() const { return delegates_.empty() ? nullptr : delegates_.back().delegate; }
    [[nodiscard]] bool isRegistered(const KeypadDelegate* delegate) const;

    // Sends the key to the current delegate; false when there is none.
    bool dispatchBackClicked();
    bool dispatchMenuClicked();

private:
    struct Entry {
        KeypadDelegate* delegate;
        Ref* ref;  // retained, or null
    };
    std::vector<Entry> delegates_;  // the last one receives the keys
};

}  // namespace engine
