#pragma once
// PNG and JPEG files of drawn pictures.

#include <string>

#include "artgen/Canvas.h"

namespace artgen {

// Writes straight (not premultiplied) RGBA as an 8-bit RGBA PNG.
bool writePng(const Pixels& straight, const std::string& path);
// Writes the picture over black as a baseline JPEG of the given quality (1..100).
bool writeJpeg(const Pixels& straight, const std::string& path, int quality);
// Creates the parent folders of a file path.
bool makeParentFolders(const std::string& path);
bool writeBytes(const std::string& path, const void* data, std::size_t size);
bool writeText(const std::string& path, const std::string& text);

}  // namespace artgen
