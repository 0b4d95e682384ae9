/*
 * Creates a uniquely named folder and removes it with the object.
 */
#include "tests/support/TempDir.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace slots::test {

TempDir::TempDir(Where where) {
    const char* base = std::getenv("TMPDIR");
    std::string folder = base && *base ? base : "/tmp";
    if (where == Where::InMemory && ::access("/dev/shm", W_OK) == 0) folder = "/dev/shm";
    // mkdtemp replaces the X's in place, so the string must be writable.
    std::string tmpl = folder + "/slots-test-XXXXXX";
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
}

TempDir::~TempDir() {
    // With an error code, a failed removal does not throw from the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace slots::test
