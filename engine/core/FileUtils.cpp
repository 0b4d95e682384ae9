/*
 * Resolves resource names to paths, picks the writable folder and reads or writes whole files.
 * Reads go through resolveForRead, which sends relative names through the roots and search paths
 * and takes absolute ones as they are; writes use the given path directly. The roots, search paths
 * and chosen writable folder live in one shared instance, so relative lookups depend on what has
 * been set there beforehand. Failures come back as false, an empty string or an empty optional.
 */
#include "engine/core/FileUtils.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "engine/core/ResourceLog.h"

namespace engine {

namespace {
bool regularFileExists(const std::string& path) {
    struct stat st {};
    // stat follows symbolic links, so a link to a regular file counts, while a folder of that name
    // does not.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string joinPath(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return a.back() == '/' ? a + b : a + "/" + b;
}

bool writeBytes(const void* data, std::size_t size, const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    // An empty write skips fwrite, as the data pointer of an empty vector may be null; the file is
    // still created or truncated.
    bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
    // Buffered bytes may fail to reach the file only at the flush or the close, so both results
    // count. The calls stand left of the && so that they run even after an earlier failure, and
    // the file is closed either way.
    ok = (std::fflush(f) == 0) && ok;
    ok = (std::fclose(f) == 0) && ok;
    return ok;
}
}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) { searchPaths_ = paths; }

void FileUtils::setResourceRoots(const std::vector<std::string>& roots) { roots_ = roots; }

void FileUtils::addResourceRoot(const std::string& root) { roots_.push_back(root); }

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return {};
    if (isAbsolutePath(name)) {
        if (regularFileExists(name)) return name;
    } else {
        // With root /r, search paths a and b and the name x.png, this tries /r/a/x.png, /r/b/x.png
        // and then /r/x.png before moving to the next root.
        for (const auto& root : roots_) {
            for (const auto& sp : searchPaths_) {
                std::string candidate = joinPath(joinPath(root, sp), name);
                if (regularFileExists(candidate)) return candidate;
            }
            std::string candidate = joinPath(root, name);
            if (regularFileExists(candidate)) return candidate;
        }
        // Without any roots, the name is tried relative to the current folder.
        if (roots_.empty() && regularFileExists(name)) return name;
    }
    // Resources are asked for by relative name; absolute paths are the game's own files in the
    // writable folder, whose absence is normal.
    if (!isAbsolutePath(name)) ResourceLog::getInstance()->reportMissing(ResourceLog::Kind::File, name);
    // The listener is told about absolute names too, unlike the log.
    if (missing_) missing_(name);
    return {};
}

bool FileUtils::isFileExist(const std::string& name) const {
    // Follows the search order of fullPathForFilename but reports nothing, so optional files can
    // be probed quietly.
    if (isAbsolutePath(name)) return regularFileExists(name);
    for (const auto& root : roots_) {
        for (const auto& sp : searchPaths_)
            if (regularFileExists(joinPath(joinPath(root, sp), name))) return true;
        if (regularFileExists(joinPath(root, name))) return true;
    }
    return roots_.empty() && regularFileExists(name);
}

bool FileUtils::isDirectoryExist(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string FileUtils::absolutePath(const std::string& path) {
    if (path.empty() || isAbsolutePath(path)) return path;
    char cwd[PATH_MAX];
    if (!::getcwd(cwd, sizeof cwd)) return path;
    // Leading ./ parts are dropped, so ././save in /home/u becomes /home/u/save. Parts such as ..
    // are kept as they are.
    std::string relative = path;
    while (relative.rfind("./", 0) == 0) relative.erase(0, 2);
    return relative.empty() || relative == "." ? std::string(cwd) : joinPath(cwd, relative);
}

std::string FileUtils::writablePathFromEnvironment() {
    // An empty variable counts as unset. A relative one is accepted here and taken from the
    // current folder.
    if (const char* env = std::getenv("SLOTS_DATA_DIR"); env && *env) return absolutePath(env);
    // The XDG base-folder rules: a relative XDG_DATA_HOME is invalid and counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && isAbsolutePath(xdg)) return joinPath(xdg, "vantorel-slots");
    std::string home;
    if (const char* env = std::getenv("HOME"); env && *env) {
        home = absolutePath(env);
    } else {
        // No HOME (a service, a stripped environment): the user's own home from the password
        // database. Never a shared folder such as /tmp, where another user could plant a link
        // for the save to follow.
        std::vector<char> buffer(16384);
        passwd entry{};
        passwd* found = nullptr;
        // A user without an entry gives a return of 0 with a null result, so both are checked. The
        // strings of the entry point into the buffer, so the folder is copied while the buffer is
        // alive.
        if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
            isAbsolutePath(found->pw_dir))
            home = found->pw_dir;
    }
    return home.empty() ? std::string() : joinPath(home, ".local/share/vantorel-slots");
}

std::string FileUtils::getWritablePath() const {
    // Worked out again on each call while no folder is set, so a changed environment takes effect
    // at once.
    std::string dir = writablePath_.empty() ? writablePathFromEnvironment() : writablePath_;
    if (dir.empty()) return dir;
    if (dir.back() != '/') dir += '/';
    createDirectory(dir);
    return dir;
}

void FileUtils::setWritablePath(const std::string& path) { writablePath_ = absolutePath(path); }

std::string FileUtils::resolveForRead(const std::string& name) const {
    // An absolute name skips the lookup, so a missing file shows up only as a failed open and is
    // not reported.
    if (isAbsolutePath(name)) return name;
    return fullPathForFilename(name);
}

std::optional<std::string> FileUtils::getStringFromFile(const std::string& name) const {
    std::string path = resolveForRead(name);
    if (path.empty()) return std::nullopt;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::string out;
    char buf[16384];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    // fread returns 0 both at the end and on an error; only this check keeps a partly read file
    // from passing as whole.
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return std::nullopt;
    return out;
}

std::optional<std::vector<std::uint8_t>> FileUtils::getDataFromFile(const std::string& name) const {
    auto text = getStringFromFile(name);
    if (!text) return std::nullopt;
    return std::vector<std::uint8_t>(text->begin(), text->end());
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& path) const {
    return writeBytes(text.data(), text.size(), path);
}

bool FileUtils::writeDataToFile(const std::vector<std::uint8_t>& data, const std::string& path) const {
    return writeBytes(data.data(), data.size(), path);
}

bool FileUtils::createDirectory(const std::string& path) {
    if (path.empty()) return false;
    if (isDirectoryExist(path)) return true;
    std::string partial;
    std::size_t pos = 0;
    while (pos != std::string::npos) {
        // Starting at pos + 1 steps over a leading slash. For /a/b/c the prefixes are /a, then
        // /a/b, and then the whole path once no slash is left, which also ends the loop.
        pos = path.find('/', pos + 1);
        partial = path.substr(0, pos);
        if (partial.empty() || isDirectoryExist(partial)) continue;
        // EEXIST is let through because another process may have made the folder since the check
        // above. If a plain file holds the name, the final test returns false.
        if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    return isDirectoryExist(path);
}

bool FileUtils::removeFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

}  // namespace engine
