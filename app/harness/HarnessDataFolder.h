#pragma once
// The writable folder of a harness run: a fresh folder under the system's temporary folder, so a
// developer's look at a screen never reads or changes the saves of the game they play, removed
// again when the run ends. --data-dir gives a folder of one's own instead (kept).

#include <string>

namespace slots::harness {

class HarnessDataFolder {
public:
    // Makes "<TMPDIR or /tmp>/vantorel-slots-XXXXXX"; path() is empty when that fails.
    HarnessDataFolder();
    ~HarnessDataFolder();
    HarnessDataFolder(const HarnessDataFolder&) = delete;
    HarnessDataFolder& operator=(const HarnessDataFolder&) = delete;

    // With a trailing '/', as the writable path is kept.
    [[nodiscard]] const std::string& path() const { return path_; }
    // Leaves the folder in place at the end (pictures were written into it).
    void keep() { keep_ = true; }

private:
    std::string path_;
    bool keep_ = false;
};

}  // namespace slots::harness
