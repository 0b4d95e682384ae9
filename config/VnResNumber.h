#pragma once
// A number per resolution type (font sizes, offsets, widths). A type without its own number
// takes the base design's, scaled by the type's factor according to the kind it was stored as,
// whichever reading asks: a stored float or double is multiplied, a stored int truncated after
// multiplying (so an int 35 reads 21 and 21.0 on type 8), a stored bool taken unscaled. With
// none every reading is 0.

#include <initializer_list>
#include <utility>

#include "config/VnResTable.h"
#include "engine/core/Ref.h"
#include "kit/VnNumber.h"

namespace vantorel {

class VnResNumber : public engine::Ref {
public:
    static VnResNumber* create();
    // create({{11, 120.0f}, {0, 100.0f}}): float values of the types named.
    static VnResNumber* create(std::initializer_list<std::pair<const VnResolutionType, float>> values);

    // Replace the number of one type.
    void setNumber(bool value, VnResolutionType type) { store(VnNumber::create(value), type); }
    void setNumber(int value, VnResolutionType type) { store(VnNumber::create(value), type); }
    void setNumber(float value, VnResolutionType type) { store(VnNumber::create(value), type); }
    void setNumber(double value, VnResolutionType type) { store(VnNumber::create(value), type); }

    // Readings for the current resolution type.
    [[nodiscard]] bool boolValue() const { return boolValueForType(currentResolutionTypeForValues()); }
    [[nodiscard]] int intValue() const { return intValueForType(currentResolutionTypeForValues()); }
    [[nodiscard]] float floatValue() const { return floatValueForType(currentResolutionTypeForValues()); }
    [[nodiscard]] double doubleValue() const { return doubleValueForType(currentResolutionTypeForValues()); }

    [[nodiscard]] bool boolValueForType(VnResolutionType type) const;
    [[nodiscard]] int intValueForType(VnResolutionType type) const;
    [[nodiscard]] float floatValueForType(VnResolutionType type) const;
    [[nodiscard]] double doubleValueForType(VnResolutionType type) const;

private:
    VnResNumber() = default;
    void store(VnNumber* number, VnResolutionType type) { table_.set(type, engine::RefPtr<VnNumber>(number)); }
    // The number answering for `type` and how to scale it; null when there is none.
    const VnNumber* find(VnResolutionType type, VnResSource* source) const;
    // That number scaled as its kind is; null when there is none.
    [[nodiscard]] engine::RefPtr<VnNumber> scaled(VnResolutionType type) const;

    VnResTable<engine::RefPtr<VnNumber>> table_;
};

}  // namespace vantorel
