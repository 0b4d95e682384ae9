/*
 * Draws the pictures, fonts, animations, particles and sounds a manifest asks for, and skips those
 * already up to date. run() parses the manifest, loads the content, expands both into jobs and
 * stops there if anything is wrong. Otherwise worker threads take jobs from one list, costliest
 * first, and pass them to produce(). Jobs and content are only read while the threads run, and one
 * mutex guards the error list and the finished count. A stamp with a hash of the job's inputs,
 * written after success, lets a later run skip the job.
 */
#include "artgen/Generator.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "artgen/Atlas.h"
#include "artgen/BitmapFont.h"
#include "artgen/ImageFile.h"
#include "artgen/Painters.h"
#include "artgen/Particles.h"
#include "artgen/Sheets.h"
#include "artgen/Skeleton.h"
#include "artgen/Sound.h"
#include "artgen/Stamp.h"
#include "engine/core/Array.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Plist.h"
#include "engine/core/Value.h"

namespace artgen {

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string and no error, so run() and readPlist test for
// the file first.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Reads a number stored either directly under key or, when key holds a dictionary, under sub
// inside it. A null dictionary or a missing entry gives the fallback, so callers can pass the
// result of a failed load.
double numberAt(const engine::Dictionary* d, const char* key, const char* sub, double fallback) {
    if (!d) return fallback;
    auto* inner = dynamic_cast<engine::Dictionary*>(d->objectForKey(key));
    const engine::String* s = inner ? inner->stringForKey(sub) : d->stringForKey(key);
    return s ? s->doubleValue() : fallback;
}

// Walks the tree and gathers the characters of its string values. Dictionary keys are not
// gathered, and codes below 32, such as line breaks, are dropped because they need no glyph.
void collectStrings(const engine::Ref* node, std::set<char32_t>& out) {
    if (auto* s = dynamic_cast<const engine::String*>(node)) {
        for (char32_t c : decodeUtf8(s->getString()))
            if (c >= 32) out.insert(c);
    } else if (auto* d = dynamic_cast<const engine::Dictionary*>(node)) {
        for (const auto& e : *d) collectStrings(e.value, out);
    } else if (auto* a = dynamic_cast<const engine::Array*>(node)) {
        for (engine::Ref* r : *a) collectStrings(r, out);
    }
}

std::string dropExtension(const std::string& path, const std::string& ext) {
    return endsWith(path, ext) ? path.substr(0, path.size() - ext.size()) : path;
}

std::string baseName(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool renderFrames(const Job& job, std::vector<AtlasInput>& frames, std::string& error) {
    for (const FrameJob& f : job.frames) {
        Canvas c(f.pixelWidth, f.pixelHeight, f.scale);
        if (!paint(f.painter, c, f.params)) {
            error = "line " + std::to_string(f.entry ? f.entry->line : 0) + ": no painter '" + f.painter + "'";
            return false;
        }
        frames.push_back({f.name, c.pixels(true)});
    }
    return true;
}

// Divides the alpha back out of the colours for the PNG and JPEG writers, on a copy, so the
// caller's pixels stay premultiplied.
Pixels straight(const Pixels& premultiplied) {
    Pixels p = premultiplied;
    p.premultiplied = false;
    for (std::size_t i = 0; i + 3 < p.rgba.size(); i += 4) {
        unsigned a = p.rgba[i + 3];
        // Alpha 0 would divide by zero, and at 255 both forms are equal.
        if (a == 0 || a == 255) continue;
        // Adding a / 2 rounds to nearest: colour 64 at alpha 128 gives (16320 + 64) / 128 = 128.
        // The min keeps a colour larger than its alpha from wrapping in the byte.
        for (int k = 0; k < 3; ++k) p.rgba[i + k] = std::uint8_t(std::min(255u, (p.rgba[i + k] * 255u + a / 2) / a));
    }
    return p;
}

// An empty result means no sheet is wanted. With an empty folder, "a/b.pvr.ccz" becomes
// "common/a/b.png" under the sheets folder.
std::string sheetPath(const Options& o, const Job& job) {
    if (o.sheetsDir.empty()) return {};
    std::string folder = job.folder.empty() ? "common" : job.folder;
    std::string name = job.gamePath;
    for (const char* ext : {".ExportJson", ".pvr.ccz", ".jpg", ".png"}) name = dropExtension(name, ext);
    return o.sheetsDir + "/" + folder + "/" + name + ".png";
}

// Cost estimate for ordering: big pictures and fonts first, so threads finish together.
double cost(const Job& job, const ContentInfo& content) {
    // The unit is roughly one pixel drawn: an animation's flat 1e6 weighs as much as a 1000 x 1000
    // picture. Only the order of the jobs depends on it, not what they draw.
    double c = 0;
    for (const FrameJob& f : job.frames) c += double(f.pixelWidth) * f.pixelHeight;
    if (job.section->kind == Kind::Font) c += 2000.0 * (content.textChars.size() + 100) * job.factor;
    if (job.section->kind == Kind::Sound) c += job.section->options.str("synth") == "music" ? 4e6 : 2e5;
    if (job.section->kind == Kind::Animation) c += 1e6;
    return c;
}

}  // namespace

// Every setting starts from a built-in default that a file may override, so a content folder that
// is absent still gives a usable result.
ContentInfo loadContent(const std::string& dir) {
    ContentInfo info;
    engine::AutoreleaseScope scope;
    std::uint64_t layoutHash = 1469598103934665603ull, textHash = layoutHash;
    // Chains each file's relative name and bytes into the running hash, so a change to either
    // shows in the fingerprint. An absent file leaves the hash alone and returns null, which
    // numberAt accepts.
    auto readPlist = [&](const std::string& rel, std::uint64_t& hash) -> engine::Dictionary* {
        std::string path = dir + "/" + rel;
        if (!fs::exists(path)) return nullptr;
        hash = fnv1a(rel + readFile(path), hash);
        return engine::plist::readDictionaryFromFile(path);
    };
    // Machines: the base settings say how many, each machine's settings its resource number.
    int slots = 2, comingSoon = 1;
    if (auto* base = readPlist("GameConfig/GameBase.plist", layoutHash)) {
        slots = int(numberAt(base, "BaseSlotsCount", "", slots));
        comingSoon = int(numberAt(base, "ComingSoonSlotsCount", "", comingSoon));
    }
    info.heroIds.clear();
    // Covers the coming-soon machines too: with the defaults 2 + 1 it visits Slots_0 to Slots_2.
    // The clamp bounds a bad count and ensures at least one pass, so heroIds is not left empty.
    for (int n = 0; n < std::clamp(slots + comingSoon, 1, 32); ++n) {
        std::string name = "Slots_" + std::to_string(n);
        auto* machine = readPlist("GameConfig/" + name + "/" + name + ".plist", layoutHash);
        int hero = int(numberAt(machine, "SlotResID", "", n));
        int res = int(numberAt(machine, "RewardID", "", n));
        if (std::find(info.heroIds.begin(), info.heroIds.end(), hero) == info.heroIds.end()) info.heroIds.push_back(hero);
        MachineLayout layout;
        if (res == 1) layout.baseHeight = 180, layout.rows = 4, layout.wildSize = 3;  // defaults of machine 1
        if (machine) {
            if (auto* counts = dynamic_cast<engine::Array*>(machine->objectForKey("ReelSymbolsCount"))) {
                int rows = 0;
                // The reel with the most symbols sets the row count; counts of 3, 4 and 3 give 4
                // rows.
                for (auto* s : engine::typedItems<engine::String>(counts)) rows = std::max(rows, s->intValue());
                if (rows > 0) layout.rows = rows;
            }
            layout.wildSize = int(numberAt(machine, "SlotsSymbolWildSize", "", layout.wildSize));
        }
        if (auto* ui = readPlist("UI/" + name + "/UI_" + std::to_string(n) + ".plist", layoutHash)) {
            // The 5:3 variant (key "1242_2070") is what types 8 and 6 read first; else the base design.
            for (const char* key : {"1242_2208", "1242_2070"}) {
                // Each read falls back on the value so far, so the second key wins where both
                // exist and the first one stands where the second is absent.
                layout.reelWidth = numberAt(ui, "SlotsReelWidth", key, layout.reelWidth);
                layout.baseHeight = numberAt(ui, "SlotsSymbolBaseHeight", key, layout.baseHeight);
            }
            info.haveLayouts = true;
        }
        // Layouts are keyed by RewardID, not by machine number. The first machine with an id keeps
        // it, and coming-soon machines add none.
        if (n < slots && !info.layouts.count(res)) info.layouts[res] = layout;
    }
    // Layouts 0 and 1 exist after this whatever the files held.
    for (int res : {0, 1})
        if (!info.layouts.count(res)) {
            MachineLayout l;
            if (res == 1) l.baseHeight = 180, l.rows = 4, l.wildSize = 3;
            info.layouts[res] = l;
        }
    std::error_code ec;
    if (fs::is_directory(dir + "/Text", ec))
        for (const auto& e : fs::directory_iterator(dir + "/Text", ec))
            if (e.path().extension() == ".plist") {
                std::string text = readFile(e.path().string());
                // Hashed before parsing, so a text file that does not parse still counts in the
                // fingerprint, though it adds no characters.
                textHash = fnv1a(e.path().filename().string() + text, textHash);
                if (engine::Ref* root = engine::plist::readFromString(text)) {
                    collectStrings(root, info.textChars);
                    info.haveTexts = true;
                }
            }
    info.fingerprint = hex64(layoutHash) + hex64(textHash);
    return info;
}

// Writes all the files of one job. It runs on several threads at once, so it keeps its working
// data in locals and reports through error.
bool produce(const Job& job, const ContentInfo& content, const Options& o, std::string& error) {
    const Section& s = *job.section;
    const std::string out = o.outDir + "/" + job.path;
    // A null key asks encodeCcz for the unenciphered form.
    const TextureKey* key = o.encipher ? &o.key : nullptr;
    switch (s.kind) {
        case Kind::Atlas: {
            std::vector<AtlasInput> frames;
            if (!renderFrames(job, frames, error)) return false;
            Atlas atlas;
            if (!packAtlas(frames, atlas, error)) return false;
            std::vector<std::uint8_t> file = encodeCcz(encodePvr(atlas.texture), key);
            // An atlas path has no extension, so both are added here. The plist names its texture
            // without a folder, so the two files belong side by side.
            if (!writeBytes(out + ".pvr.ccz", file.data(), file.size()) ||
                !writeText(out + ".plist", atlasPlist(atlas, baseName(job.gamePath) + ".pvr.ccz"))) {
                error = "cannot write " + out;
                return false;
            }
            std::string sheet = sheetPath(o, job);
            if (!sheet.empty() && !writeContactSheet(job.path, frames, sheet)) {
                error = "cannot write " + sheet;
                return false;
            }
            return true;
        }
        case Kind::Image:
        case Kind::Texture: {
            std::vector<AtlasInput> frames;
            if (!renderFrames(job, frames, error)) return false;
            // Only the first frame goes into the output file. px refers into frames, which must
            // therefore stay unchanged until the writing is done.
            const Pixels& px = frames.at(0).pixels;
            bool ok;
            // The path's extension picks the encoder. The texture keeps premultiplied pixels,
            // while JPEG and PNG get straight ones.
            if (endsWith(job.path, ".pvr.ccz")) {
                std::vector<std::uint8_t> file = encodeCcz(encodePvr(px), key);
                ok = writeBytes(out, file.data(), file.size());
                if (ok && s.options.flag("plist")) {
                    std::string base = dropExtension(job.gamePath, ".pvr.ccz");
                    // For "ui/a.pvr.ccz" the frame is named "ui/a.png" and the texture
                    // "a.pvr.ccz".
                    ok = writeText(dropExtension(out, ".pvr.ccz") + ".plist",
                                   singleFramePlist(base + ".png", px.width, px.height, baseName(job.gamePath)));
                }
            } else if (endsWith(job.path, ".jpg")) {
                ok = writeJpeg(straight(px), out, 90);
            } else {
                ok = writePng(straight(px), out);
            }
            std::string sheet = sheetPath(o, job);
            if (ok && !sheet.empty()) ok = writeContactSheet(job.path, frames, sheet);
            if (!ok) error = "cannot write " + out;
            return ok;
        }
        case Kind::Font: {
            // The glyphs are the base set, the characters found in the game's texts and those the
            // section lists; the set removes duplicates.
            std::set<char32_t> chars = baseCharacters();
            chars.insert(content.textChars.begin(), content.textChars.end());
            for (char32_t c : decodeUtf8(s.options.str("chars"))) chars.insert(c);
            BitmapFont font;
            std::string page = baseName(dropExtension(job.gamePath, ".fnt")) + ".png";
            if (!buildBitmapFont(chars, s.options.num("size", 48) * job.factor, s.options, page, font, error)) return false;
            if (!writeText(out, font.fnt) || !writePng(font.page, dropExtension(out, ".fnt") + ".png")) {
                error = "cannot write " + out;
                return false;
            }
            return true;
        }
        case Kind::Particle:
            if (!writeText(out, particlePlist(s.options))) {
                error = "cannot write " + out;
                return false;
            }
            return true;
        case Kind::Animation: {
            std::string name = baseName(dropExtension(job.gamePath, ".ExportJson"));
            SkeletonFiles files;
            if (!buildSkeleton(s.options.str("kind"), name, job.factor, files, error)) return false;
            // Keeps the trailing slash. For "hero.ExportJson" the companions are hero0.plist and
            // hero0.png in the same folder.
            std::string dir = out.substr(0, out.rfind('/') + 1);
            if (!writeText(out, files.json) || !writeText(dir + name + "0.plist", files.plist) ||
                !writePng(straight(files.atlas.texture), dir + name + "0.png")) {
                error = "cannot write " + out;
                return false;
            }
            std::string sheet = sheetPath(o, job);
            if (!sheet.empty()) writeContactSheet(job.path, files.frames, sheet);
            return true;
        }
        case Kind::Sound: {
            Audio audio;
            if (!synthesise(s.options, audio, error)) return false;
            std::vector<std::uint8_t> bytes;
            if (endsWith(job.path, ".wav")) {
                bytes = encodeWav(audio);
            } else if (!encodeMp3(audio, s.options.integer("kbps", audio.channels == 2 ? 128 : 96), bytes, error)) {
                return false;
            }
            if (!writeBytes(out, bytes.data(), bytes.size())) {
                error = "cannot write " + out;
                return false;
            }
            return true;
        }
    }
    // Each case returns by itself, so only a kind without a case gets here.
    error = "unknown kind";
    return false;
}

// Problems with the manifest or single jobs come back in report.errors, so the caller must check
// that list to know whether the run succeeded.
RunReport run(const Options& o) {
    auto started = std::chrono::steady_clock::now();
    RunReport report;
    std::error_code missing;
    if (!fs::is_regular_file(o.manifestPath, missing)) {
        report.errors.push_back("no manifest '" + o.manifestPath + "'");
        return report;
    }
    Manifest manifest = parseManifest(readFile(o.manifestPath));
    report.errors = manifest.errors;
    if (manifest.sections.empty()) report.errors.push_back("manifest " + o.manifestPath + " has no sections");
    ContentInfo content = loadContent(o.contentDir);
    std::vector<Job> jobs = expand(manifest, content, report.errors);
    for (const Job& j : jobs)
        for (const FrameJob& f : j.frames)
            if (!painterExists(f.painter))
                report.errors.push_back("line " + std::to_string(f.entry ? f.entry->line : 0) + ": no painter '" + f.painter + "'");
    // Errors are collected up to here so that one run shows them together, and nothing is drawn
    // while there are some.
    if (!report.errors.empty()) return report;

    // Holds pointers into jobs, which must not grow or be reordered from here on.
    std::vector<const Job*> order;
    for (const Job& j : jobs)
        if (o.only.empty() || j.path.find(o.only) != std::string::npos) order.push_back(&j);
    if (!o.only.empty() && order.empty()) {
        report.errors.push_back("--only '" + o.only + "' matched no output");
        return report;
    }
    // Big jobs go first so that a long one is not started last while the other threads sit idle.
    // The stable sort keeps equal costs in job order.
    std::stable_sort(order.begin(), order.end(),
                     [&](const Job* a, const Job* b) { return cost(*a, content) > cost(*b, content); });

    const std::string generator = generatorFingerprint();
    // This goes into every job's hash, so a new key or a switch to or from --plain redraws all
    // kinds of output, not just textures.
    const std::string keyText = o.encipher ? hex64(fnv1a(std::string(reinterpret_cast<const char*>(o.key.words.data()), 16))) : "plain";
    StampStore stamps(o.outDir + "/.artgen-stamps");
    std::atomic<std::size_t> next{0};
    std::atomic<int> made{0}, skipped{0};
    std::mutex lock;
    int finished = 0;  // under `lock`
    // The callback runs with the lock held, which keeps the calls single and the count rising. It
    // must not be called by a thread that already holds the lock.
    auto oneDone = [&]() {
        if (!o.progress) return;
        std::lock_guard<std::mutex> g(lock);
        o.progress(++finished, static_cast<int>(order.size()));
    };
    auto worker = [&]() {
        while (true) {
            // The atomic step gives each index to exactly one worker; one past the end tells the
            // worker to stop.
            std::size_t i = next.fetch_add(1);
            if (i >= order.size()) return;
            const Job& job = *order[i];
            // Only fonts add the content fingerprint, since they take their characters from the
            // text tables. It also covers the layouts, so a layout change redraws fonts too.
            std::string hash = hex64(fnv1a(generator + job.describe() + keyText +
                                           (job.section->kind == Kind::Font ? content.fingerprint : std::string())));
            // A matching stamp is not enough: if one of the job's files has been deleted, the job
            // is drawn again.
            bool present = true;
            for (const std::string& f : job.outputFiles()) present = present && fs::exists(o.outDir + "/" + f);
            const Kind kind = job.section->kind;
            // The other kinds write no sheet. Expecting one from them would make them look
            // incomplete and redraw them on every run.
            std::string sheet = kind == Kind::Atlas || kind == Kind::Animation || kind == Kind::Image || kind == Kind::Texture
                                    ? sheetPath(o, job)
                                    : "";
            if (!sheet.empty()) present = present && fs::exists(sheet);
            if (!o.force && present && stamps.matches(job.path, hash)) {
                ++skipped;
                oneDone();
                continue;
            }
            std::string error;
            if (produce(job, content, o, error)) {
                // Stamped only after the files are written, so a failure does not record the new
                // hash.
                stamps.write(job.path, hash);
                ++made;
            } else {
                // The guard ends with this block, before oneDone() locks the same mutex; holding
                // it longer would deadlock.
                std::lock_guard<std::mutex> g(lock);
                report.errors.push_back(job.path + ": " + error);
            }
            oneDone();
        }
    };
    // hardware_concurrency may return 0 when the count is unknown, hence at least one thread.
    int threads = o.threads > 0 ? o.threads : int(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) pool.emplace_back(worker);
    // The workers use this function's locals by reference, so all must end before the report is
    // completed. The sheet index also waits for the last sheet.
    for (auto& t : pool) t.join();
    if (!o.sheetsDir.empty()) writeSheetIndex(o.sheetsDir);

    // Counts the jobs left after --only, including failed ones, so it can exceed made plus
    // skipped. The totals per kind below count the same jobs.
    report.outputs = int(order.size());
    report.made = made;
    report.skipped = skipped;
    for (const Job* j : order) {
        report.byKind[kindName(j->section->kind)]++;
        report.pictures[kindName(j->section->kind)] += int(j->frames.size());
    }
    report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return report;
}

}  // namespace artgen
