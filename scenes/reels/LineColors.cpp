/*
 * Looks up the colour of a pay line in a fixed table and decides from the screen's resolution type
 * whether lines are outlined. lineColorValue() goes through lineColor(), so the packed and the
 * plain colour of an index agree.
 */
#include "scenes/reels/LineColors.h"

#include "config/VnResolutionHelper.h"

namespace reels {

namespace {

constexpr engine::Color3B kColors[kLineColorCount] = {
    {255, 0, 0},     {0, 255, 153},   {255, 0, 204},   {255, 205, 156}, {102, 0, 255},
    {153, 221, 18},  {255, 102, 0},   {0, 153, 255},   {165, 101, 228}, {255, 204, 0},
    {0, 255, 255},   {51, 255, 0},    {204, 0, 255},   {0, 153, 102},   {255, 153, 0},
    {78, 91, 255},   {255, 60, 0},    {204, 153, 255}, {115, 200, 115}, {255, 230, 230},
    {153, 204, 255}, {220, 54, 110},  {255, 255, 153}, {51, 204, 204},  {205, 68, 0},
    {115, 221, 221}, {238, 105, 105}, {175, 255, 95},  {255, 176, 97},  {221, 54, 54},
    {161, 255, 255}, {0, 102, 255},   {204, 255, 102}, {255, 0, 102},   {0, 142, 173},
    {133, 69, 230},  {255, 238, 120}, {42, 172, 214},  {133, 133, 255}, {51, 0, 255},
    {102, 204, 153}, {228, 228, 0},   {255, 129, 159}, {133, 190, 23},  {139, 139, 255},
    {0, 187, 154},   {204, 255, 0},   {255, 68, 162},  {0, 204, 255},   {153, 255, 204},
};

}  // namespace

engine::Color3B lineColor(int lineIndex) {
    // In C++ the remainder of a negative number is negative, so one % is not enough: -1 gives -1,
    // then 49 after the addition. An index of 50 gives 0.
    const int i = ((lineIndex % kLineColorCount) + kLineColorCount) % kLineColorCount;
    return kColors[i];
}

int lineColorValue(int lineIndex) {
    const engine::Color3B c = lineColor(lineIndex);
    return c.r | (c.g << 8) | (c.b << 16);
}

bool drawsOutlines() {
    const int type = vantorel::VnResolutionHelper::sharedResolutionHelper()->getResolutionType();
    return type != vantorel::kVnResolution480x800 && type != vantorel::kVnResolution480x854;
}

}  // namespace reels
