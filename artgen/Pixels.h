#pragma once
// A picture in memory: RGBA8888, rows top to bottom.

#include <cstdint>
#include <vector>

namespace artgen {

struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // premultiplied or straight, as the flag says
    bool premultiplied = true;
};

}  // namespace artgen
