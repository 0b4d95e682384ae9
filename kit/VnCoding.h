#pragma once
// Base of every persistent class: it writes its fields by key into a coder and reads them back
// from one. The reader decides the class from the key it reads; the file records no class name.

#include "engine/core/Ref.h"

namespace vantorel {

class VnCoder;

class VnCoding : public engine::Ref {
public:
    // Writes every persistent field into the coder (keys in the class's documented order).
    virtual void encodeWithCoder(VnCoder* coder) = 0;
    // Reads the fields back; a missing or mistyped key leaves the field at its default.
    virtual void initWithCoder(VnCoder* coder) = 0;

protected:
    VnCoding() = default;
};

}  // namespace vantorel
