/*
 * Turns the argument list into the settings of a run in one left-to-right pass, then checks that
 * the required ones are set and that the input paths exist. Errors go back as text with a false
 * result, and nothing is printed here. When an option with a value is repeated, the last one
 * counts.
 */
#include "artgen/CommandLine.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>

namespace artgen {

const char* usageText() {
    return "usage: artgen --manifest FILE --out DIR [--content DIR] [--sheets DIR] [--jobs N]\n"
           "              [--force] [--only TEXT] [--plain] [--quiet]\n"
           "  --content DIR  the game's content lists (layouts, machines, texts)\n"
           "  --sheets DIR   also write contact sheets there\n"
           "  --jobs N       worker threads (default 0: one per core)\n"
           "  --force        redraw everything, ignoring the stamps of earlier runs\n"
           "  --only TEXT    draw only the outputs whose path contains TEXT\n"
           "  --plain        write atlas textures unenciphered (\"CCZ!\") whatever the build says\n"
           "  --quiet        no progress and no summary\n";
}

// Options are stored as they are met, so after a false result *o may hold part of the line. True
// with *help set means the rest was neither read nor checked, so look at *help before using *o.
bool parseCommandLine(const std::vector<std::string>& args, Options* o, bool* help, std::string* error) {
    *help = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like: "--only --force" filters on the text
        // "--force". Advancing i keeps the loop from reading the value as an option.
        auto value = [&](std::string* out) {
            if (i + 1 >= args.size()) {
                *error = "missing value after " + a;
                return false;
            }
            *out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            *help = true;
            return true;
        } else if (a == "--manifest") {
            if (!value(&o->manifestPath)) return false;
        } else if (a == "--content") {
            if (!value(&o->contentDir)) return false;
        } else if (a == "--out") {
            if (!value(&o->outDir)) return false;
        } else if (a == "--sheets") {
            if (!value(&o->sheetsDir)) return false;
        } else if (a == "--only") {
            if (!value(&o->only)) return false;
        } else if (a == "--jobs") {
            if (!value(&v)) return false;
            char* end = nullptr;
            // strtol sets errno on overflow but does not clear it on success, so an old ERANGE
            // would refuse a good number.
            errno = 0;
            long n = std::strtol(v.c_str(), &end, 10);
            // An empty value needs its own test, because strtol then stops where the string ends.
            // With "8x" it stops at the x, which is refused.
            if (v.empty() || *end != '\0' || errno == ERANGE || n < 0 || n > 1024) {
                *error = "--jobs wants a whole number from 0 (one per core) to 1024, not '" + v + "'";
                return false;
            }
            o->threads = static_cast<int>(n);
        } else if (a == "--force") {
            o->force = true;
        } else if (a == "--plain") {
            o->encipher = false;
        } else if (a == "--quiet") {
            o->quiet = true;
        } else {
            *error = a.rfind("-", 0) == 0 ? "unknown option " + a : "unexpected argument '" + a + "'";
            return false;
        }
    }
    if (o->manifestPath.empty() || o->outDir.empty()) {
        *error = "--manifest FILE and --out DIR are required";
        return false;
    }
    // With an error_code, a failed lookup gives false instead of an exception.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(o->manifestPath, ec)) {
        *error = "no manifest '" + o->manifestPath + "'";
        return false;
    }
    if (!o->contentDir.empty() && !std::filesystem::is_directory(o->contentDir, ec)) {
        *error = "no content folder '" + o->contentDir + "'";
        return false;
    }
    return true;
}

}  // namespace artgen
