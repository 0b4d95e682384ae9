/*
 * Turns pictures into one texture plus the property list that says where each frame lies in it.
 * packAtlas trims the inputs with trimRect, tries growing pages until the packer accepts one, then
 * copies the pixels and fills in the frame positions. atlasPlist has to run after it, because it
 * prints those positions. singleFramePlist needs no packing and writes the same layout for a whole
 * image. Both lists share the head, frame entry and metadata helpers, so a format change belongs
 * there.
 */
#include "artgen/Atlas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

namespace artgen {

namespace {

constexpr int kPadding = 2;  // pixels between frames; the first ring repeats the frame's edge
constexpr int kMaxSide = 4096;

// Prints without trailing zeros, so 12.0 becomes 12 and -3.5 stays -3.5.
std::string fmt(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

const char* kPlistHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n<dict>\n";

// Appends one frame. x and y are places in the texture, sx and sy places in the untrimmed source;
// both rectangles share w and h because trimming cuts without scaling. For a 100 pixel wide source
// kept from column 10 for 60 columns, ox is 10 + 30 - 50 = -10.
void frameEntry(std::string& o, const std::string& name, int x, int y, int w, int h, double ox, double oy, int sx, int sy,
                int sw, int sh) {
    o += "        <key>" + xmlEscape(name) + "</key>\n        <dict>\n";
    o += "            <key>frame</key>\n            <string>{{" + std::to_string(x) + "," + std::to_string(y) + "},{" +
         std::to_string(w) + "," + std::to_string(h) + "}}</string>\n";
    o += "            <key>offset</key>\n            <string>{" + fmt(ox) + "," + fmt(oy) + "}</string>\n";
    o += "            <key>rotated</key>\n            <false/>\n";
    o += "            <key>sourceColorRect</key>\n            <string>{{" + std::to_string(sx) + "," + std::to_string(sy) +
         "},{" + std::to_string(w) + "," + std::to_string(h) + "}}</string>\n";
    o += "            <key>sourceSize</key>\n            <string>{" + std::to_string(sw) + "," + std::to_string(sh) +
         "}</string>\n        </dict>\n";
}

// Also closes the outer dictionary and the document, so nothing may be appended after it.
void metadata(std::string& o, int w, int h, const std::string& texture) {
    o += "    <key>metadata</key>\n    <dict>\n";
    o += "        <key>format</key>\n        <integer>2</integer>\n";
    o += "        <key>textureFileName</key>\n        <string>" + xmlEscape(texture) + "</string>\n";
    o += "        <key>size</key>\n        <string>{" + std::to_string(w) + "," + std::to_string(h) + "}</string>\n";
    o += "    </dict>\n</dict>\n</plist>\n";
}

int nextPow2(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

}  // namespace

// Works on the input one character at a time, so the ampersands it adds are not escaped again.
// Quotes pass through, which is valid in element text but would not be inside an attribute.
std::string xmlEscape(const std::string& text) {
    std::string o;
    for (char ch : text) {
        if (ch == '&') o += "&amp;";
        else if (ch == '<') o += "&lt;";
        else if (ch == '>') o += "&gt;";
        else o += ch;
    }
    return o;
}

void trimRect(const Pixels& px, int& x0, int& y0, int& w, int& h) {
    // The bounds start inverted: the first visible pixel sets all four, and a maxX still at -1
    // after the scan means that no pixel had alpha.
    int minX = px.width, minY = px.height, maxX = -1, maxY = -1;
    for (int y = 0; y < px.height; ++y) {
        const std::uint8_t* row = &px.rgba[std::size_t(y) * px.width * 4];
        for (int x = 0; x < px.width; ++x)
            if (row[x * 4 + 3] != 0) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    }
    // A 1x1 rectangle, not an empty one, keeps the clamp to width - 1 in packAtlas a valid range.
    if (maxX < 0) {
        x0 = y0 = 0;
        w = h = 1;
        return;
    }
    x0 = minX;
    y0 = minY;
    w = maxX - minX + 1;
    h = maxY - minY + 1;
}

// Index i links inputs, atlas.frames and the rectangle ids, so their order must not change in
// between. On failure the frames hold trim data but no positions, and the texture is untouched.
bool packAtlas(const std::vector<AtlasInput>& inputs, Atlas& atlas, std::string& error) {
    atlas.frames.clear();
    std::vector<stbrp_rect> rects(inputs.size());
    long area = 0;
    int widest = 1, tallest = 1;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        PackedFrame f;
        f.name = inputs[i].name;
        f.sourceWidth = inputs[i].pixels.width;
        f.sourceHeight = inputs[i].pixels.height;
        trimRect(inputs[i].pixels, f.trimX, f.trimY, f.width, f.height);
        atlas.frames.push_back(f);
        rects[i].id = int(i);
        // Padding goes on both sides, so a 100x50 frame reserves 104x54.
        rects[i].w = f.width + 2 * kPadding;
        rects[i].h = f.height + 2 * kPadding;
        area += long(rects[i].w) * rects[i].h;
        widest = std::max(widest, rects[i].w);
        tallest = std::max(tallest, rects[i].h);
    }
    // Try power-of-two sizes from the smallest that could hold the area, wide before tall.
    int side = nextPow2(std::max({widest, int(std::sqrt(double(area))), 16}));
    // Four 100x100 frames reserve 43264 pixels, whose root 208 gives side 256. 256x128 has room
    // for one row of two, so 256x256 is taken. A frame too wide for kMaxSide starts the side
    // beyond the limit and goes straight to the error.
    for (; side <= kMaxSide; side <<= 1) {
        for (int height : {side / 2, side}) {
            if (height < tallest) continue;
            std::vector<stbrp_node> nodes(side);
            stbrp_context ctx;
            stbrp_init_target(&ctx, side, height, nodes.data(), int(nodes.size()));
            for (auto& r : rects) r.was_packed = 0;
            if (!stbrp_pack_rects(&ctx, rects.data(), int(rects.size()))) continue;
            atlas.texture.width = side;
            atlas.texture.height = height;
            atlas.texture.premultiplied = true;
            atlas.texture.rgba.assign(std::size_t(side) * height * 4, 0);
            for (const stbrp_rect& r : rects) {
                PackedFrame& f = atlas.frames[r.id];
                const Pixels& src = inputs[r.id].pixels;
                f.x = r.x + kPadding;
                f.y = r.y + kPadding;
                // Copy the kept rectangle, repeating its edge one pixel outwards so filtering at
                // the frame's border never picks up a neighbour.
                for (int dy = -1; dy <= f.height; ++dy)
                    for (int dx = -1; dx <= f.width; ++dx) {
                        // The clamp maps dx = -1 to the first kept column and dx = f.width to the
                        // last, which produces the repeated edge.
                        int sx = f.trimX + std::clamp(dx, 0, f.width - 1);
                        int sy = f.trimY + std::clamp(dy, 0, f.height - 1);
                        const std::uint8_t* s = &src.rgba[(std::size_t(sy) * src.width + sx) * 4];
                        std::uint8_t* d = &atlas.texture.rgba[(std::size_t(f.y + dy) * side + (f.x + dx)) * 4];
                        std::copy(s, s + 4, d);
                    }
            }
            return true;
        }
    }
    error = "frames do not fit into " + std::to_string(kMaxSide) + "x" + std::to_string(kMaxSide);
    return false;
}

std::string atlasPlist(const Atlas& atlas, const std::string& textureFileName) {
    std::string o = kPlistHead;
    o += "    <key>frames</key>\n    <dict>\n";
    for (const PackedFrame& f : atlas.frames)
        frameEntry(o, f.name, f.x, f.y, f.width, f.height, f.offsetX(), f.offsetY(), f.trimX, f.trimY, f.sourceWidth,
                   f.sourceHeight);
    o += "    </dict>\n";
    metadata(o, atlas.texture.width, atlas.texture.height, textureFileName);
    return o;
}

// The frame fills the texture untrimmed, so its position and offset are zero.
std::string singleFramePlist(const std::string& frameName, int width, int height, const std::string& textureFileName) {
    std::string o = kPlistHead;
    o += "    <key>frames</key>\n    <dict>\n";
    frameEntry(o, frameName, 0, 0, width, height, 0, 0, 0, 0, width, height);
    o += "    </dict>\n";
    metadata(o, width, height, textureFileName);
    return o;
}

}  // namespace artgen
