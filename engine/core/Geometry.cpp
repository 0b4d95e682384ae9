/*
 * Parses brace notation into points, sizes and rectangles, and prints points back in it. The three
 * parsers share one scan that flattens the text into a list of numbers, then accept it by count
 * alone: two for a point or size, four for a rectangle. Text that fails gives an empty optional.
 */
#include "engine/core/Geometry.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace engine {

namespace {
// Reads the numbers of a braced list, ignoring the braces; "{{1,2},{3,4}}" gives 1 2 3 4.
// Every number must be separated by a comma and the braces must balance.
std::optional<std::vector<float>> bracedNumbers(std::string_view text) {
    // strtof needs a terminating zero, which a string_view does not promise.
    std::string s(text);
    int depth = 0;
    bool sawBrace = false;
    std::vector<float> out;
    std::size_t i = 0;
    while (i < s.size()) {
        char c = s[i];
        if (c == '{') {
            ++depth;
            sawBrace = true;
            ++i;
        } else if (c == '}') {
            // A closing brace before its opening one, as in "}1,2{", fails here although the
            // totals would balance.
            if (--depth < 0) return std::nullopt;
            ++i;
        } else if (c == ',' || c == ' ' || c == '\t') {
            ++i;
        } else {
            char* end = nullptr;
            float v = std::strtof(s.c_str() + i, &end);
            // Nothing was consumed, so this is no number; stopping also keeps the loop from
            // standing still.
            if (end == s.c_str() + i) return std::nullopt;
            out.push_back(v);
            i = static_cast<std::size_t>(end - s.c_str());
        }
    }
    if (!sawBrace || depth != 0) return std::nullopt;
    return out;
}
}  // namespace

std::optional<Point> pointFromString(std::string_view text) {
    auto n = bracedNumbers(text);
    if (!n || n->size() != 2) return std::nullopt;
    return Point((*n)[0], (*n)[1]);
}

std::optional<Size> sizeFromString(std::string_view text) {
    auto n = bracedNumbers(text);
    if (!n || n->size() != 2) return std::nullopt;
    return Size((*n)[0], (*n)[1]);
}

std::optional<Rect> rectFromString(std::string_view text) {
    auto n = bracedNumbers(text);
    if (!n || n->size() != 4) return std::nullopt;
    return Rect((*n)[0], (*n)[1], (*n)[2], (*n)[3]);
}

std::string pointToString(const Point& p) {
    char buf[64];
    // %g keeps six significant digits, so 0.1234567 is written as 0.123457.
    std::snprintf(buf, sizeof buf, "{%g,%g}", static_cast<double>(p.x), static_cast<double>(p.y));
    return buf;
}

}  // namespace engine
