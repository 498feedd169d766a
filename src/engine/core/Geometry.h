#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

// Lengths are design units. The origin is at the bottom left and y grows upwards.
namespace engine {

struct Vec2 {
    float x = 0;
    float y = 0;

    float length() const { return std::hypot(x, y); }
    Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
    Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
    Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    bool operator==(const Vec2&) const = default;
};

struct Size {
    float width = 0;
    float height = 0;

    /// The point at the given fractions of this size.
    Vec2 at(Vec2 fraction) const { return {width * fraction.x, height * fraction.y}; }
    Vec2 centre() const { return at({0.5F, 0.5F}); }
    bool empty() const { return width <= 0 || height <= 0; }
    Size operator*(float factor) const { return {width * factor, height * factor}; }
    bool operator==(const Size&) const = default;
};

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    static Rect of(Size size) { return {0, 0, size.width, size.height}; }
    static Rect around(Vec2 centre, Size size) {
        return {centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height};
    }

    float right() const { return x + width; }
    float top() const { return y + height; }
    Size size() const { return {width, height}; }
    Vec2 centre() const { return Vec2{x, y} + size().centre(); }
    bool empty() const { return size().empty(); }
    bool contains(Vec2 p) const { return !empty() && p.x >= x && p.x <= right() && p.y >= y && p.y <= top(); }
    Rect intersection(const Rect& other) const;
    /// The smallest rectangle around both. An empty one does not count.
    Rect unionWith(const Rect& other) const;
    bool operator==(const Rect&) const = default;
};

/// An affine map of the plane.
struct Transform {
    Vec2 xAxis{1, 0};
    Vec2 yAxis{0, 1};
    Vec2 origin;

    static Transform translation(Vec2 offset) { return {.origin = offset}; }
    /// Scales, then turns clockwise by `degrees`, both about `pivot`, and then moves the pivot to `position`.
    static Transform placing(Vec2 pivot, Vec2 position, float scale, float degrees = 0);

    Vec2 apply(Vec2 p) const { return origin + xAxis * p.x + yAxis * p.y; }
    /// The upright rectangle around the mapped one.
    Rect apply(const Rect& rect) const;
    /// The point that maps to `p`; not a number when the map is flat.
    Vec2 unapply(Vec2 p) const;
    float scale() const { return xAxis.length(); }
    float degrees() const;

    /// `inner` first, then this.
    Transform operator*(const Transform& inner) const;
};

struct Color {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    /// Reads "RRGGBB" or "RRGGBBAA".
    static std::optional<Color> fromHex(std::string_view digits);

    /// Channel by channel, as a tint does.
    Color operator*(Color other) const;
    bool operator==(const Color&) const = default;
};

inline constexpr Color White{255, 255, 255, 255};
inline constexpr Color Transparent{0, 0, 0, 0};

} // namespace engine
