#pragma once
// One device resolution the game is laid out for, named by its type. Types 3 to 11 are device
// resolutions (portrait width x height below); 0, 1 and 2 only key the base designs of the
// per-resolution values (VnResPoint and its siblings) and are never fitted to a device.

#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace vantorel {

using VnResolutionType = int;

// Base designs of the per-resolution values: 0 the base design (2208 x 1242 landscape), 1 and
// 2 its variants (1864 x 1242 and 2070 x 1242).
inline constexpr VnResolutionType kVnResolutionBaseDesign = 0;
inline constexpr VnResolutionType kVnResolutionBaseVariant1 = 1;
inline constexpr VnResolutionType kVnResolutionBaseVariant2 = 2;
// Device resolutions, portrait.
inline constexpr VnResolutionType kVnResolution640x960 = 3;
inline constexpr VnResolutionType kVnResolution640x1136 = 4;
inline constexpr VnResolutionType kVnResolution750x1334 = 5;
inline constexpr VnResolutionType kVnResolution480x800 = 6;
inline constexpr VnResolutionType kVnResolution480x854 = 7;
inline constexpr VnResolutionType kVnResolution768x1280 = 8;
inline constexpr VnResolutionType kVnResolution768x1366 = 9;
inline constexpr VnResolutionType kVnResolution768x1024 = 10;
inline constexpr VnResolutionType kVnResolution1536x2048 = 11;

// Device families as bit sets over the type (bit t set for type t).
inline constexpr unsigned kVnResolutionFamilyPhone = 0x38;     // types 3 to 5
inline constexpr unsigned kVnResolutionFamilyAndroid = 0x3c0;  // types 6 to 9
inline constexpr unsigned kVnResolutionFamilyTablet = 0xc00;   // types 10 and 11

// Portrait size of a type in pixels; any other value gives 480 x 800.
engine::Size portraitSizeOfResolutionType(VnResolutionType type);
// The resource folder a type uses unless overridden ("480x800" for unknown types).
std::string defaultFolderOfResolutionType(VnResolutionType type);
// True when the type's bit is in the family set.
bool isResolutionTypeInFamily(VnResolutionType type, unsigned family);

class VnResolution : public engine::Ref {
public:
    static VnResolution* create(VnResolutionType type);

    [[nodiscard]] VnResolutionType getResolutionType() const { return type_; }
    // The type's size, swapped to landscape when the device frame is wider than tall.
    [[nodiscard]] engine::Size getResolutionSize() const;

private:
    explicit VnResolution(VnResolutionType type) : type_(type) {}
    VnResolutionType type_;
};

}  // namespace vantorel
