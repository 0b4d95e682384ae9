/*
 * Builds the data for two cut-out animations, a breaking jar and an opening chest: painted frames,
 * a packed atlas, its plist and a JSON description of bones and keyframes. A recipe function fills
 * lists of pictures, bones and animations in base-design units; buildSkeleton then paints and
 * packs the pictures and writes the rest as text, applying the scale factor on the way. The lists
 * are tied together by strings and indexes: tracks name bones, bones name pictures, and keys pick
 * a picture by its place in the bone's list. A renamed item must therefore be renamed wherever it
 * is used.
 */
#include "artgen/Skeleton.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

#include "artgen/Painters.h"

namespace artgen {

namespace {

// One pose of a bone. The recipes fill it by position, so the field order matters: {18, -80, -60,
// 1, 1, -40, 0, 0, "sineOut"} means frame 18, x -80, y -60, scale 1 by 1, rotation -40, opacity 0,
// display 0. Values left off the end take the defaults below.
struct Key {
    int frame;
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, opacity = 255;
    // Index from 0 into the bone's displays.
    int display = 0;
    // Points at string literals, so copied keys stay valid.
    const char* easing = "linear";
};

struct Bone {
    std::string name, parent;
    std::vector<std::string> displays;  // frame names
    double x = 0, y = 0;                // rest position, base-design points, y up
    int z = 0;
};

// Each track the recipes build has its keys in rising frame order, the first at 0 and the last at
// the animation's duration. Keep to this when changing a duration.
struct Track {
    std::string bone;
    std::vector<Key> keys;
};

struct Animation {
    std::string name;
    int duration;  // frames
    bool loop;
    std::vector<Track> tracks;
};

struct Picture {
    std::string name;
    double w, h;  // base-design points
    // Called from buildSkeleton after the recipe has returned, so it must not capture the recipe's
    // locals by reference.
    std::function<void(Canvas&)> draw;
};

// Four significant digits keep the text short: 66.6667 becomes 66.67. Values next to zero,
// negative zero included, are written as 0, not as -0 or a tiny exponent.
std::string num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4g", std::abs(v) < 1e-9 ? 0.0 : v);
    return buf;
}

// Escapes quotes and backslashes only, so the text must hold no control characters.
std::string jsonString(const std::string& s) {
    std::string o = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') o += '\\';
        o += c;
    }
    return o + "\"";
}

// The jar split along a jagged crack; side -1 keeps the left part, +1 the right.
void jarHalf(Canvas& c, int side) {
    cairo_t* cr = c.cr();
    double w = c.width(), h = c.height();
    cairo_save(cr);
    cairo_move_to(cr, w / 2, 0);
    const double zig[] = {0.08, -0.06, 0.07, -0.05, 0.06, -0.04};
    // Offsets are shares of the width: on a canvas 220 wide the first point lies at 110 + 17.6 =
    // 127.6. Both sides use the same points, so the halves meet along one edge.
    for (int i = 0; i < 6; ++i) cairo_line_to(cr, w / 2 + zig[i] * w, h * (i + 1) / 6.0);
    cairo_line_to(cr, w / 2, h);
    cairo_line_to(cr, side < 0 ? 0 : w, h);
    cairo_line_to(cr, side < 0 ? 0 : w, 0);
    cairo_close_path(cr);
    cairo_clip(cr);
    // The whole jar is painted for either side and the clip keeps one half. The restore below
    // lifts the clip again.
    drawJar(c, w * 0.05, h * 0.05, w * 0.9, h * 0.9, false);
    cairo_restore(cr);
}

// The order fixes the gem bone's display indexes, so reordering changes which diamond each
// numbered animation shows.
const char* kGemColours[4] = {"sapphire", "ruby", "amethyst", "emerald"};  // diamond types 1..4

