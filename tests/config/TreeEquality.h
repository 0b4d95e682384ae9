#pragma once
// Deep comparison of property trees (dictionaries, arrays and strings), saying where two trees
// first differ. Dictionaries compare by key, whatever their order.

#include <string>

#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Value.h"

namespace slots::test {

// Empty when equal, else the path of the first difference and what differs there.
inline std::string treeDifference(const engine::Ref* a, const engine::Ref* b, const std::string& path = "") {
    if (a == b) return {};
    if (!a || !b) return path + ": one side is missing";
    if (auto* sa = dynamic_cast<const engine::String*>(a)) {
        auto* sb = dynamic_cast<const engine::String*>(b);
        if (!sb) return path + ": a string against another kind";
        return sa->getString() == sb->getString() ? std::string()
                                                  : path + ": \"" + sa->getString() + "\" != \"" + sb->getString() + "\"";
    }
    if (auto* da = dynamic_cast<const engine::Dictionary*>(a)) {
        auto* db = dynamic_cast<const engine::Dictionary*>(b);
        if (!db) return path + ": a dictionary against another kind";
        if (da->count() != db->count()) return path + ": dictionaries of different sizes";
        for (const auto& [key, value] : *da) {
            std::string d = treeDifference(value, db->objectForKey(key), path + "/" + key.text());
            if (!d.empty()) return d;
        }
        return {};
    }
    if (auto* aa = dynamic_cast<const engine::Array*>(a)) {
        auto* ab = dynamic_cast<const engine::Array*>(b);
        if (!ab) return path + ": an array against another kind";
        if (aa->count() != ab->count()) return path + ": arrays of different lengths";
        for (std::size_t i = 0; i < aa->count(); ++i) {
            std::string d = treeDifference(aa->objectAtIndex(i), ab->objectAtIndex(i), path + "[" + std::to_string(i) + "]");
            if (!d.empty()) return d;
        }
        return {};
    }
    return path + ": a value that is not a tree";
}

}  // namespace slots::test
