#pragma once
// The generator run: reads the manifest and the shipped content, expands the outputs, and draws
// what is out of date on worker threads.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "artgen/Manifest.h"
#include "artgen/TextureFile.h"

namespace artgen {

struct Options {
    std::string manifestPath;
    std::string contentDir;  // may not exist: defaults are used then
    std::string outDir;
    std::string sheetsDir;   // empty: no contact sheets
    int threads = 0;         // 0: one per core
    bool force = false;      // ignore stamps
    bool encipher = true;    // write "CCZp" atlases with the key
    TextureKey key;
    std::string only;        // draw only outputs whose path contains this
    bool quiet = false;
    // Called as outputs finish (drawn or up to date), from the worker threads one at a time.
    std::function<void(int done, int total)> progress;
};

struct RunReport {
    int outputs = 0, made = 0, skipped = 0;
    std::vector<std::string> errors;
    std::map<std::string, int> byKind;  // outputs per kind
    std::map<std::string, int> pictures;  // frames per kind of output
    double seconds = 0;
};

// Reads the layouts, machine list and text tables of the content folder (main thread only).
ContentInfo loadContent(const std::string& contentDir);
// Draws one output; false with a reason.
bool produce(const Job& job, const ContentInfo& content, const Options& options, std::string& error);
RunReport run(const Options& options);

}  // namespace artgen