// Appends to pics and anims but replaces bones. Both jar halves have canvases of one size and the
// same rest position, so they form a whole jar at frame 0.
void chestBreak(std::vector<Picture>& pics, std::vector<Bone>& bones, std::vector<Animation>& anims) {
    pics.push_back({"ChestBreak/jar_left.png", 220, 250, [](Canvas& c) { jarHalf(c, -1); }});
    pics.push_back({"ChestBreak/jar_right.png", 220, 250, [](Canvas& c) { jarHalf(c, 1); }});
    pics.push_back({"ChestBreak/flash.png", 320, 320, [](Canvas& c) {
                        radialLight(c.cr(), c.width() / 2, c.height() / 2, c.width() / 2, parseColour("yellow", {}), 1);
                    }});
    pics.push_back({"ChestBreak/dust.png", 260, 260, [](Canvas& c) {
                        for (int i = 0; i < 8; ++i) {
                            double a = i * M_PI / 4, r = c.width() * 0.36;
                            // Eight small stars, 45 degrees apart on a ring, gather in one path
                            // that the single fill below paints.
                            starPath(c.cr(), c.width() / 2 + r * std::cos(a), c.height() / 2 + r * std::sin(a), 12, 4, 4);
                        }
                        cairo_set_source_rgba(c.cr(), 1, 0.95, 0.7, 0.9);
                        cairo_fill(c.cr());
                    }});
    std::vector<std::string> gems;
    for (int i = 0; i < 4; ++i) {
        std::string name = std::string("ChestBreak/gem_") + kGemColours[i] + ".png";
        gems.push_back(name);
        Rgb col = parseColour(kGemColours[i], {});
        // The colour is captured by value because col is gone by the time the picture is drawn.
        pics.push_back({name, 110, 110, [col](Canvas& c) { drawGem(c, c.width() / 2, c.height() / 2, c.width() * 0.44, col); }});
    }
    bones = {
        {"flash", "", {"ChestBreak/flash.png"}, 0, 0, 0},
        {"jar_left", "", {"ChestBreak/jar_left.png"}, 0, 0, 1},
        {"jar_right", "", {"ChestBreak/jar_right.png"}, 0, 0, 2},
        {"gem", "", gems, 0, 10, 3},
        {"dust", "", {"ChestBreak/dust.png"}, 0, 0, 4},
    };
    for (int t = 1; t <= 4; ++t) {
        // The tap: the jar bursts, the halves fall away and the diamond leaps out (0.6 s).
        Animation a{"ChestBreak" + std::to_string(t), 18, false, {}};
        // y points up, so -60 moves the half down while it turns and fades out; the right half
        // mirrors x and rotation.
        a.tracks.push_back({"jar_left", {{0, 0, 0, 1, 1, 0, 255}, {18, -80, -60, 1, 1, -40, 0, 0, "sineOut"}}});
        a.tracks.push_back({"jar_right", {{0, 0, 0, 1, 1, 0, 255}, {18, 80, -60, 1, 1, 40, 0, 0, "sineOut"}}});
        // Peaks at frame 4, then keeps growing while it fades, so the light seems to spread.
        a.tracks.push_back({"flash", {{0, 0, 0, 0.3, 0.3, 0, 0}, {4, 0, 0, 1.3, 1.3, 0, 255, 0, "sineOut"},
                                      {18, 0, 0, 1.6, 1.6, 0, 0, 0, "sineIn"}}});
        // Names count from 1 and displays from 0: ChestBreak3 uses display 2, the amethyst. The
        // gem overshoots to 1.15 at frame 8 and settles at 1.
        a.tracks.push_back({"gem", {{0, 0, 0, 0.2, 0.2, 0, 0, t - 1}, {8, 0, 50, 1.15, 1.15, 0, 255, t - 1, "backOut"},
                                    {18, 0, 60, 1, 1, 0, 255, t - 1}}});
        a.tracks.push_back({"dust", {{0, 0, 0, 0.6, 0.6, 0, 0}, {3, 0, 0, 0.9, 0.9, 10, 255},
                                     {18, 0, 0, 1.8, 1.8, 40, 0, 0, "sineOut"}}});
        anims.push_back(a);
    }
    for (int t = 1; t <= 4; ++t) {
        // The end-of-game reveal: the jar fades and its diamond stays in view.
        Animation a{"ChestBreak_Fade" + std::to_string(t), 15, false, {}};
        a.tracks.push_back({"jar_left", {{0, 0, 0, 1, 1, 0, 255}, {15, 0, 0, 1, 1, 0, 0, 0, "sineIn"}}});
        a.tracks.push_back({"jar_right", {{0, 0, 0, 1, 1, 0, 255}, {15, 0, 0, 1, 1, 0, 0, 0, "sineIn"}}});
        a.tracks.push_back({"flash", {{0, 0, 0, 0.5, 0.5, 0, 0}, {6, 0, 0, 0.9, 0.9, 0, 160}, {15, 0, 0, 1, 1, 0, 0}}});
        a.tracks.push_back({"gem", {{0, 0, 0, 0.3, 0.3, 0, 0, t - 1}, {15, 0, 10, 1, 1, 0, 255, t - 1, "backOut"}}});
        // Holds the dust at opacity 0 throughout. The track is needed because the bone's rest
        // opacity is written as 255.
        a.tracks.push_back({"dust", {{0, 0, 0, 1, 1, 0, 0}, {15, 0, 0, 1, 1, 0, 0}}});
        anims.push_back(a);
    }
}

