#pragma once
// Filling the numbers into a localised text ("%d LINES - GOOD LUCK!"). The texts come from files,
// so they are never handed to printf: only %d, %i and %u (with an optional l or ll) take the
// next number, "%%" is a percent sign, and anything else is copied as written. A missing number
// leaves its place empty.

#include <initializer_list>
#include <string>

namespace scenes {

[[nodiscard]] std::string formatNumbers(const std::string& format, std::initializer_list<long long> numbers);

}  // namespace scenes
