#include "engine/core/Value.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"

namespace engine {

String* String::create(std::string_view text) { return autoreleased(new String(text)); }

String* String::createWithFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string out;
    if (n > 0) {
        std::vector<char> buf(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), format, args);
        out.assign(buf.data(), static_cast<std::size_t>(n));
    }
    va_end(args);
    return create(out);
}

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
    return const_cast<Ref*>(value);
}

}  // namespace engine
