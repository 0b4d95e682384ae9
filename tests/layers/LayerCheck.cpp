/*
 * Reads the layer table from markdown, gives source paths a layer and reports includes that the
 * table does not allow. LayerTable::parse collects the rows first and then checks and expands the
 * layer names, so the later steps can rely on names that exist. layerOf picks the layer by the
 * longest matching folder, with extra rules for test paths. checkIncludes walks the tree, asks
 * layerOf about both the including file and the included path, and compares the two through
 * mayInclude and the extras of a test-folder row.
 */
#include "tests/layers/LayerCheck.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace slots::test {

namespace {

std::string trim(const std::string& s) {
    // A blank string must leave early: substr() throws when its start is npos.
    const auto begin = s.find_first_not_of(" \t");
    if (begin == std::string::npos) return {};
    return s.substr(begin, s.find_last_not_of(" \t") - begin + 1);
}

// The cells of a markdown table row, backticks removed.
std::vector<std::string> cells(const std::string& line) {
    // Expects a line that begins with '|', hence the start at index 1. A cell is stored only at
    // its closing '|', so text after the last one, such as a carriage return, is dropped: "| `a` |
    // b |" gives {"a", "b"}.
    std::vector<std::string> out;
    std::string cell;
    for (std::size_t i = 1; i < line.size(); ++i) {
        if (line[i] == '|') {
            out.push_back(trim(cell));
            cell.clear();
        } else if (line[i] != '`') {
            cell += line[i];
        }
    }
    return out;
}

// "a, b c" -> {a, b, c}; "-" or an empty cell is none.
std::vector<std::string> names(const std::string& cell) {
    // Words are split at white space and only trailing commas are cut, so "a, b" gives two names
    // but "a,b" stays one.
    std::vector<std::string> out;
    std::string word;
    std::istringstream in(cell);
    while (in >> word) {
        while (!word.empty() && word.back() == ',') word.pop_back();
        if (!word.empty() && word != "-" && word != "—") out.push_back(word);
    }
    return out;
}

// With position 0, rfind tries the start of the string only and does not search the rest.
bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

bool under(const std::string& path, const std::string& folder) {
    // The added slash keeps "engine/renderer" from counting as under "engine/render".
    return path == folder || startsWith(path, folder + "/");
}

// Display, sound, JNI and browser headers.
bool restrictedSystemHeader(const std::string& header) {
    // These are prefixes, so "SDL" covers <SDL.h> as well as <SDL2/SDL.h>.
    for (const char* prefix : {"SDL", "GLES", "EGL/", "KHR/", "GL/", "jni.h", "emscripten"})
        if (startsWith(header, prefix)) return true;
    return false;
}

bool isTestPath(const std::string& path) {
    return startsWith(path, "tests/") || startsWith(path, "bench/") || startsWith(path, "fuzz/");
}

bool sourceFile(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc" || ext == ".c";
}

}  // namespace

const std::vector<std::string>& checkedRoots() {
    // Used twice by checkIncludes: as the folders to walk and to tell the tree's own includes from
    // library headers. A root left out here is neither scanned nor checked as a target.
    static const std::vector<std::string> roots = {"engine", "kit",     "config", "model", "ui",    "store",
                                                   "tools",  "scenes",  "app",    "platform", "artgen", "content",
                                                   "cli",    "tests",   "bench",  "fuzz"};
    return roots;
}

