// Build tool: packs the readable configuration lists into the enciphered archive "GameCfg.bin"
// with the game's own GameConfig::encryptGameCfg, so the archive and the lists cannot disagree.
//
//   slots-pack-config <content folder> <output file>
//
// The store reads the lists from the content folder only (no archive is on its search path),
// writes the archive into a temporary writable folder and the result is moved into place.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "config/AppSetting.h"
#include "config/GameConfig.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/FileUtils.h"

namespace fs = std::filesystem;

namespace {

int fail(const std::string& message) {
    std::fprintf(stderr, "slots-pack-config: %s\n", message.c_str());
    return 1;
}

// A fresh temporary folder, removed when the tool ends.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "slots-pack-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    [[nodiscard]] const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return fail("usage: slots-pack-config <content folder> <output file>");
    const fs::path content = fs::absolute(argv[1]);
    const fs::path output = fs::absolute(argv[2]);
    if (!fs::is_directory(content)) return fail("no content folder at " + content.string());

    ScratchFolder scratch;
    if (scratch.path().empty()) return fail("cannot make a temporary folder");

    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoots({content.string()});
    files->setSearchPaths({});
    files->setWritablePath(scratch.path());
    AppSetting::currentAppSetting()->setIsEditerModeOn(false);  // shipped lists only

    bool written = false;
    {
        engine::AutoreleaseScope scope;
        GameConfig* config = GameConfig::create();
        written = config->encryptGameCfg();
    }
    if (!written) return fail("the archive could not be written");

    const fs::path packed = fs::path(files->getWritablePath()) / GameConfig::kArchiveFileName;
    std::error_code ec;
    fs::create_directories(output.parent_path(), ec);
    // Copied, not renamed: the temporary folder may lie on another file system.
    fs::copy_file(packed, output, fs::copy_options::overwrite_existing, ec);
    if (ec) return fail("cannot write " + output.string() + ": " + ec.message());
    std::printf("slots-pack-config: wrote %s\n", output.string().c_str());
    return 0;
}
