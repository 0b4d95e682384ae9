#pragma once
// Property-list files of the game's resources: a relative name is resolved through the
// engine's search paths and resource roots, an absolute path is read as it is.

#include <string>

#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"

// The root dictionary (autoreleased); null when the file is missing, unreadable or holds an
// array.
engine::Dictionary* loadDictionaryFromResource(const std::string& name);
// The root array (autoreleased); null when the file is missing, unreadable or holds a
// dictionary.
engine::Array* loadArrayFromResource(const std::string& name);
