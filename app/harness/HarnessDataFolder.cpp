#include "app/harness/HarnessDataFolder.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace slots::harness {

HarnessDataFolder::HarnessDataFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/vantorel-slots-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data())) path_ = std::string(buffer.data()) + "/";
}

HarnessDataFolder::~HarnessDataFolder() {
    if (path_.empty() || keep_) return;
    std::error_code ignored;  // a folder that cannot be removed is left to the system's clean-up
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace slots::harness
