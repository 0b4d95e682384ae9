#pragma once
// artgen's command line: the options of a run, each checked, with a message naming what is
// wrong (an unknown option, a missing value, a --jobs that is not a whole number of 0 or more,
// a manifest or content folder that is not there).

#include <string>
#include <vector>

#include "artgen/Generator.h"

namespace artgen {

// The usage text.
const char* usageText();

// Fills `options` from the arguments after the program name. False with the reason; `help`
// is set for --help.
bool parseCommandLine(const std::vector<std::string>& args, Options* options, bool* help, std::string* error);

}  // namespace artgen
