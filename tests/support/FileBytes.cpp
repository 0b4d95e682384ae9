/*
 * Reads, replaces and probes files by path, using binary streams so that no byte is translated.
 */
#include "tests/support/FileBytes.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

namespace slots::test {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
    // The temporary stream closes, and so flushes, when the statement ends.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

bool pathExists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

}  // namespace slots::test
