/*
 * Plain float value types for layout, with text conversions in brace notation. A Rect is built
 * from a Point and a Size and works out its edges and centre from them on each call, so changing
 * origin or size needs no further update. The parsers return an optional, so a caller can tell bad
 * text from a real zero value.
 */
#pragma once
// Points, sizes and rectangles in design points (origin bottom-left, y up).

#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct Point {
    float x = 0, y = 0;
    Point() = default;
    Point(float x_, float y_) : x(x_), y(y_) {}
    Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
    Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
    Point operator*(float s) const { return {x * s, y * s}; }
    bool operator==(const Point& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Point& o) const { return !(*this == o); }
};

struct Size {
    float width = 0, height = 0;
    Size() = default;
    Size(float w, float h) : width(w), height(h) {}
    bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    bool operator!=(const Size& o) const { return !(*this == o); }
};

struct Rect {
    Point origin;
    Size size;
    Rect() = default;
    Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    [[nodiscard]] float getMinX() const { return origin.x; }
    [[nodiscard]] float getMaxX() const { return origin.x + size.width; }
    [[nodiscard]] float getMidX() const { return origin.x + size.width / 2; }
    [[nodiscard]] float getMinY() const { return origin.y; }
    [[nodiscard]] float getMaxY() const { return origin.y + size.height; }
    [[nodiscard]] float getMidY() const { return origin.y + size.height / 2; }
    // All four edges count as inside: a rectangle at x = 0 with width 10 contains both x = 0 and x
    // = 10.
    [[nodiscard]] bool containsPoint(const Point& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Looks for a gap on either axis and negates the answer, so rectangles that merely touch, such
    // as x 0 to 10 and x 10 to 20, do intersect if their y ranges meet.
    [[nodiscard]] bool intersectsRect(const Rect& r) const {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
};

// The engine's point notation: "{x,y}" (spaces allowed). Empty when the text is not a point.
std::optional<Point> pointFromString(std::string_view text);
// Sizes use the same notation "{w,h}"; rectangles "{{x,y},{w,h}}" as in atlas property lists.
std::optional<Size> sizeFromString(std::string_view text);
std::optional<Rect> rectFromString(std::string_view text);
std::string pointToString(const Point& p);

}  // namespace engine
