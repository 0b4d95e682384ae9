#pragma once
// File access for the game: resource search paths, the writable folder and whole-file I/O.
// A relative name is looked up under every resource root, first inside each search path in
// order, then directly under the root; the first existing file wins.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils* getInstance();

    // Replaces the whole search-path list (it does not extend it).
    void setSearchPaths(const std::vector<std::string>& paths);
    [[nodiscard]] const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    // Folders that hold the resources (the build's resource folder, a designer's content folder).
    void setResourceRoots(const std::vector<std::string>& roots);
    void addResourceRoot(const std::string& root);
    [[nodiscard]] const std::vector<std::string>& getResourceRoots() const { return roots_; }

    // The full path of a name: absolute names are returned as they are when the file exists;
    // relative names by search order. Empty when nothing matches (the missing-file listener is
    // told).
    [[nodiscard]] std::string fullPathForFilename(const std::string& name) const;
    [[nodiscard]] bool isFileExist(const std::string& name) const;
    [[nodiscard]] static bool isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }
    [[nodiscard]] static bool isDirectoryExist(const std::string& path);

    // The writable folder, ending in "/": set explicitly, else $SLOTS_DATA_DIR, else
    // $XDG_DATA_HOME/vantorel-slots, else ~/.local/share/vantorel-slots, with the home from the
    // password database when HOME is unset. Created on first use. Always absolute: a relative
    // folder would be searched for under the resource roots when read back. Empty when there is no
    // home to put it in (programs refuse to start then).
    [[nodiscard]] std::string getWritablePath() const;
    // A relative path is taken from the current folder; "" goes back to the environment's folder.
    void setWritablePath(const std::string& path);
    // The folder the environment names (not created), "" when there is none.
    [[nodiscard]] static std::string writablePathFromEnvironment();
    // A relative path made absolute from the current folder.
    [[nodiscard]] static std::string absolutePath(const std::string& path);

    // Whole-file reads of a name (resolved as above) or a path; empty optional when unreadable.
    [[nodiscard]] std::optional<std::string> getStringFromFile(const std::string& name) const;
    [[nodiscard]] std::optional<std::vector<std::uint8_t>> getDataFromFile(const std::string& name) const;
    // Whole-file writes; the folder must exist. False on any failure.
    bool writeStringToFile(const std::string& text, const std::string& path) const;
    bool writeDataToFile(const std::vector<std::uint8_t>& data, const std::string& path) const;
    // Whether files replaced through ReplacingFile (the save files) are flushed to the disk before
    // the call returns, so that a power loss cannot take back a save. On unless turned off; only
    // tests and bulk simulations, which write thousands of throw-away saves, turn it off.
    void setDurableWrites(bool durable) { durableWrites_ = durable; }
    [[nodiscard]] bool isDurableWrites() const { return durableWrites_; }
    // Creates the folder and any missing parents.
    static bool createDirectory(const std::string& path);
    static bool removeFile(const std::string& path);

    // Called once per missing name, so tests and the resource log can report what is absent.
    using MissingListener = std::function<void(const std::string& name)>;
    void setMissingFileListener(MissingListener listener) { missing_ = std::move(listener); }

private:
    FileUtils() = default;
    [[nodiscard]] std::string resolveForRead(const std::string& name) const;

    std::vector<std::string> searchPaths_;
    std::vector<std::string> roots_;
    std::string writablePath_;  // empty: derived from the environment
    MissingListener missing_;
    bool durableWrites_ = true;
};

}  // namespace engine
