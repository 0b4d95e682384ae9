#pragma once
// A text per resolution type (resource names that differ by screen). A type without its own
// text takes the base design's unchanged; with none it is an empty string.

#include <initializer_list>
#include <string>
#include <utility>

#include "config/VnResTable.h"
#include "engine/core/Ref.h"
#include "engine/core/Value.h"

namespace vantorel {

class VnResString : public engine::Ref {
public:
    static VnResString* create();
    static VnResString* create(std::initializer_list<std::pair<const VnResolutionType, std::string>> values);

    // Replaces the text of one type; the string object is retained (null stores nothing).
    void setString(engine::String* text, VnResolutionType type);
    void setString(const std::string& text, VnResolutionType type) { setString(engine::String::create(text), type); }
    // The stored string object for the current type, or a new empty string. Never null.
    [[nodiscard]] engine::String* getString() const { return getStringForType(currentResolutionTypeForValues()); }
    [[nodiscard]] engine::String* getStringForType(VnResolutionType type) const;

private:
    VnResString() = default;
    VnResTable<engine::RefPtr<engine::String>> table_;
};

}  // namespace vantorel
