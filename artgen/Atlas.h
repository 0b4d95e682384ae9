#pragma once
// Texture atlases: frames trimmed of their transparent border, packed with stb_rect_pack into one
// power-of-two texture, and described by the standard atlas property list (format 2).

#include <string>
#include <vector>

#include "artgen/Canvas.h"

namespace artgen {

struct AtlasInput {
    std::string name;  // frame name, as the game asks for it
    Pixels pixels;     // premultiplied
};

struct PackedFrame {
    std::string name;
    int sourceWidth = 0, sourceHeight = 0;  // untrimmed size in pixels
    int trimX = 0, trimY = 0;               // top-left of the kept rectangle in the source
    int width = 0, height = 0;              // kept rectangle
    int x = 0, y = 0;                       // its place in the texture (top-left origin)
    // Centre of the kept rectangle relative to the source's centre, y up (the plist "offset").
    [[nodiscard]] double offsetX() const { return trimX + width / 2.0 - sourceWidth / 2.0; }
    [[nodiscard]] double offsetY() const { return sourceHeight / 2.0 - (trimY + height / 2.0); }
};

struct Atlas {
    Pixels texture;  // premultiplied
    std::vector<PackedFrame> frames;
};

// The smallest kept rectangle of a picture (at least 1x1, even when fully transparent).
void trimRect(const Pixels& px, int& x, int& y, int& w, int& h);
// Packs the frames; false with a reason when they do not fit into 4096 x 4096.
bool packAtlas(const std::vector<AtlasInput>& inputs, Atlas& atlas, std::string& error);
// The atlas property list naming the texture file (relative to the plist's folder).
std::string atlasPlist(const Atlas& atlas, const std::string& textureFileName);
// A property list with one frame covering a whole single image.
std::string singleFramePlist(const std::string& frameName, int width, int height, const std::string& textureFileName);
std::string xmlEscape(const std::string& text);

}  // namespace artgen
