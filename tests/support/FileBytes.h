#pragma once
// Whole files as bytes, for tests that damage, compare and restore files.

#include <string>

namespace slots::test {

// The file's bytes; empty when it cannot be read.
std::string readFile(const std::string& path);
// Replaces the file's content (in place, as a careless editor or a bit of damage would).
void writeFile(const std::string& path, const std::string& bytes);
// Anything at the path: a file, a folder, a link.
bool pathExists(const std::string& path);

}  // namespace slots::test
