#pragma once
// Replaces a file whole or not at all. The new content goes to a fixed temporary name beside the
// file ("<path>.tmp"), is flushed to the disk, and is renamed over the file; then the folder is
// flushed so that the rename itself survives a power loss. A kill or a full disk at any moment
// leaves the old file or the new one, never a mix or an empty file, and at most the one
// temporary, which the next write of the same file overwrites.
//
// The two flushes cost about 1.5 ms per file on an ordinary disk; FileUtils::setDurableWrites
// turns them off for bulk runs that write thousands of saves (tests, simulations). Kills are
// survived either way; only power loss needs the flushes.

#include <cstddef>
#include <string>

namespace engine {

class ReplacingFile {
public:
    // Opens "<path>.tmp" for writing (created with permissions 0644, old content discarded).
    explicit ReplacingFile(std::string path);
    // Removes the temporary unless commit() succeeded.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // False when the temporary could not be made.
    [[nodiscard]] bool isOpen() const { return fd_ >= 0; }
    // Appends to the temporary; false (and every later call false) once a write failed.
    bool write(const void* data, std::size_t size);
    // Whether commit() flushes the folder. A caller that replaces several files of one folder in a
    // row flushes it once, with the last of them: until then each name holds its old file or its
    // new one, both whole.
    enum class FolderFlush { Now, WithTheNextFile };

    // Flushes, closes and renames the temporary over the file. False when anything failed
    // before or now; the file is then exactly as it was.
    bool commit(FolderFlush folder = FolderFlush::Now);
    // Gives up: the temporary goes, the file stays as it was.
    void abandon();

    // The whole replacement in one call.
    static bool replace(const std::string& path, const std::string& bytes, FolderFlush folder = FolderFlush::Now);
    [[nodiscard]] static std::string temporaryPath(const std::string& path) { return path + ".tmp"; }

private:
    std::string path_;
    std::string temporary_;
    int fd_ = -1;
    bool failed_ = false;    // a write failed: commit() will refuse
    bool finished_ = false;  // committed or abandoned
};

}  // namespace engine
