#pragma once
// Ordered array of Ref objects. The array retains what it holds and releases it on removal.

#include <functional>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Array : public Ref {
public:
    static Array* create();
    static Array* createWithCapacity(std::size_t capacity);
    static Array* createWithArray(const Array* other);  // shallow copy
    ~Array() override;

    [[nodiscard]] std::size_t count() const { return items_.size(); }
    [[nodiscard]] bool empty() const { return items_.empty(); }
    // Null when the index is out of range.
    [[nodiscard]] Ref* objectAtIndex(std::size_t index) const;
    [[nodiscard]] Ref* lastObject() const;
    // Uniform pick with the process-wide generator; null for an empty array.
    [[nodiscard]] Ref* randomObject() const;
    [[nodiscard]] bool containsObject(const Ref* object) const;
    // Index of the first occurrence, or -1.
    [[nodiscard]] long indexOfObject(const Ref* object) const;

    void addObject(Ref* object);
    void addObjectsFromArray(const Array* other);
    // Inserts before the index; an index past the end appends.
    void insertObject(Ref* object, std::size_t index);
    void replaceObjectAtIndex(std::size_t index, Ref* object);
    void removeObjectAtIndex(std::size_t index);
    void removeObject(const Ref* object);  // removes every occurrence
    void removeLastObject();
    void removeAllObjects();
    void exchangeObjectsAtIndex(std::size_t a, std::size_t b);

    [[nodiscard]] Array* deepCopy() const;

    [[nodiscard]] auto begin() const { return items_.begin(); }
    [[nodiscard]] auto end() const { return items_.end(); }
    [[nodiscard]] const std::vector<Ref*>& data() const { return items_; }

private:
    Array() = default;
    std::vector<Ref*> items_;
};

// Typed view of an array's elements: for (auto* s : typedItems<String>(array)) skips other kinds.
template <class T>
std::vector<T*> typedItems(const Array* array) {
    std::vector<T*> out;
    if (!array) return out;
    for (Ref* r : *array)
        if (auto* t = dynamic_cast<T*>(r)) out.push_back(t);
    return out;
}

}  // namespace engine
