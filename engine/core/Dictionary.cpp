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

Ref* Dictionary::objectForKey(const DictKey& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : entries_[it->second].value;
}

Ref* Dictionary::objectForKey(std::string_view key) const { return objectForKey(DictKey::of(key)); }
Ref* Dictionary::objectForKey(int key) const { return objectForKey(DictKey::of(key)); }

const String* Dictionary::stringForKey(std::string_view key) const {
    return dynamic_cast<const String*>(objectForKey(key));
}

void Dictionary::setObject(Ref* value, const DictKey& key) {
    if (!value) {
        removeObjectForKey(key);
        return;
    }
    value->retain();
    auto it = index_.find(key);
    if (it != index_.end()) {
        Ref* old = entries_[it->second].value;
        entries_[it->second].value = value;
        old->release();
        return;
    }
    index_.emplace(key, entries_.size());
    entries_.push_back(Entry{key, value});
}

void Dictionary::setObject(Ref* value, std::string_view key) { setObject(value, DictKey::of(key)); }
void Dictionary::setObject(Ref* value, int key) { setObject(value, DictKey::of(key)); }

void Dictionary::removeObjectForKey(const DictKey& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return;
    std::size_t pos = it->second;
    Ref* old = entries_[pos].value;
    index_.erase(it);
    entries_.erase(entries_.begin() + static_cast<long>(pos));
    reindexFrom(pos);
    old->release();
}

void Dictionary::removeObjectForKey(std::string_view key) { removeObjectForKey(DictKey::of(key)); }
void Dictionary::removeObjectForKey(int key) { removeObjectForKey(DictKey::of(key)); }

void Dictionary::removeAllObjects() {
    std::vector<Entry> old;
    old.swap(entries_);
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
