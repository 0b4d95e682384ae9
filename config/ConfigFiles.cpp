/*
 * Loads property lists in two steps: the name is resolved to a full path, and an empty path gives
 * null without trying to read a file.
 */
#include "config/ConfigFiles.h"

#include "engine/core/FileUtils.h"
#include "engine/core/Plist.h"

namespace {
std::string resolve(const std::string& name) { return engine::FileUtils::getInstance()->fullPathForFilename(name); }
}  // namespace

engine::Dictionary* loadDictionaryFromResource(const std::string& name) {
    std::string path = resolve(name);
    return path.empty() ? nullptr : engine::plist::readDictionaryFromFile(path);
}

engine::Array* loadArrayFromResource(const std::string& name) {
    std::string path = resolve(name);
    return path.empty() ? nullptr : engine::plist::readArrayFromFile(path);
}
