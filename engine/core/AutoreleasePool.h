#pragma once
// Autorelease pools: a stack of pools, the innermost collecting autoreleased objects. The director
// drains the bottom pool once per frame; AutoreleaseScope pushes a pool for loops that make many
// objects and drains it when the scope ends.

#include <vector>

namespace engine {

class Ref;

class AutoreleasePool {
public:
    AutoreleasePool();
    ~AutoreleasePool();
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

    void addObject(Ref* object);
    // Releases every object collected so far; objects autoreleased while draining land in the
    // next drain, so a destructor that autoreleases cannot loop forever.
    void clear();
    [[nodiscard]] bool contains(const Ref* object) const;
    [[nodiscard]] std::size_t size() const { return objects_.size(); }

    // The innermost pool; a process-wide bottom pool always exists.
    static AutoreleasePool* current();
    // Drains the bottom pool (the director calls this at the end of each frame).
    static void drainMain();

private:
    std::vector<Ref*> objects_;
};

class AutoreleaseScope {
public:
    AutoreleaseScope() = default;
    AutoreleaseScope(const AutoreleaseScope&) = delete;
    AutoreleaseScope& operator=(const AutoreleaseScope&) = delete;

private:
    AutoreleasePool pool_;
};

}  // namespace engine
