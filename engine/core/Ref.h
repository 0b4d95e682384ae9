#pragma once
// Reference-counted base object. Every scene node, value box and model object derives from it.
// create() functions hand out autoreleased objects: the current autorelease pool drops one
// reference at the end of the frame (or scope), so whoever wants to keep an object retains it.

#include <cstddef>
#include <cstdint>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Drops one reference; deletes the object when none is left.
    void release();
    // Hands one reference to the innermost autorelease pool. Returns this for chaining.
    Ref* autorelease();
    [[nodiscard]] unsigned getReferenceCount() const { return referenceCount_; }

    // Number of Ref objects alive in the process; the leak check compares it before and after.
    [[nodiscard]] static std::size_t liveCount();

protected:
    Ref();

private:
    unsigned referenceCount_ = 1;  // starts at 1: the creator's reference
};

// Typed autorelease for create() functions: `return engine::autoreleased(new Foo)`.
template <class T>
T* autoreleased(T* object) {
    if (object) object->autorelease();
    return object;
}

// Retain-on-assign member helper, for owners that would otherwise pair retain/release by hand.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }  // NOLINT: implicit by design
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    ~RefPtr() { if (p_) p_->release(); }
    RefPtr& operator=(T* p) {
        if (p) p->retain();
        if (p_) p_->release();
        p_ = p;
        return *this;
    }
    RefPtr& operator=(const RefPtr& o) { return *this = o.p_; }
    RefPtr& operator=(RefPtr&& o) noexcept {
        if (this != &o) {
            if (p_) p_->release();
            p_ = o.p_;
            o.p_ = nullptr;
        }
        return *this;
    }
    [[nodiscard]] T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    operator T*() const { return p_; }  // NOLINT: lets a RefPtr pass where a raw pointer is asked

private:
    T* p_ = nullptr;
};

// The same for members kept as raw pointers (getters hand them out as they are): retains the new
// value before releasing the old, so assigning a member its own value is safe.
template <class T>
void assignRetained(T*& member, T* value) {
    if (value) value->retain();
    if (member) member->release();
    member = value;
}

template <class T>
void releaseAndClear(T*& member) {
    if (member) member->release();
    member = nullptr;
}

}  // namespace engine
