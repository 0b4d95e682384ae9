#pragma once
// The per-resolution lookup shared by VnResPoint, VnResSize, VnResRect, VnResNumber and
// VnResString: one stored value per resolution type, and for a type without its own value a
// base design value scaled by the type's factor.

#include <initializer_list>
#include <map>
#include <utility>

#include "config/VnResolution.h"
#include "engine/core/Geometry.h"

namespace vantorel {

// Where a type's value comes from: the stored key and the factor in thousandths (1000 when
// the type has its own value). Kept as a whole number so that int values truncate exactly:
// 1000 x 0.618 is 618, not 617.99...
struct VnResSource {
    VnResolutionType key;
    int factorMilli;

    [[nodiscard]] double factor() const { return factorMilli / 1000.0; }
    [[nodiscard]] float scale(float v) const { return float(v * factor()); }
    [[nodiscard]] int scale(int v) const { return int((long long)v * factorMilli / 1000); }
};

// The source answering for `type`, given which keys hold a value; false when none does.
// `has` is called with resolution keys.
template <class Has>
bool vnResSourceFor(VnResolutionType type, Has has, VnResSource* out);

inline engine::Point scaledBy(const VnResSource& s, const engine::Point& v) { return {s.scale(v.x), s.scale(v.y)}; }
inline engine::Size scaledBy(const VnResSource& s, const engine::Size& v) {
    return {s.scale(v.width), s.scale(v.height)};
}
inline engine::Rect scaledBy(const VnResSource& s, const engine::Rect& v) {
    return {s.scale(v.origin.x), s.scale(v.origin.y), s.scale(v.size.width), s.scale(v.size.height)};
}

// The resolution type the values answer for when none is named: the shared helper's.
VnResolutionType currentResolutionTypeForValues();

template <class T>
class VnResTable {
public:
    VnResTable() = default;
    VnResTable(std::initializer_list<std::pair<const VnResolutionType, T>> values) : values_(values) {}

    void set(VnResolutionType type, T value) { values_[type] = std::move(value); }
    // The stored value answering for `type` and how to scale it; null when there is none.
    const T* find(VnResolutionType type, VnResSource* source) const {
        auto has = [this](VnResolutionType k) { return values_.count(k) != 0; };
        if (!vnResSourceFor(type, has, source)) return nullptr;
        return &values_.at(source->key);
    }
    // The value for `type`, scaled when it is derived; T{} when there is none. For the
    // geometry kinds, which scale every component.
    [[nodiscard]] T resolve(VnResolutionType type) const {
        VnResSource s{};
        const T* found = find(type, &s);
        return found ? scaledBy(s, *found) : T{};
    }
    [[nodiscard]] const std::map<VnResolutionType, T>& values() const { return values_; }

private:
    std::map<VnResolutionType, T> values_;
};

template <class Has>
bool vnResSourceFor(VnResolutionType type, Has has, VnResSource* out) {
    if (has(type)) {
        *out = {type, 1000};
        return true;
    }
    // Base key (and the variant preferred when present) and factor by type.
    VnResolutionType preferred = -1;
    VnResolutionType base = kVnResolutionBaseDesign;
    int milli = 0;
    switch (type) {
        case kVnResolution640x960: preferred = kVnResolutionBaseVariant1, milli = 515; break;
        case kVnResolution640x1136: milli = 515; break;
        case kVnResolution750x1334: milli = 604; break;
        case kVnResolution480x800: preferred = kVnResolutionBaseVariant2, milli = 387; break;
        case kVnResolution480x854: milli = 387; break;
        case kVnResolution768x1280: preferred = kVnResolutionBaseVariant2, milli = 618; break;
        case kVnResolution768x1366: milli = 618; break;
        case kVnResolution768x1024: base = kVnResolution1536x2048, milli = 500; break;
        default: return false;
    }
    VnResolutionType key = (preferred >= 0 && has(preferred)) ? preferred : base;
    if (!has(key)) return false;
    *out = {key, milli};
    return true;
}

}  // namespace vantorel
