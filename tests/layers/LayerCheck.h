#pragma once
// Checks every #include of a source tree against the layer table (LayerTable.md): which folder
// may include which, and where the display, sound, JNI and browser headers may appear.

#include <map>
#include <set>
#include <string>
#include <vector>

namespace slots::test {

struct LayerTable {
    struct Layer {
        std::string name;
        std::vector<std::string> folders;  // source folders of the layer
        std::vector<std::string> targets;  // its CMake targets
        std::set<std::string> mayInclude;  // other layers
    };
    // A folder of tests, benchmarks or fuzz targets that does not simply mirror a source folder.
    struct TestFolder {
        std::string folder;
        std::string countsAs;
        std::set<std::string> alsoInclude;
    };
    std::vector<Layer> layers;
    std::vector<TestFolder> testFolders;

    // The two tables of the file; empty with a message on a malformed row or an unknown layer.
    static LayerTable parse(const std::string& markdown, std::string* error);
    [[nodiscard]] const Layer* layer(const std::string& name) const;
    // The layer a path of the source tree belongs to ("model/data/GameUser.h" -> "model"), or
    // empty. Test, benchmark and fuzz paths count as the folder they test.
    [[nodiscard]] std::string layerOf(const std::string& path, std::set<std::string>* alsoInclude = nullptr) const;
    // Names of the layers of ui and above, whose libraries draw (the platforms, which also hold
    // the headless hosts, left out).
    [[nodiscard]] std::set<std::string> screenLayers() const;
};

// The source roots the check reads (relative to the tree), tests' fixture trees left out.
const std::vector<std::string>& checkedRoots();

// Every violation under `root`, as "file:line: folder may not include folder" (or a header in
// angle brackets). `backendSources` are the files of the GL and SDL backends (relative to root),
// which with platform/ and their tests and benchmarks may include system display headers.
std::vector<std::string> checkIncludes(const std::string& root, const LayerTable& table,
                                       const std::set<std::string>& backendSources);

}  // namespace slots::test
