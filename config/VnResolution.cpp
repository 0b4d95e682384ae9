/*
 * Maps resolution types to their portrait size and folder through one constant table, which the
 * free functions and VnResolution all read. Sizes are stored in portrait, and VnResolution swaps
 * them according to the current device frame.
 */
#include "config/VnResolution.h"

#include "config/VnResolutionHelper.h"

namespace vantorel {

namespace {
struct TypeInfo {
    VnResolutionType type;
    float width, height;
    const char* folder;
};

// The order matters: infoOf falls back to the fourth row by index, so a row inserted before it
// would change the fallback.
constexpr TypeInfo kTypes[] = {
    {kVnResolution640x960, 640, 960, "640x960"},     {kVnResolution640x1136, 640, 1136, "640x1136"},
    {kVnResolution750x1334, 750, 1334, "750x1334"},  {kVnResolution480x800, 480, 800, "480x800"},
    {kVnResolution480x854, 480, 854, "480x854"},     {kVnResolution768x1280, 768, 1280, "768x1280"},
    {kVnResolution768x1366, 768, 1366, "768x1366"},  {kVnResolution768x1024, 768, 1024, "768x1024"},
    {kVnResolution1536x2048, 1536, 2048, "1536x2048"},
};

// Unknown types behave as the smallest Android screen.
const TypeInfo& infoOf(VnResolutionType type) {
    for (const TypeInfo& t : kTypes)
        if (t.type == type) return t;
    // The base design keys 0 to 2 have no row either, so they also get 480 x 800.
    return kTypes[3];
}
}  // namespace

engine::Size portraitSizeOfResolutionType(VnResolutionType type) {
    const TypeInfo& t = infoOf(type);
    return {t.width, t.height};
}

std::string defaultFolderOfResolutionType(VnResolutionType type) { return infoOf(type).folder; }

bool isResolutionTypeInFamily(VnResolutionType type, unsigned family) {
    // The range is checked first because shifting by a negative count or by 32 and more is
    // undefined. Type 4 gives bit 0x10, which is in the phone set 0x38.
    return type >= 0 && type < 32 && (family & (1u << type)) != 0;
}

VnResolution* VnResolution::create(VnResolutionType type) { return engine::autoreleased(new VnResolution(type)); }

engine::Size VnResolution::getResolutionSize() const {
    engine::Size s = portraitSizeOfResolutionType(type_);
    // The orientation is read on each call, so the same object can give 480 x 800 and later 800 x
    // 480.
    if (VnResolutionHelper::isLandscapeOrientation()) return {s.height, s.width};
    return s;
}

}  // namespace vantorel