void chestOpen(std::vector<Picture>& pics, std::vector<Bone>& bones, std::vector<Animation>& anims) {
    // The chest starts half a canvas above the top edge and is 1.45 canvases tall. At a height of
    // 150 it spans -75 to 142.5, so about its upper third is cut off.
    pics.push_back({"ChestOpen/box.png", 240, 150, [](Canvas& c) {
                        // The chest body without its lid: drawn open, so only the box shows.
                        drawChest(c, c.width() * 0.04, -c.height() * 0.5, c.width() * 0.92, c.height() * 1.45, true, false);
                    }});
    pics.push_back({"ChestOpen/lid.png", 240, 90, [](Canvas& c) {
                        cairo_t* cr = c.cr();
                        double w = c.width(), h = c.height();
                        roundedRect(cr, w * 0.04, h * 0.1, w * 0.92, h * 0.8, w * 0.05);
                        setPattern(cr, verticalGradient(0, h, parseColour("wood", {}).lighter(0.3), parseColour("wood", {}).darker(0.3)));
                        cairo_fill(cr);
                        drawGoldFrame(c, w * 0.04, h * 0.1, w * 0.92, h * 0.8, w * 0.05, h * 0.08);
                    }});
    pics.push_back({"ChestOpen/glow_gold.png", 300, 300, [](Canvas& c) {
                        radialLight(c.cr(), c.width() / 2, c.height() / 2, c.width() / 2, parseColour("yellow", {}), 1);
                    }});
    pics.push_back({"ChestOpen/glow_dark.png", 300, 300, [](Canvas& c) {
                        radialLight(c.cr(), c.width() / 2, c.height() / 2, c.width() / 2, parseColour("violet", {}), 1);
                    }});
    pics.push_back({"ChestOpen/coins.png", 200, 120, [](Canvas& c) {
                        // Seven coins with centres from 0.18 to 0.84 of the width; the sine varies
                        // their height so they look heaped, not lined up.
                        for (int i = 0; i < 7; ++i)
                            drawCoin(c, c.width() * (0.18 + 0.11 * i), c.height() * (0.62 - 0.18 * std::sin(i * 0.9)),
                                     c.height() * 0.22, std::cos(i * 0.7));
                    }});
    pics.push_back({"ChestOpen/skull.png", 140, 140, [](Canvas& c) { drawSkull(c, c.width() / 2, c.height() / 2, c.width() * 0.46); }});
    pics.push_back({"ChestOpen/sparkle.png", 120, 120, [](Canvas& c) {
                        drawStarShape(c, c.width() / 2, c.height() / 2, c.width() * 0.45, parseColour("cream", {}));
                    }});
    // Coins, skull and lid hang from the box, which is listed before them. The glow's first
    // picture is the gold one for coins, the second the dark one for the skull.
    bones = {
        {"glow", "", {"ChestOpen/glow_gold.png", "ChestOpen/glow_dark.png"}, 0, 10, 0},
        {"box", "", {"ChestOpen/box.png"}, 0, -40, 1},
        {"coins", "box", {"ChestOpen/coins.png"}, 0, 30, 2},
        {"skull", "box", {"ChestOpen/skull.png"}, 0, 30, 3},
        {"lid", "box", {"ChestOpen/lid.png"}, 0, 90, 4},
        {"sparkle", "", {"ChestOpen/sparkle.png"}, 40, 60, 5},
    };
    // Adds one opening animation: the lid lifts in the first third, the treasure rises until the
    // second, and the last third settles.
    auto grow = [&](const std::string& name, int frames, bool skull) {
        Animation a{name, frames, false, {}};
        // Integer division: 30 frames give keys at 10 and 20, 8 frames give 2 and 5. Below 3
        // frames f1 would be 0 and share a frame with the first key.
        int f1 = frames / 3, f2 = frames * 2 / 3;
        a.tracks.push_back({"box", {{0, 0, 0, 1, 1, 0, 255}, {frames, 0, 0, 1, 1, 0, 255}}});
        a.tracks.push_back({"lid", {{0, 0, 0, 1, 1, 0, 255}, {f1, -10, 40, 1, 0.8, -18, 255, 0, "backOut"},
                                    {frames, -12, 44, 1, 0.8, -20, 255}}});
        a.tracks.push_back({"glow", {{0, 0, 0, 0.4, 0.4, 0, 0, skull ? 1 : 0}, {f1, 0, 20, 1.2, 1.2, 0, 255, skull ? 1 : 0, "sineOut"},
                                     {frames, 0, 20, 1, 1, 0, 220, skull ? 1 : 0}}});
        a.tracks.push_back({skull ? "skull" : "coins", {{0, 0, -20, 0.3, 0.3, 0, 0}, {f1, 0, -10, 0.5, 0.5, 0, 120},
                                                        {f2, 0, 70, 1.15, 1.15, 0, 255, 0, "backOut"},
                                                        {frames, 0, 60, 1, 1, 0, 255}}});
        // The treasure not in use gets a track of its own at opacity 0, since both bones belong to
        // the same armature.
        a.tracks.push_back({skull ? "coins" : "skull", {{0, 0, 0, 1, 1, 0, 0}, {frames, 0, 0, 1, 1, 0, 0}}});
        // The skull version keeps the sparkle invisible throughout. The choice is written with
        // doubles because a run-time int would be a narrowing conversion inside these braces.
        a.tracks.push_back({"sparkle", {{0, 40, 60, 0.2, 0.2, 0, 0}, {f2, 40, 80, 1, 1, 90, skull ? 0.0 : 255.0},
                                        {frames, 40, 90, 0.4, 0.4, 180, 0}}});
        anims.push_back(a);
    };
    auto wait = [&](const std::string& name, bool skull) {
        // Idle loop after opening: the treasure bobs and the glow breathes.
        Animation a{name, 30, true, {}};
        a.tracks.push_back({"box", {{0, 0, 0, 1, 1, 0, 255}, {30, 0, 0, 1, 1, 0, 255}}});
        // The same lid pose that grow ends on, so the two animations join without a jump. Change
        // both together.
        a.tracks.push_back({"lid", {{0, -12, 44, 1, 0.8, -20, 255}, {30, -12, 44, 1, 0.8, -20, 255}}});
        // First and last keys are equal, so the loop has no seam; the middle key makes the glow
        // larger but fainter.
        a.tracks.push_back({"glow", {{0, 0, 20, 1, 1, 0, 220, skull ? 1 : 0}, {15, 0, 20, 1.1, 1.1, 0, 150, skull ? 1 : 0, "sineInOut"},
                                     {30, 0, 20, 1, 1, 0, 220, skull ? 1 : 0, "sineInOut"}}});
        a.tracks.push_back({skull ? "skull" : "coins", {{0, 0, 60, 1, 1, skull ? -6.0 : 0.0, 255},
                                                        {15, 0, 68, 1, 1, skull ? 6.0 : 0.0, 255, 0, "sineInOut"},
                                                        {30, 0, 60, 1, 1, skull ? -6.0 : 0.0, 255, 0, "sineInOut"}}});
        a.tracks.push_back({skull ? "coins" : "skull", {{0, 0, 0, 1, 1, 0, 0}, {30, 0, 0, 1, 1, 0, 0}}});
        // Rotation ends at 180 but starts at 0. The jump at the loop point goes unseen because
        // opacity is 0 at both ends.
        a.tracks.push_back({"sparkle", {{0, 40, 80, 0.3, 0.3, 0, 0}, {10, 40, 85, 0.8, 0.8, 60, skull ? 0.0 : 255.0},
                                        {20, 40, 90, 0.3, 0.3, 120, 0}, {30, 40, 80, 0.3, 0.3, 180, 0}}});
        anims.push_back(a);
    };
    // At 30 frames a second this lasts 1 s and the quick form about 0.27 s. Both end in the same
    // pose, so either can lead into the Wait loop.
    grow("ChestOpen_Coins_Grow", 30, false);
    grow("ChestOpen_Coins_QuickGrow", 8, false);
    wait("ChestOpen_Coins_Wait", false);
    grow("ChestOpen_Skrull_Grow", 24, true);
    grow("ChestOpen_Skrull_QuickGrow", 8, true);
    wait("ChestOpen_Skrull_Wait", true);
}

}  // namespace

