#pragma once
// A fresh folder under the system's temporary folder, removed with its content at scope end.

#include <string>

namespace slots::test {

class TempDir {
public:
    enum class Where {
        Disk,      // under $TMPDIR, else /tmp
        InMemory,  // under /dev/shm when it can be written, else as Disk: for tests that write
                   // thousands of files and are not about the disk
    };
    explicit TempDir(Where where = Where::Disk);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    [[nodiscard]] const std::string& path() const { return path_; }
    // path() + "/" + name
    [[nodiscard]] std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

}  // namespace slots::test