LayerTable LayerTable::parse(const std::string& markdown, std::string* error) {
    LayerTable table;
    std::vector<std::vector<std::string>> layerRows, testRows;
    // Points at the list that the current table fills. It is null outside the two known tables, so
    // rows of other tables in the same markdown are passed over.
    std::vector<std::vector<std::string>>* rows = nullptr;
    std::istringstream in(markdown);
    std::string line;
    while (std::getline(in, line)) {
        line = trim(line);
        if (line.empty() || line[0] != '|') {
            // A line that is no table row ends the table; the next one needs its own header row.
            rows = nullptr;
            continue;
        }
        std::vector<std::string> row = cells(line);
        // Drops the "|---|---|" line under a header, which would otherwise be stored as a row, and
        // a line with no closed cell, so row[0] exists below.
        if (row.empty() || startsWith(row[0], "---")) continue;
        if (row[0] == "layer") {
            rows = &layerRows;
            continue;
        }
        if (row[0] == "test folder") {
            rows = &testRows;
            continue;
        }
        if (rows) rows->push_back(row);
    }
    // Gives back an empty table so that no half-read one gets used. A successful parse leaves
    // *error untouched, so the caller should pass in an empty string.
    auto fail = [&](const std::string& message) {
        if (error) *error = message;
        return LayerTable{};
    };
    for (const auto& row : layerRows) {
        if (row.size() != 4) return fail("a layer row needs 4 cells: " + row[0]);
        Layer l;
        l.name = row[0];
        l.folders = names(row[1]);
        l.targets = names(row[2]);
        for (const std::string& n : names(row[3])) l.mayInclude.insert(n);
        table.layers.push_back(l);
    }
    for (const auto& row : testRows) {
        if (row.size() != 3) return fail("a test-folder row needs 3 cells: " + row[0]);
        TestFolder t;
        t.folder = row[0];
        t.countsAs = row[1];
        for (const std::string& n : names(row[2])) t.alsoInclude.insert(n);
        table.testFolders.push_back(t);
    }
    // "engine/*" stands for every engine layer.
    auto expand = [&](std::set<std::string>& set, const std::string& where) -> bool {
        // Results go into a second set because the wildcard itself must vanish and the set being
        // read must not change during the loop.
        std::set<std::string> out;
        for (const std::string& n : set) {
            if (n.size() > 2 && n.compare(n.size() - 2, 2, "/*") == 0) {
                const std::string group = n.substr(0, n.size() - 1);
                for (const Layer& l : table.layers)
                    if (startsWith(l.name, group)) out.insert(l.name);
            } else if (table.layer(n)) {
                out.insert(n);
            } else {
                if (error) *error = where + " names no layer '" + n + "'";
                return false;
            }
        }
        set = out;
        return true;
    };
    // Runs after all layers are stored, since a row may name a layer that stands further down. On
    // failure expand has already written the message.
    for (Layer& l : table.layers)
        if (!expand(l.mayInclude, l.name)) return {};
    for (TestFolder& t : table.testFolders) {
        // checkIncludes looks up the layer that layerOf returns and uses the pointer without a
        // null test, so countsAs has to name a real layer.
        if (!table.layer(t.countsAs)) return fail(t.folder + " counts as no layer '" + t.countsAs + "'");
        if (!expand(t.alsoInclude, t.folder)) return {};
    }
    if (table.layers.empty()) return fail("no layer table");
    return table;
}

// The pointer leads into `layers`, so it holds only while the table lives and that vector is
// unchanged.
const LayerTable::Layer* LayerTable::layer(const std::string& name) const {
    for (const Layer& l : layers)
        if (l.name == name) return &l;
    return nullptr;
}

std::string LayerTable::layerOf(const std::string& path, std::set<std::string>* alsoInclude) const {
    if (isTestPath(path)) {
        // Among the rows that hold the path, the one with the longest folder wins.
        const TestFolder* best = nullptr;
        for (const TestFolder& t : testFolders)
            if (under(path, t.folder) && (!best || t.folder.size() > best->folder.size())) best = &t;
        // A row holds for its own folder, and for the folders below it that mirror no layer
        // of their own (tests/scenes/wheel is scenes/wheel's, not tests/scenes').
        const std::string mirrored = path.substr(path.find('/') + 1);
        // The path without its first folder is no test path in the usual case, so this call takes
        // the source branch below: "tests/kit/A.cpp" is looked up as "kit/A.cpp".
        const std::string direct = layerOf(mirrored, nullptr);
        if (best && (direct.empty() || fs::path(path).parent_path().generic_string() == best->folder)) {
            // The only place that fills *alsoInclude. On the other ways out it keeps its old
            // content, so callers hand in a fresh set.
            if (alsoInclude) *alsoInclude = best->alsoInclude;
            return best->countsAs;
        }
        if (!direct.empty()) return direct;
        // A mirrored folder that holds one layer's folders ("tests/model" for model/rules and
        // model/data) counts as that layer.
        const std::string dir = fs::path(mirrored).parent_path().generic_string();
        // A set of names, so several folders of one layer count once. If two layers have folders
        // below `dir`, the choice is open and the result is empty.
        std::set<std::string> inside;
        for (const Layer& l : layers)
            for (const std::string& folder : l.folders)
                if (!dir.empty() && under(folder, dir)) inside.insert(l.name);
        return inside.size() == 1 ? *inside.begin() : std::string();
    }
    const Layer* best = nullptr;
    // The longest folder wins, so the order of rows does not matter for nested folders:
    // "engine/render" beats "engine" for a file in it.
    std::size_t bestLength = 0;
    for (const Layer& l : layers)
        for (const std::string& folder : l.folders)
            if (under(path, folder) && folder.size() > bestLength) {
                best = &l;
                bestLength = folder.size();
            }
    return best ? best->name : std::string();
}

