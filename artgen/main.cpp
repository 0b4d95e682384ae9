// artgen: draws the game's pictures, fonts, particles, animations and sounds into a resource folder.
//
//   artgen --manifest artgen/manifest.txt --content content --out build/dev/resources
//          [--sheets DIR] [--jobs N] [--force] [--only TEXT] [--plain] [--quiet]

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "BuildSettings.h"
#include "artgen/Generator.h"

namespace {

void usage() {
    std::fprintf(stderr,
                 "usage: artgen --manifest FILE --out DIR [--content DIR] [--sheets DIR] [--jobs N]\n"
                 "              [--force] [--only TEXT] [--plain] [--quiet]\n"
                 "  --force   redraw everything, ignoring the stamps of earlier runs\n"
                 "  --only    draw only the outputs whose path contains TEXT\n"
                 "  --plain   write atlas textures unenciphered (\"CCZ!\") whatever the build says\n");
}

}  // namespace

int main(int argc, char** argv) {
    artgen::Options o;
    o.encipher = buildsettings::kTextureEncryptionEnabled;
    o.key.words = {buildsettings::kTextureKey1, buildsettings::kTextureKey2, buildsettings::kTextureKey3,
                   buildsettings::kTextureKey4};
    o.contentDir = buildsettings::kContentDir;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                usage();
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--manifest") o.manifestPath = value();
        else if (a == "--content") o.contentDir = value();
        else if (a == "--out") o.outDir = value();
        else if (a == "--sheets") o.sheetsDir = value();
        else if (a == "--jobs") o.threads = std::atoi(value().c_str());
        else if (a == "--only") o.only = value();
        else if (a == "--force") o.force = true;
        else if (a == "--plain") o.encipher = false;
        else if (a == "--quiet") o.quiet = true;
        else {
            usage();
            return 2;
        }
    }
    if (o.manifestPath.empty() || o.outDir.empty()) {
        usage();
        return 2;
    }
    artgen::RunReport r = artgen::run(o);
    for (const std::string& e : r.errors) std::fprintf(stderr, "artgen: %s\n", e.c_str());
    if (!o.quiet || !r.errors.empty()) {
        std::printf("artgen: %d outputs, %d drawn, %d up to date, %.1f s", r.outputs, r.made, r.skipped, r.seconds);
        for (const auto& [kind, n] : r.byKind) std::printf("; %s %d", kind.c_str(), n);
        std::printf("\n");
    }
    return r.errors.empty() ? 0 : 1;
}
