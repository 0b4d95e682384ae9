#pragma once
// Path access into property trees (dictionaries of dictionaries with scalar leaves). Paths are
// chains of dictionary keys, "A/B" or "A.B"; arrays are never entered. Readers never fail: they
// give the caller's default for a null root, a missing key or a value of the wrong kind.

#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Geometry.h"
#include "engine/core/Value.h"

// The value at the path, or defaultValue. A null separator means the default form, in which
// "." is a synonym of "/"; an explicit separator is used exactly as given.
engine::Ref* objectAtPath(const engine::Dictionary* root, const char* path, const char* separator,
                          engine::Ref* defaultValue);
engine::Ref* objectAtPath(const engine::Dictionary* root, const char* path, engine::Ref* defaultValue);

engine::Dictionary* dictionaryAtPath(const engine::Dictionary* root, const char* path,
                                     engine::Dictionary* defaultValue);
engine::Array* arrayAtPath(const engine::Dictionary* root, const char* path, engine::Array* defaultValue);
// Never null: the string found, its scalar's text, or a new string of the default.
engine::String* stringAtPath(const engine::Dictionary* root, const char* path, const char* defaultValue);
int intAtPath(const engine::Dictionary* root, const char* path, int defaultValue);
float floatAtPath(const engine::Dictionary* root, const char* path, float defaultValue);
double doubleAtPath(const engine::Dictionary* root, const char* path, double defaultValue);
bool boolAtPath(const engine::Dictionary* root, const char* path, bool defaultValue);
engine::Point pointAtPath(const engine::Dictionary* root, const char* path, engine::Point defaultValue);

// Stores the value at the path, creating missing dictionaries on the way. False when nothing
// was stored (empty path, null arguments, or a value on the way that is not a dictionary).
bool setObjectAtPath(engine::Dictionary* root, engine::Ref* value, const char* path, const char* separator = nullptr);
// Pairs of key path (a String) and value, ended by a null. False when a pair cannot be stored.
bool setKeyValues(engine::Dictionary* root, engine::Ref* firstKey, ...);

// A new array with the source's elements in random order (CCRandomUtil draws); null for null.
engine::Array* shuffleArray_Fisher_Yates(const engine::Array* source);

// Conversions the typed readers apply to one found value, exposed for code that already holds
// the value (the table editors). Each gives the fallback when the value is not a scalar.
namespace configvalue {
bool isScalar(const engine::Ref* value);
int toInt(const engine::Ref* value, int fallback);
double toDouble(const engine::Ref* value, double fallback);
bool toBool(const engine::Ref* value, bool fallback);
// Null when the value is not a scalar.
engine::String* toString(engine::Ref* value);
}  // namespace configvalue
