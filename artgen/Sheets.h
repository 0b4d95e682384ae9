#pragma once
// Contact sheets: every frame of an atlas with its name under it, and an index page listing them.

#include <string>
#include <vector>

#include "artgen/Atlas.h"

namespace artgen {

// A sheet of the frames (premultiplied pixels), titled; written as PNG.
bool writeContactSheet(const std::string& title, const std::vector<AtlasInput>& frames, const std::string& path);
// index.html in the folder, linking every sheet PNG below it.
bool writeSheetIndex(const std::string& folder);

}  // namespace artgen
