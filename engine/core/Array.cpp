/*
 * Keeps an ordered vector of non-null object pointers and holds one retain per slot, so an object
 * added twice is retained twice. Adding retains before the pointer is stored. Removal takes the
 * pointer out of the vector before releasing it, because a release can destroy the object and run
 * code that looks at this array again.
 */
#include "engine/core/Array.h"

#include <algorithm>
#include <utility>

#include "engine/core/Random.h"
#include "engine/core/Value.h"

namespace engine {

Array* Array::create() { return autoreleased(new Array()); }

Array* Array::createWithCapacity(std::size_t capacity) {
    auto* a = new Array();
    a->items_.reserve(capacity);
    return autoreleased(a);
}

Array* Array::createWithArray(const Array* other) {
    auto* a = create();
    a->addObjectsFromArray(other);
    return a;
}

Array::~Array() { removeAllObjects(); }

Ref* Array::objectAtIndex(std::size_t index) const {
    return index < items_.size() ? items_[index] : nullptr;
}

Ref* Array::lastObject() const { return items_.empty() ? nullptr : items_.back(); }

Ref* Array::randomObject() const {
    // Must come first: the modulo below is undefined for a size of zero.
    if (items_.empty()) return nullptr;
    return items_[static_cast<std::size_t>(nextRandom()) % items_.size()];
}

bool Array::containsObject(const Ref* object) const { return indexOfObject(object) >= 0; }

long Array::indexOfObject(const Ref* object) const {
    auto it = std::find(items_.begin(), items_.end(), object);
    return it == items_.end() ? -1 : static_cast<long>(it - items_.begin());
}

void Array::addObject(Ref* object) {
    if (!object) return;
    object->retain();
    items_.push_back(object);
}

void Array::addObjectsFromArray(const Array* other) {
    if (!other) return;
    // Copy first: adding an array to itself must not walk a growing vector.
    std::vector<Ref*> copy = other->items_;
    for (Ref* r : copy) addObject(r);
}

void Array::insertObject(Ref* object, std::size_t index) {
    if (!object) return;
    object->retain();
    items_.insert(items_.begin() + static_cast<long>(std::min(index, items_.size())), object);
}

void Array::replaceObjectAtIndex(std::size_t index, Ref* object) {
    if (!object || index >= items_.size()) return;
    // Retaining first keeps the object alive when it replaces itself. After the swap, the
    // parameter holds the old element, which is the one released.
    object->retain();
    std::swap(items_[index], object);
    object->release();
}

void Array::removeObjectAtIndex(std::size_t index) {
    if (index >= items_.size()) return;
    Ref* r = items_[index];
    items_.erase(items_.begin() + static_cast<long>(index));
    r->release();
}

void Array::removeObject(const Ref* object) {
    // Walks from the back, so an erase shifts only elements that were already checked.
    for (std::size_t i = items_.size(); i-- > 0;)
        if (items_[i] == object) removeObjectAtIndex(i);
}

void Array::removeLastObject() {
    if (!items_.empty()) removeObjectAtIndex(items_.size() - 1);
}

void Array::removeAllObjects() {
    std::vector<Ref*> old;
    // The array is already empty when the first release runs, so a destructor that changes it
    // cannot disturb the loop below.
    old.swap(items_);
    for (Ref* r : old) r->release();
}

void Array::exchangeObjectsAtIndex(std::size_t a, std::size_t b) {
    if (a < items_.size() && b < items_.size()) std::swap(items_[a], items_[b]);
}

Array* Array::deepCopy() const {
    auto* out = createWithCapacity(items_.size());
    for (Ref* r : items_) out->addObject(engine::deepCopy(r));
    return out;
}

}  // namespace engine