// Fills out in memory and writes no files. An unknown kind returns false with out untouched; a
// failed packing returns false after the frames were replaced but before the plist and JSON are
// set, so out is complete only on true.
bool buildSkeleton(const std::string& kind, const std::string& name, double factor, SkeletonFiles& out,
                   std::string& error) {
    std::vector<Picture> pics;
    std::vector<Bone> bones;
    std::vector<Animation> anims;
    if (kind == "chestbreak")
        chestBreak(pics, bones, anims);
    else if (kind == "chestopen")
        chestOpen(pics, bones, anims);
    else {
        error = "unknown animation kind '" + kind + "'";
        return false;
    }
    out.frames.clear();
    for (const Picture& p : pics) {
        // Rounded to whole pixels and kept at 1 or more, so a tiny factor can't produce an empty
        // canvas: 110 * 0.004 = 0.44 rounds to 0 and becomes 1.
        int pw = std::max(1, int(std::lround(p.w * factor))), ph = std::max(1, int(std::lround(p.h * factor)));
        Canvas c(pw, ph, factor);
        p.draw(c);
        out.frames.push_back({p.name, c.pixels(true)});
    }
    if (!packAtlas(out.frames, out.atlas, error)) return false;
    // The plist and JSON refer to the files by these names, so the caller must save the image as
    // name + "0.png" and the plist as name + "0.plist".
    const std::string texture = name + "0.png";
    out.plist = atlasPlist(out.atlas, texture);

    // Durations and key frames are counted in this unit, so changing it changes the speed of every
    // animation: 18 frames last 0.6 s at 30.
    const int frameRate = 30;
    std::string j = "{\n  \"format\": \"vantorel-skeleton\",\n  \"version\": 1,\n";
    j += "  \"texture\": " + jsonString(texture) + ",\n  \"frameList\": " + jsonString(name + "0.plist") + ",\n";
    j += "  \"armatures\": [\n    {\n      \"name\": " + jsonString(name) + ",\n      \"bones\": [\n";
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const Bone& b = bones[i];
        // Rest positions are scaled like the pictures, so the parts still fit together at any
        // factor. The remaining rest values are fixed, and the keys carry the motion.
        j += "        {\"name\": " + jsonString(b.name) + ", \"parent\": " + jsonString(b.parent) +
             ", \"z\": " + std::to_string(b.z) + ", \"x\": " + num(b.x * factor) + ", \"y\": " + num(b.y * factor) +
             ", \"scaleX\": 1, \"scaleY\": 1, \"rotation\": 0, \"opacity\": 255, \"display\": 0, \"displays\": [";
        for (std::size_t d = 0; d < b.displays.size(); ++d) j += (d ? ", " : "") + jsonString(b.displays[d]);
        // JSON allows no comma after the last element, hence the test here and in the loops below.
        j += "]}" + std::string(i + 1 < bones.size() ? "," : "") + "\n";
    }
    j += "      ]\n    }\n  ],\n  \"animations\": [\n";
    for (std::size_t i = 0; i < anims.size(); ++i) {
        const Animation& a = anims[i];
        j += "    {\"name\": " + jsonString(a.name) + ", \"armature\": " + jsonString(name) +
             ", \"duration\": " + std::to_string(a.duration) + ", \"frameRate\": " + std::to_string(frameRate) +
             ", \"loop\": " + (a.loop ? "true" : "false") + ",\n     \"tracks\": [\n";
        for (std::size_t t = 0; t < a.tracks.size(); ++t) {
            const Track& tr = a.tracks[t];
            j += "       {\"bone\": " + jsonString(tr.bone) + ", \"keys\": [";
            for (std::size_t k = 0; k < tr.keys.size(); ++k) {
                const Key& key = tr.keys[k];
                // Only x and y are lengths and take the factor; scale, rotation and opacity don't
                // depend on size. At factor 0.5 the left jar half's -80, -60 is written as -40,
                // -30.
                j += std::string(k ? ", " : "") + "{\"frame\": " + std::to_string(key.frame) + ", \"x\": " +
                     num(key.x * factor) + ", \"y\": " + num(key.y * factor) + ", \"scaleX\": " + num(key.scaleX) +
                     ", \"scaleY\": " + num(key.scaleY) + ", \"rotation\": " + num(key.rotation) +
                     ", \"opacity\": " + num(key.opacity) + ", \"display\": " + std::to_string(key.display) +
                     ", \"easing\": " + jsonString(key.easing) + "}";
            }
            j += "]}" + std::string(t + 1 < a.tracks.size() ? "," : "") + "\n";
        }
        j += "     ]}" + std::string(i + 1 < anims.size() ? "," : "") + "\n";
    }
    j += "  ]\n}\n";
    out.json = j;
    return true;
}

}  // namespace artgen
