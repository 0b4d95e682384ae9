#pragma once
// Shared body of VnResPoint, VnResSize and VnResRect: a table of one geometry value per
// resolution type, made by create(), every component scaled when a type derives its value from
// a base design (see VnResTable.h).

#include <initializer_list>
#include <utility>

#include "config/VnResTable.h"
#include "engine/core/Ref.h"

namespace vantorel {

template <class Derived, class T>
class VnResGeometry : public engine::Ref {
public:
    static Derived* create() { return engine::autoreleased(new Derived()); }
    // create({{11, value}, {0, value}}): the values of the types named.
    static Derived* create(std::initializer_list<std::pair<const VnResolutionType, T>> values) {
        Derived* made = create();
        made->table_ = VnResTable<T>(values);
        return made;
    }

protected:
    VnResGeometry() = default;
    void setValue(const T& value, VnResolutionType type) { table_.set(type, value); }
    // The zero value when no stored value answers for the type.
    [[nodiscard]] T valueForType(VnResolutionType type) const { return table_.resolve(type); }

private:
    VnResTable<T> table_;
};

}  // namespace vantorel
