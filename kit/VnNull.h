#pragma once
// The null marker of keyed trees: what JSON null reads as and writes from.

#include "engine/core/Ref.h"

namespace vantorel {

class VnNull : public engine::Ref {
public:
    static VnNull* create() { return engine::autoreleased(new VnNull()); }

private:
    VnNull() = default;
};

}  // namespace vantorel
