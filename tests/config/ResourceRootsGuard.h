#pragma once
// Points the engine's file lookup at test folders for one test and puts back what was there.

#include <string>
#include <vector>

#include "engine/core/FileUtils.h"

namespace slots::test {

class ResourceRootsGuard {
public:
    ResourceRootsGuard(std::vector<std::string> roots, std::vector<std::string> searchPaths = {})
        : roots_(files()->getResourceRoots()), searchPaths_(files()->getSearchPaths()) {
        files()->setResourceRoots(roots);
        files()->setSearchPaths(searchPaths);
    }
    ~ResourceRootsGuard() {
        files()->setResourceRoots(roots_);
        files()->setSearchPaths(searchPaths_);
    }
    ResourceRootsGuard(const ResourceRootsGuard&) = delete;
    ResourceRootsGuard& operator=(const ResourceRootsGuard&) = delete;

private:
    static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }
    std::vector<std::string> roots_;
    std::vector<std::string> searchPaths_;
};

}  // namespace slots::test

namespace slots::test {

// Points the writable folder at a test folder and back to the environment's default after.
class WritableFolderGuard {
public:
    explicit WritableFolderGuard(const std::string& path) { engine::FileUtils::getInstance()->setWritablePath(path); }
    ~WritableFolderGuard() { engine::FileUtils::getInstance()->setWritablePath(""); }
    WritableFolderGuard(const WritableFolderGuard&) = delete;
    WritableFolderGuard& operator=(const WritableFolderGuard&) = delete;
};

}  // namespace slots::test