std::set<std::string> LayerTable::screenLayers() const {
    // Looks only at what a row lists itself and does not follow chains: a layer that reaches ui
    // through another one is not added.
    std::set<std::string> out;
    for (const Layer& l : layers)
        if ((l.name == "ui" || l.mayInclude.count("ui")) && !startsWith(l.name, "platform/")) out.insert(l.name);
    return out;
}

std::vector<std::string> checkIncludes(const std::string& root, const LayerTable& table,
                                       const std::set<std::string>& backendSources) {
    // Group 1 is the opening mark, group 2 the name. The anchor at the line start skips includes
    // behind "//".
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<std::string> violations;
    std::set<std::string> unplaced;
    const fs::path base(root);
    std::vector<std::string> files;
    for (const std::string& top : checkedRoots()) {
        // Roots that do not exist are skipped, so a small fixture tree needs only the folders it
        // tests.
        if (!fs::is_directory(base / top)) continue;
        // An explicit iterator instead of a range-for, because disable_recursion_pending() has to
        // be called on it.
        for (auto it = fs::recursive_directory_iterator(base / top); it != fs::recursive_directory_iterator(); ++it) {
            const std::string rel = fs::relative(it->path(), base).generic_string();
            if (it->is_directory() && rel == "tests/fixtures") {
                it.disable_recursion_pending();  // fixture trees hold wrong includes on purpose
                continue;
            }
            if (it->is_regular_file() && sourceFile(it->path())) files.push_back(rel);
        }
    }
    // Directory order is unspecified; sorting gives a stable report, which the fixture test
    // compares line by line.
    std::sort(files.begin(), files.end());

    for (const std::string& file : files) {
        std::set<std::string> also;
        const std::string layer = table.layerOf(file, &also);
        const std::string folder = fs::path(file).parent_path().generic_string();
        if (layer.empty()) {
            // One line per folder, reported at its first file. With no layer known, the includes
            // of its files are not examined.
            if (unplaced.insert(folder).second) violations.push_back(file + ":1: " + folder + " has no row in the layer table");
            continue;
        }
        const LayerTable::Layer* own = table.layer(layer);
        const bool test = isTestPath(file);
        // Membership of the layer is enough under platform/. In the render and audio layers a
        // source file must also be in backendSources, spelled like `file`: relative to root, with
        // forward slashes.
        const bool systemHeadersAllowed =
            startsWith(layer, "platform/") ||
            ((layer == "engine/render" || layer == "engine/audio") && (test || backendSources.count(file)));
        std::ifstream in(base / file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const bool angle = m[1] == "<";
            std::string target = m[2];
            const std::string where = file + ":" + std::to_string(number) + ": " + layer + " may not include ";
            if (angle && restrictedSystemHeader(target)) {
                if (!systemHeadersAllowed) violations.push_back(where + "<" + target + ">");
                // Such a header belongs to no layer, so the table is not asked.
                continue;
            }
            // A quoted name beside the file is the file's own folder.
            if (!angle && (target.find('/') == std::string::npos || startsWith(target, "."))) {
                const fs::path beside = fs::path(file).parent_path() / target;
                if (!fs::exists(base / beside)) continue;  // a generated header (BuildSettings.h)
                // Resolves ".." so that the prefix tests work: "../Reel.h" in ui/wheel/A.cpp
                // becomes "ui/Reel.h".
                target = beside.lexically_normal().generic_string();
            }
            const std::string top = target.substr(0, target.find('/'));
            if (target.find('/') == std::string::npos ||
                std::find(checkedRoots().begin(), checkedRoots().end(), top) == checkedRoots().end())
                continue;  // a library's or the system's header
            // Test code may include other test code whatever its layer.
            if (isTestPath(target)) {
                if (!test) violations.push_back(where + "tests");
                continue;
            }
            // Decided from the path alone; for a target with a folder, whether the file exists
            // plays no part.
            const std::string wanted = table.layerOf(target);
            if (wanted.empty()) {
                violations.push_back(file + ":" + std::to_string(number) + ": " +
                                     fs::path(target).parent_path().generic_string() + " has no row in the layer table");
                continue;
            }
            if (wanted == layer || own->mayInclude.count(wanted) || also.count(wanted)) continue;
            violations.push_back(where + wanted);
        }
    }
    return violations;
}

}  // namespace slots::test
