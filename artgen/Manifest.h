#pragma once
// The resource manifest (artgen/manifest.txt): every file the game names, what kind it is, how big
// it is and what it shows. The format is described at the top of the manifest itself; this
// parser turns it into sections, and expand() turns sections into the concrete outputs of one
// build (one per resolution folder and language).

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "artgen/Params.h"

namespace artgen {

enum class Kind { Atlas, Image, Texture, Font, Particle, Animation, Sound };
const char* kindName(Kind kind);

// A picture: one frame of an atlas, or the whole of a single image.
struct Entry {
    std::string name;      // frame name or file path, may hold {loc}, {hero}, {a..b}
    std::string sizeExpr;  // "WxH" in base-design points; terms may use cw, ch, rows, sw, sh
    std::string painter;
    Params params;
    std::string about;
    int line = 0;
};

struct Section {
    Kind kind = Kind::Atlas;
    std::string path;  // as written: atlases without extension, other files with it
    Params options;    // loc, bg, fixed, plist, machine, ... and the parameters of non-pictures
    std::string about;
    int line = 0;
    Entry picture;               // images and textures
    std::vector<Entry> frames;   // atlases
};

struct Manifest {
    std::vector<Section> sections;
    std::vector<std::string> errors;  // "line N: ..." for every line that could not be read
};

Manifest parseManifest(std::string_view text);

// A resolution folder and the factor its pictures are drawn at (base-design points to pixels).
struct ResolutionClass {
    std::string folder;  // "768x1280"
    double factor;       // 0.618
};
const std::vector<ResolutionClass>& resolutionClasses();
// Backgrounds are drawn for the smaller sibling and scaled up by the background content scale,
// so in every folder they are drawn at this factor.
inline constexpr double kBackgroundFactor = 0.387;

// What the shipped content tells the generator (read once, before drawing).
struct MachineLayout {
    double reelWidth = 300;   // base-design points
    double baseHeight = 240;  // base-design points
    int rows = 3;
    int wildSize = 1;
};
struct ContentInfo {
    std::map<int, MachineLayout> layouts;  // by machine resource number
    std::vector<int> heroIds{0, 1, 2};
    std::set<char32_t> textChars;          // every character of the shipped text tables
    std::string fingerprint;               // hash of the content files read, for stamps
    bool haveLayouts = false;
    bool haveTexts = false;
};

// One picture to draw, with its size resolved.
struct FrameJob {
    std::string name;
    double width = 0, height = 0;  // base-design points
    int pixelWidth = 0, pixelHeight = 0;
    double scale = 1;              // pixels per point
    std::string painter;
    Params params;                 // with "lang" (0..2) and "text" already picked when localised
    const Entry* entry = nullptr;
};

// One output of the build: an atlas, image, font, ... in one folder and language.
struct Job {
    const Section* section = nullptr;
    std::string path;         // relative to the output root, e.g. "768x1280/GameLayer/GameLayer"
    std::string gamePath;     // as the game names it, e.g. "GameLayer/GameLayer"
    std::string folder;       // resolution folder, empty for resolution-independent files
    double factor = 1;        // the folder's factor (1 for fixed files)
    int language = -1;        // 0..2 for localised outputs
    std::vector<FrameJob> frames;
    [[nodiscard]] std::vector<std::string> outputFiles() const;  // relative paths
    [[nodiscard]] std::string describe() const;                  // stable text for stamps
};

// Every output of the manifest for this content; errors (bad sizes, ...) are appended.
std::vector<Job> expand(const Manifest& manifest, const ContentInfo& content, std::vector<std::string>& errors);

// Evaluates "5*cw+60"-style size terms; false on a syntax error or unknown name.
bool evaluate(std::string_view expr, const std::map<std::string, double>& vars, double& out);

// Names of digit frames: "GameLayer/NumGold/" + "7" + ".png" for each character.
std::vector<std::string> digitFrameNames(const std::string& prefix, const std::u32string& chars);

}  // namespace artgen
