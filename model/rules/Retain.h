#pragma once
// Retain-on-assign for raw Ref members whose getters hand out plain pointers.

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
