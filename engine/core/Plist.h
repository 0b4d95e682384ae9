#pragma once
// Apple XML property lists. Reading gives dictionaries, arrays and String objects only: every
// scalar arrives as its text, <true/> as "1" and <false/> as "0". Writing writes what the tree
// holds (String, Integer, Float, Double, Bool, Array, Dictionary); the output loads in Python's
// plistlib. Malformed, truncated, empty or too deeply nested input gives null and a log line.

#include <string>
#include <string_view>

namespace engine {

class Ref;
class Dictionary;
class Array;

namespace plist {

// Containers deeper than this are refused, so hostile files cannot exhaust the stack.
inline constexpr int kMaxDepth = 256;

// The root value (a Dictionary or an Array), autoreleased; null on any error.
Ref* readFromString(std::string_view xml);
Ref* readFromFile(const std::string& path);
// Conveniences that also give null when the root is of the other kind.
Dictionary* readDictionaryFromFile(const std::string& path);
Array* readArrayFromFile(const std::string& path);

// The XML text; empty when the tree holds a value that has no property-list form.
std::string writeToString(const Ref* root);
// Writes the whole file; false when the tree cannot be written or the file cannot be.
bool writeToFile(const Ref* root, const std::string& path);

}  // namespace plist
}  // namespace engine
