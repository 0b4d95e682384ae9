#pragma once
// Dictionary of Ref objects that keeps insertion order (file formats depend on key order).
// Keys are strings or integers; a string key "1" and an integer key 1 are different keys.
// Replacing a value keeps the key's original position.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Array;

struct DictKey {
    bool isInt = false;
    int intKey = 0;
    std::string strKey;

    static DictKey of(std::string_view s) { return DictKey{false, 0, std::string(s)}; }
    static DictKey of(int i) { return DictKey{true, i, {}}; }
    bool operator==(const DictKey& o) const {
        return isInt == o.isInt && (isInt ? intKey == o.intKey : strKey == o.strKey);
    }
    // The key as text ("%d" for integer keys).
    [[nodiscard]] std::string text() const { return isInt ? std::to_string(intKey) : strKey; }
};

struct DictKeyHash {
    std::size_t operator()(const DictKey& k) const {
        return k.isInt ? std::hash<int>()(k.intKey) * 31u + 1u : std::hash<std::string>()(k.strKey);
    }
};

class Dictionary : public Ref {
public:
    struct Entry {
        DictKey key;
        Ref* value;
    };

    static Dictionary* create();
    static Dictionary* createWithDictionary(const Dictionary* other);  // shallow copy
    ~Dictionary() override;

    [[nodiscard]] std::size_t count() const { return entries_.size(); }
    [[nodiscard]] bool empty() const { return entries_.empty(); }

    [[nodiscard]] Ref* objectForKey(std::string_view key) const;
    [[nodiscard]] Ref* objectForKey(int key) const;
    [[nodiscard]] Ref* objectForKey(const DictKey& key) const;
    // A string value under the key, or null when missing or of another kind.
    [[nodiscard]] const class String* stringForKey(std::string_view key) const;

    void setObject(Ref* value, std::string_view key);
    void setObject(Ref* value, int key);
    void setObject(Ref* value, const DictKey& key);
    void setObject(Ref* value, DictKey&& key);
    // Room for this many entries without reallocating (readers that know the size ahead).
    void reserve(std::size_t entries) { entries_.reserve(entries); }
    void removeObjectForKey(std::string_view key);
    void removeObjectForKey(int key);
    void removeObjectForKey(const DictKey& key);
    void removeAllObjects();

    // Keys in order, as String objects (integer keys as Integer objects).
    [[nodiscard]] Array* allKeys() const;
    [[nodiscard]] std::vector<std::string> keyStrings() const;
    [[nodiscard]] Ref* randomObject() const;
    [[nodiscard]] Dictionary* deepCopy() const;

    [[nodiscard]] const std::vector<Entry>& entries() const { return entries_; }
    [[nodiscard]] auto begin() const { return entries_.begin(); }
    [[nodiscard]] auto end() const { return entries_.end(); }

private:
    // Small dictionaries (most of a save or a configuration) are searched linearly; the hash
    // index is built only once a dictionary grows past this many entries.
    static constexpr std::size_t kLinearLimit = 12;

    Dictionary() = default;
    [[nodiscard]] long find(const DictKey& key) const;  // position in entries_, or -1
    void reindexFrom(std::size_t position);

    std::vector<Entry> entries_;
    std::unordered_map<DictKey, std::size_t, DictKeyHash> index_;  // key -> position; empty while small
};

}  // namespace engine
