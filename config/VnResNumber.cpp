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

// The number answering for `type`, scaled by the kind it was stored as: a float or double is
// multiplied by the factor, an int truncated after multiplying (35 on type 8: 35 x 0.618 =
// 21.63, so 21, read as 21.0 too), a bool taken as it is. Null when there is none.
engine::RefPtr<VnNumber> VnResNumber::scaled(VnResolutionType type) const {
    VnResSource s{};
    const VnNumber* n = find(type, &s);
    if (!n) return {};
    switch (n->valueType()) {
        case VnNumber::kTypeBool: return engine::RefPtr<VnNumber>(VnNumber::create(n->boolValue()));
        case VnNumber::kTypeInt: return engine::RefPtr<VnNumber>(VnNumber::create(s.scale(n->intValue())));
        case VnNumber::kTypeInt64:
            return engine::RefPtr<VnNumber>(VnNumber::create(static_cast<long long>(n->int64Value() * s.factorMilli / 1000)));
        case VnNumber::kTypeFloat: return engine::RefPtr<VnNumber>(VnNumber::create(s.scale(n->floatValue())));
        default: return engine::RefPtr<VnNumber>(VnNumber::create(n->doubleValue() * s.factor()));
    }
}

bool VnResNumber::boolValueForType(VnResolutionType type) const {
    engine::RefPtr<VnNumber> n = scaled(type);
    return n && n->boolValue();
}

int VnResNumber::intValueForType(VnResolutionType type) const {
    engine::RefPtr<VnNumber> n = scaled(type);
    return n ? n->intValue() : 0;
}

float VnResNumber::floatValueForType(VnResolutionType type) const {
    engine::RefPtr<VnNumber> n = scaled(type);
    return n ? n->floatValue() : 0.0f;
}

double VnResNumber::doubleValueForType(VnResolutionType type) const {
    engine::RefPtr<VnNumber> n = scaled(type);
    return n ? n->doubleValue() : 0.0;
}

}  // namespace vantorel
