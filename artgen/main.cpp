// artgen: draws the game's pictures, fonts, particles, animations and sounds into a resource folder.
//
//   artgen --manifest artgen/manifest.txt --content content --out build/dev/resources
//          [--sheets DIR] [--jobs N] [--force] [--only TEXT] [--plain] [--quiet]

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "artgen/CommandLine.h"
#include "artgen/Generator.h"

int main(int argc, char** argv) {
    artgen::Options o;
    o.encipher = buildsettings::kTextureEncryptionEnabled;
    o.key.words = {buildsettings::kTextureKey1, buildsettings::kTextureKey2, buildsettings::kTextureKey3,
                   buildsettings::kTextureKey4};
    o.contentDir = buildsettings::kContentDir;
    bool help = false;
    std::string error;
    if (!artgen::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), &o, &help, &error)) {
        std::fprintf(stderr, "artgen: %s\n%s", error.c_str(), artgen::usageText());
        return 2;
    }
    if (help) {
        std::fputs(artgen::usageText(), stdout);
        return 0;
    }
    // A bar on a terminal; the build's log and pipes get only the summary.
    const bool bar = !o.quiet && isatty(STDERR_FILENO) != 0;
    if (bar)
        o.progress = [](int done, int total) {
            constexpr int kWidth = 40;
            const int filled = total > 0 ? done * kWidth / total : kWidth;
            std::fprintf(stderr, "\rartgen [%.*s%*s] %d/%d", filled, "########################################", kWidth - filled,
                         "", done, total);
            std::fflush(stderr);
        };
    artgen::RunReport r = artgen::run(o);
    if (bar && r.outputs > 0) std::fputs("\n", stderr);
    for (const std::string& e : r.errors) std::fprintf(stderr, "artgen: %s\n", e.c_str());
    if (!o.quiet || !r.errors.empty()) {
        std::printf("artgen: %d outputs, %d drawn, %d up to date, %.1f s", r.outputs, r.made, r.skipped, r.seconds);
        for (const auto& [kind, n] : r.byKind) std::printf("; %s %d", kind.c_str(), n);
        std::printf("\n");
    }
    return r.errors.empty() ? 0 : 1;
}
