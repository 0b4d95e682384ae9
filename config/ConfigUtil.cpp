/*
 * Reads and writes values in nested configuration dictionaries by path, whatever scalar kind holds
 * them. The typed readers look the value up with objectAtPath() and a null default, then cast it
 * or hand it to a configvalue converter, which falls back when the value is null or not a scalar.
 * setObjectAtPath() splits paths the same way but creates the dictionaries that are absent, and
 * setKeyValues() calls it for each pair. The array shuffle stands apart and draws from
 * CCRandomUtil.
 */
#include "config/ConfigUtil.h"

#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <limits>
#include <string>

#include "config/CCRandomUtil.h"
#include "config/StringUtil.h"
#include "kit/VnNumber.h"

using engine::Array;
using engine::Dictionary;
using engine::Ref;

namespace {

// Without a separator both "." and "/" divide the path, so "a.b/c" gives a, b, c. A given
// separator is the only one that divides, which lets keys contain dots or slashes. A null path
// counts as empty.
std::vector<std::string> pathSegments(const char* path, const char* separator) {
    std::string p = path ? path : "";
    if (!separator) {
        replace_all(p, ".", "/");
        return split(p, "/", "");
    }
    return split(p, separator, "");
}

// Float-to-int truncation toward zero that stays defined for any input: out-of-range values
// saturate and NaN gives 0.
int truncateToInt(double v) {
    // NaN fails both comparisons below and would reach the cast, which is undefined for it, so it
    // is caught first.
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return std::numeric_limits<int>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

// The leading decimal integer of a text ("12abc" gives 12, "abc" gives 0), clamped to int.
int leadingInt(const std::string& text) {
    // Parsing in 64 bits keeps "3000000000" exact until the clamp turns it into 2147483647;
    // strtoll itself saturates beyond 64 bits.
    long long v = std::strtoll(text.c_str(), nullptr, 10);
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

// The leading decimal number of a text: sign, digits, fraction, exponent. Unlike strtod it
// does not read "inf", "nan" or hexadecimal forms, which no configuration means.
double leadingNumber(const std::string& text) {
    const char* s = text.c_str();
    std::size_t i = 0;
    while (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r' || s[i] == '\v' || s[i] == '\f') ++i;
    std::size_t start = i;
    if (s[i] == '+' || s[i] == '-') ++i;
    // Counts digits on both sides of the point, so "5." and ".5" are numbers while "." and "-"
    // give 0.
    std::size_t digits = 0;
    while (s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    if (s[i] == '.') {
        ++i;
        while (s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return 0.0;
    if (s[i] == 'e' || s[i] == 'E') {
        // The exponent counts only when a digit follows it. For "2em" the index goes back to the
        // "e" and the result is 2.
        std::size_t save = i++;
        if (s[i] == '+' || s[i] == '-') ++i;
        if (s[i] >= '0' && s[i] <= '9') {
            while (s[i] >= '0' && s[i] <= '9') ++i;
        } else {
            i = save;
        }
    }
    // strtod sees only the accepted slice. "0x10" is cut to "0", so the hexadecimal form is never
    // read.
    return std::strtod(std::string(s + start, i - start).c_str(), nullptr);
}

// "%f" writes six decimals, so 2.5 becomes "2.500000".
std::string formatF(double v) {
    char buf[512];  // "%f" of 1e308 needs 316 characters
    std::snprintf(buf, sizeof buf, "%f", v);
    return buf;
}

// Trees decoded from archives hold the kit's numbers; each reads as the kind it was made as
// (its integer forms already saturate like truncateToInt).
const vantorel::VnNumber* kitNumber(const Ref* value) { return dynamic_cast<const vantorel::VnNumber*>(value); }

}  // namespace

namespace configvalue {

bool isScalar(const Ref* value) {
    return kitNumber(value) || dynamic_cast<const engine::String*>(value) || dynamic_cast<const engine::Integer*>(value) ||
           dynamic_cast<const engine::Float*>(value) || dynamic_cast<const engine::Double*>(value) ||
           dynamic_cast<const engine::Bool*>(value);
}

int toInt(const Ref* value, int fallback) {
    if (auto* n = kitNumber(value)) return n->intValue();
    if (auto* b = dynamic_cast<const engine::Bool*>(value)) return b->getValue() ? 1 : 0;
    if (auto* i = dynamic_cast<const engine::Integer*>(value)) return i->getValue();
    if (auto* d = dynamic_cast<const engine::Double*>(value)) return truncateToInt(d->getValue());
    if (auto* f = dynamic_cast<const engine::Float*>(value)) return truncateToInt(f->getValue());
    if (auto* s = dynamic_cast<const engine::String*>(value)) return leadingInt(s->getString());
    return fallback;
}

// Each kit number is read through the accessor of its own kind. A 64-bit integer beyond 2^53 may
// be rounded, as a double cannot hold them all.
double toDouble(const Ref* value, double fallback) {
    if (auto* n = kitNumber(value)) {
        switch (n->valueType()) {
            case vantorel::VnNumber::kTypeBool: return n->boolValue() ? 1.0 : 0.0;
            case vantorel::VnNumber::kTypeInt: return n->intValue();
            case vantorel::VnNumber::kTypeInt64: return static_cast<double>(n->int64Value());
            case vantorel::VnNumber::kTypeFloat: return n->floatValue();
            default: return n->doubleValue();
        }
    }
    if (auto* b = dynamic_cast<const engine::Bool*>(value)) return b->getValue() ? 1.0 : 0.0;
    if (auto* i = dynamic_cast<const engine::Integer*>(value)) return i->getValue();
    if (auto* d = dynamic_cast<const engine::Double*>(value)) return d->getValue();
    if (auto* f = dynamic_cast<const engine::Float*>(value)) return f->getValue();
    if (auto* s = dynamic_cast<const engine::String*>(value)) return leadingNumber(s->getString());
    return fallback;
}

// The fallback is for null and non-scalar values. Any text other than "1", such as "2" or an empty
// one, is plain false even when the fallback is true.
bool toBool(const Ref* value, bool fallback) {
    if (auto* n = kitNumber(value)) return n->boolValue();
    if (auto* b = dynamic_cast<const engine::Bool*>(value)) return b->getValue();
    if (auto* i = dynamic_cast<const engine::Integer*>(value)) return i->getValue() != 0;
    if (auto* d = dynamic_cast<const engine::Double*>(value)) return d->getValue() != 0;
    if (auto* f = dynamic_cast<const engine::Float*>(value)) return f->getValue() != 0;
    // Property lists write true as "1"; the words "true" and "yes" are not true here.
    if (auto* s = dynamic_cast<const engine::String*>(value)) return s->getString() == "1";
    return fallback;
}

// A string is returned as the same object, not a copy, so changing the result changes the tree;
// other scalars give a new string. Integer 5 becomes "5" but Double 5 becomes "5.000000". Null and
// containers give null.
engine::String* toString(Ref* value) {
    if (auto* s = dynamic_cast<engine::String*>(value)) return s;
    if (auto* n = kitNumber(value)) {
        switch (n->valueType()) {
            case vantorel::VnNumber::kTypeBool: return engine::String::create(n->boolValue() ? "1" : "0");
            case vantorel::VnNumber::kTypeInt: return engine::String::createWithFormat("%d", n->intValue());
            case vantorel::VnNumber::kTypeInt64: return engine::String::createWithFormat("%lld", n->int64Value());
            case vantorel::VnNumber::kTypeFloat: return engine::String::create(formatF(n->floatValue()));
            default: return engine::String::create(formatF(n->doubleValue()));
        }
    }
    if (auto* b = dynamic_cast<const engine::Bool*>(value)) return engine::String::create(b->getValue() ? "1" : "0");
    if (auto* i = dynamic_cast<const engine::Integer*>(value)) return engine::String::create(std::to_string(i->getValue()));
    if (auto* d = dynamic_cast<const engine::Double*>(value)) return engine::String::create(formatF(d->getValue()));
    if (auto* f = dynamic_cast<const engine::Float*>(value)) return engine::String::create(formatF(f->getValue()));
    return nullptr;
}

}  // namespace configvalue

// Walks down one dictionary per segment. An absent key, or a value before the last segment that is
// not a dictionary, gives the default. A path with no key in it also gives the default, not the
// root.
Ref* objectAtPath(const Dictionary* root, const char* path, const char* separator, Ref* defaultValue) {
    if (!root) return defaultValue;
    std::vector<std::string> segments = pathSegments(path, separator);
    const Dictionary* current = root;
    Ref* lastFound = nullptr;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        // Skipping empty segments makes "A//b" the same as "A/b".
        if (segments[i].empty()) continue;
        Ref* found = current->objectForKey(segments[i]);
        if (!found) return defaultValue;
        // Only the last segment may hold any kind of value, which is why this return comes before
        // the dictionary cast.
        if (i + 1 == segments.size()) return found;
        auto* dict = dynamic_cast<const Dictionary*>(found);
        if (!dict) return defaultValue;
        current = dict;
        lastFound = found;
    }
    // Trailing empty segments: the last dictionary walked into is the answer ("A/" gives A).
    return lastFound ? lastFound : defaultValue;
}

Ref* objectAtPath(const Dictionary* root, const char* path, Ref* defaultValue) {
    return objectAtPath(root, path, nullptr, defaultValue);
}

// A value of another kind counts as absent and gives the default.
Dictionary* dictionaryAtPath(const Dictionary* root, const char* path, Dictionary* defaultValue) {
    auto* d = dynamic_cast<Dictionary*>(objectAtPath(root, path, nullptr));
    return d ? d : defaultValue;
}

Array* arrayAtPath(const Dictionary* root, const char* path, Array* defaultValue) {
    auto* a = dynamic_cast<Array*>(objectAtPath(root, path, nullptr));
    return a ? a : defaultValue;
}

// A scalar of any kind comes back as text. Otherwise a new string is made from the default, with a
// null default read as empty, since a string should not be built from a null pointer.
engine::String* stringAtPath(const Dictionary* root, const char* path, const char* defaultValue) {
    if (engine::String* s = configvalue::toString(objectAtPath(root, path, nullptr))) return s;
    return engine::String::create(defaultValue ? defaultValue : "");
}

int intAtPath(const Dictionary* root, const char* path, int defaultValue) {
    return configvalue::toInt(objectAtPath(root, path, nullptr), defaultValue);
}

float floatAtPath(const Dictionary* root, const char* path, float defaultValue) {
    Ref* found = objectAtPath(root, path, nullptr);
    if (!configvalue::isScalar(found)) return defaultValue;
    return static_cast<float>(configvalue::toDouble(found, defaultValue));
}

double doubleAtPath(const Dictionary* root, const char* path, double defaultValue) {
    return configvalue::toDouble(objectAtPath(root, path, nullptr), defaultValue);
}

bool boolAtPath(const Dictionary* root, const char* path, bool defaultValue) {
    return configvalue::toBool(objectAtPath(root, path, nullptr), defaultValue);
}

// The default applies only when nothing at the path can be turned into text.
engine::Point pointAtPath(const Dictionary* root, const char* path, engine::Point defaultValue) {
    engine::String* text = configvalue::toString(objectAtPath(root, path, nullptr));
    if (!text) return defaultValue;
    // Text that is not in point notation reads as the origin, as the engine's parser gives.
    return engine::pointFromString(text->getString()).value_or(engine::Point());
}

// A false result leaves the tree unchanged. A value that blocks the path can only be met while
// walking existing dictionaries; once one has been created, everything below it is new and empty.
bool setObjectAtPath(Dictionary* root, Ref* value, const char* path, const char* separator) {
    if (!root || !value || !path || !*path) return false;
    std::vector<std::string> segments = pathSegments(path, separator);
    if (segments.empty()) {
        // Only an empty separator splits into nothing: the whole path is one key.
        root->setObject(value, std::string(path));
        return true;
    }
    std::vector<std::string> keys;
    // Empty segments are dropped before the walk, so "A//b/" stores under A, b. Kept, the trailing
    // one would make the last key an empty string.
    for (auto& s : segments)
        if (!s.empty()) keys.push_back(s);
    if (keys.empty()) return false;
    Dictionary* current = root;
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        Ref* existing = current->objectForKey(keys[i]);
        if (!existing) {
            auto* created = Dictionary::create();
            current->setObject(created, keys[i]);
            current = created;
            continue;
        }
        auto* dict = dynamic_cast<Dictionary*>(existing);
        // A scalar or array in the middle of the path is not replaced by a dictionary; the call
        // fails instead.
        if (!dict) return false;
        current = dict;
    }
    current->setObject(value, keys.back());
    return true;
}

// Takes key, value, key, value and so on, and the list must end with a null pointer: the function
// has no count and would otherwise read past the arguments.
bool setKeyValues(Dictionary* root, Ref* firstKey, ...) {
    va_list args;
    va_start(args, firstKey);
    Ref* key = firstKey;
    bool ok = true;
    while (key) {
        auto* keyText = dynamic_cast<engine::String*>(key);
        // A key that is not a string, or a null value, ends the list like the closing null does,
        // and the result stays true.
        if (!keyText) break;
        Ref* value = va_arg(args, Ref*);
        if (!value) break;
        if (!setObjectAtPath(root, value, keyText->getCString(), nullptr)) {
            // Pairs stored before the failing one stay in the dictionary, and later ones are not
            // tried. The break, unlike a return, still reaches va_end.
            ok = false;
            break;
        }
        key = va_arg(args, Ref*);
    }
    va_end(args);
    return ok;
}

// Works on a new array made from the source; null gives null, and an empty array skips the loop.
Array* shuffleArray_Fisher_Yates(const Array* source) {
    if (!source) return nullptr;
    Array* out = Array::createWithArray(source);
    const int count = static_cast<int>(out->count());
    // Position i swaps with a partner drawn from i to the end, itself included, so places already
    // filled are left alone. Three items have 3, 2 and 1 choices, 6 paths for 6 orderings; drawing
    // from the whole array each time would give 27 paths, which cannot be shared evenly among 6.
    for (int i = 0; i < count; ++i)
        out->exchangeObjectsAtIndex(static_cast<std::size_t>(i),
                                    static_cast<std::size_t>(CCRandomUtil::randomRangeInt(i, count - 1)));
    return out;
}
