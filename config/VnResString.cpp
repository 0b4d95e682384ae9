/*
 * Keeps string objects per resolution type and hands out the stored object itself, or a new empty
 * one. Fallback between types is left to the shared table.
 */
#include "config/VnResString.h"

namespace vantorel {

VnResString* VnResString::create() { return engine::autoreleased(new VnResString()); }

VnResString* VnResString::create(std::initializer_list<std::pair<const VnResolutionType, std::string>> values) {
    auto* v = create();
    for (const auto& [type, text] : values) v->setString(text, type);
    return v;
}

void VnResString::setString(engine::String* text, VnResolutionType type) {
    // Null leaves an earlier text of the type in place.
    if (text) table_.set(type, engine::RefPtr<engine::String>(text));
}

engine::String* VnResString::getStringForType(VnResolutionType type) const {
    VnResSource s{};
    // find needs somewhere to write the source, but its factor goes unused because text cannot be
    // scaled.
    const engine::RefPtr<engine::String>* found = table_.find(type, &s);
    return found ? found->get() : engine::String::create();
}

}  // namespace vantorel
