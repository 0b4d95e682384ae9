/*
 * Makes autoreleased strings, reads numbers out of their text, and copies whole value trees by
 * leaving containers to their own deepCopy and boxing scalars anew.
 */
#include "engine/core/Value.h"

#include <cstdarg>
#include <cstdlib>

#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"
#include "engine/core/StringFormat.h"

namespace engine {

String* String::create(std::string_view text) { return autoreleased(new String(text)); }

String* String::createWithFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string out = vstringf(format, args);
    va_end(args);
    return create(out);
}

// Reading stops at the first character that does not fit: "12 coins" gives 12 and "coins" gives 0.
int String::intValue() const { return std::atoi(text_.c_str()); }
float String::floatValue() const { return std::strtof(text_.c_str(), nullptr); }
double String::doubleValue() const { return std::strtod(text_.c_str(), nullptr); }

Ref* deepCopy(const Ref* value) {
    if (!value) return nullptr;
    if (auto* d = dynamic_cast<const Dictionary*>(value)) return d->deepCopy();
    if (auto* a = dynamic_cast<const Array*>(value)) return a->deepCopy();
    if (auto* s = dynamic_cast<const String*>(value)) return String::create(s->getString());
    if (auto* i = dynamic_cast<const Integer*>(value)) return Integer::create(i->getValue());
    if (auto* f = dynamic_cast<const Float*>(value)) return Float::create(f->getValue());
    if (auto* d = dynamic_cast<const Double*>(value)) return Double::create(d->getValue());
    if (auto* b = dynamic_cast<const Bool*>(value)) return Bool::create(b->getValue());
    // An object of another type is returned itself, so source and copy share it. The cast drops
    // const only because the return type is not const.
    return const_cast<Ref*>(value);
}

}  // namespace engine
