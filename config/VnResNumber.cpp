#include "config/VnResNumber.h"

namespace vantorel {

VnResNumber* VnResNumber::create() { return engine::autoreleased(new VnResNumber()); }

VnResNumber* VnResNumber::create(std::initializer_list<std::pair<const VnResolutionType, float>> values) {
    auto* n = create();
    for (const auto& [type, value] : values) n->setNumber(value, type);
    return n;
}

const VnNumber* VnResNumber::find(VnResolutionType type, VnResSource* source) const {
    const engine::RefPtr<VnNumber>* found = table_.find(type, source);
    return found ? found->get() : nullptr;
}

bool VnResNumber::boolValueForType(VnResolutionType type) const {
    VnResSource s{};
    const VnNumber* n = find(type, &s);
    return n && n->boolValue();
}

int VnResNumber::intValueForType(VnResolutionType type) const {
    VnResSource s{};
    const VnNumber* n = find(type, &s);
    return n ? s.scale(n->intValue()) : 0;
}

float VnResNumber::floatValueForType(VnResolutionType type) const {
    VnResSource s{};
    const VnNumber* n = find(type, &s);
    return n ? s.scale(n->floatValue()) : 0.0f;
}

double VnResNumber::doubleValueForType(VnResolutionType type) const {
    VnResSource s{};
    const VnNumber* n = find(type, &s);
    return n ? n->doubleValue() * s.factor() : 0.0;
}

}  // namespace vantorel
