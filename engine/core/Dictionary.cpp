/*
 * Stores entries in a vector that sets their order, with a hash index from key to position that
 * exists only for larger dictionaries. Lookups scan the vector while the index is empty and use
 * the index otherwise, so each change to the entries must leave the index either empty or exact.
 * Every entry holds one retain on a non-null value; setting null removes the key instead.
 */
#include "engine/core/Dictionary.h"

#include "engine/core/Array.h"
#include "engine/core/Random.h"
#include "engine/core/Value.h"

namespace engine {

Dictionary* Dictionary::create() { return autoreleased(new Dictionary()); }

Dictionary* Dictionary::createWithDictionary(const Dictionary* other) {
    auto* d = create();
    if (other)
        for (const Entry& e : other->entries_) d->setObject(e.value, e.key);
    return d;
}

Dictionary::~Dictionary() { removeAllObjects(); }

long Dictionary::find(const DictKey& key) const {
    // An empty index means the vector has to be scanned, not that the key is absent.
    if (index_.empty()) {
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].key == key) return static_cast<long>(i);
        return -1;
    }
    auto it = index_.find(key);
    return it == index_.end() ? -1 : static_cast<long>(it->second);
}

Ref* Dictionary::objectForKey(const DictKey& key) const {
    long pos = find(key);
    return pos < 0 ? nullptr : entries_[static_cast<std::size_t>(pos)].value;
}

Ref* Dictionary::objectForKey(std::string_view key) const {
    if (index_.empty()) {
        // The common case: a small dictionary and a string key, compared without a DictKey.
        for (const Entry& e : entries_)
            if (!e.key.isInt && e.key.strKey == key) return e.value;
        return nullptr;
    }
    // Hashing needs a full DictKey, so the string is copied only on this path.
    return objectForKey(DictKey::of(key));
}

Ref* Dictionary::objectForKey(int key) const { return objectForKey(DictKey::of(key)); }

const String* Dictionary::stringForKey(std::string_view key) const {
    return dynamic_cast<const String*>(objectForKey(key));
}

void Dictionary::setObject(Ref* value, DictKey&& key) {
    if (!value) {
        removeObjectForKey(key);
        return;
    }
    // Retained before the old value is released, so storing the same object under its key again
    // cannot destroy it.
    value->retain();
    long pos = find(key);
    if (pos >= 0) {
        Ref* old = entries_[static_cast<std::size_t>(pos)].value;
        entries_[static_cast<std::size_t>(pos)].value = value;
        old->release();
        return;
    }
    if (entries_.capacity() == 0) entries_.reserve(4);  // most dictionaries are small records
    entries_.push_back(Entry{std::move(key), value});
    if (!index_.empty()) {
        // The key parameter was moved from above, so the index copies its key from the stored
        // entry.
        index_.emplace(entries_.back().key, entries_.size() - 1);
    } else if (entries_.size() > kLinearLimit) {
        index_.reserve(entries_.size() * 2);
        reindexFrom(0);
    }
}

void Dictionary::setObject(Ref* value, const DictKey& key) { setObject(value, DictKey(key)); }
void Dictionary::setObject(Ref* value, std::string_view key) { setObject(value, DictKey::of(key)); }
void Dictionary::setObject(Ref* value, int key) { setObject(value, DictKey::of(key)); }

void Dictionary::removeObjectForKey(const DictKey& key) {
    long found = find(key);
    if (found < 0) return;
    auto pos = static_cast<std::size_t>(found);
    Ref* old = entries_[pos].value;
    // Erased from the index before the vector changes, because the key may be a reference to the
    // entry's own key.
    if (!index_.empty()) index_.erase(key);
    entries_.erase(entries_.begin() + found);
    // Later entries moved down by one: removing position 3 of 14 leaves positions 3 to 12 to be
    // rewritten, while 0 to 2 stay valid.
    if (!index_.empty()) reindexFrom(pos);
    old->release();
}

void Dictionary::removeObjectForKey(std::string_view key) { removeObjectForKey(DictKey::of(key)); }
void Dictionary::removeObjectForKey(int key) { removeObjectForKey(DictKey::of(key)); }

void Dictionary::removeAllObjects() {
    std::vector<Entry> old;
    old.swap(entries_);
    // Entries and index are both empty before the first release, so a destructor that looks in
    // here finds a consistent, empty dictionary.
    index_.clear();
    for (Entry& e : old) e.value->release();
}

void Dictionary::reindexFrom(std::size_t position) {
    for (std::size_t i = position; i < entries_.size(); ++i) index_[entries_[i].key] = i;
}

Array* Dictionary::allKeys() const {
    auto* keys = Array::createWithCapacity(entries_.size());
    for (const Entry& e : entries_) {
        if (e.key.isInt)
            keys->addObject(Integer::create(e.key.intKey));
        else
            keys->addObject(String::create(e.key.strKey));
    }
    return keys;
}

std::vector<std::string> Dictionary::keyStrings() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const Entry& e : entries_) out.push_back(e.key.text());
    return out;
}

Ref* Dictionary::randomObject() const {
    if (entries_.empty()) return nullptr;
    return entries_[static_cast<std::size_t>(nextRandom()) % entries_.size()].value;
}

Dictionary* Dictionary::deepCopy() const {
    auto* out = create();
    for (const Entry& e : entries_) out->setObject(engine::deepCopy(e.value), e.key);
    return out;
}

}  // namespace engine
