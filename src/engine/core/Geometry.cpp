/*
 * Does the arithmetic for rectangles, affine maps and colours. A transform keeps the images of the
 * two unit axes and of the origin; placing, combining and inverting all work on these three
 * vectors. Angles are in degrees, clockwise, while y grows upwards.
 */
#include "engine/core/Geometry.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <numbers>

namespace engine {
namespace {

constexpr float RadiansPerDegree = std::numbers::pi_v<float> / 180;

} // namespace

Rect Rect::intersection(const Rect& other) const {
    const float left = std::max(x, other.x);
    const float bottom = std::max(y, other.y);
    // Rectangles that do not meet give a negative size, which `empty` reports: spans 0 to 10 and
    // 20 to 30 give a width of -10.
    return {left, bottom, std::min(right(), other.right()) - left, std::min(top(), other.top()) - bottom};
}

Rect Rect::unionWith(const Rect& other) const {
    if (empty() || other.empty()) return empty() ? other : *this;
    const float left = std::min(x, other.x);
    const float bottom = std::min(y, other.y);
    return {left, bottom, std::max(right(), other.right()) - left, std::max(top(), other.top()) - bottom};
}

Transform Transform::placing(Vec2 pivot, Vec2 position, float scale, float degrees) {
    const float cos = degrees == 0 ? scale : scale * std::cos(degrees * RadiansPerDegree);
    const float sin = degrees == 0 ? 0 : scale * std::sin(degrees * RadiansPerDegree);
    Transform result{{cos, -sin}, {sin, cos}};
    // The origin is still zero here, so `apply` only scales and turns. For pivot (10, 0), position
    // (100, 100) and 90 degrees it gives (0, -10), the origin becomes (100, 110), and the pivot
    // lands on the position.
    result.origin = position - result.apply(pivot);
    return result;
}

Rect Transform::apply(const Rect& rect) const {
    // Absolute values add up each side's reach along an axis: 10 by 4 turned by 90 degrees becomes
    // 4 by 10.
    return Rect::around(apply(rect.centre()), {std::abs(xAxis.x) * rect.width + std::abs(yAxis.x) * rect.height,
                                               std::abs(xAxis.y) * rect.width + std::abs(yAxis.y) * rect.height});
}

Vec2 Transform::unapply(Vec2 p) const {
    const float determinant = xAxis.x * yAxis.y - xAxis.y * yAxis.x;
    // Comparisons with this point are false, so `Rect::contains` rejects it.
    if (determinant == 0) return Vec2{1, 1} * std::numeric_limits<float>::quiet_NaN();
    const Vec2 d = p - origin;
    return Vec2{d.x * yAxis.y - d.y * yAxis.x, d.y * xAxis.x - d.x * xAxis.y} * (1 / determinant);
}

float Transform::degrees() const {
    // Results lie within half a turn either way: a turn of 270 reads back as -90.
    return xAxis.y == 0 && xAxis.x >= 0 ? 0 : std::atan2(-xAxis.y, xAxis.x) / RadiansPerDegree;
}

Transform Transform::operator*(const Transform& inner) const {
    // The inner axes are directions and skip this origin; the inner origin is a point and takes
    // the whole map.
    return {xAxis * inner.xAxis.x + yAxis * inner.xAxis.y, xAxis * inner.yAxis.x + yAxis * inner.yAxis.y,
            apply(inner.origin)};
}

std::optional<Color> Color::fromHex(std::string_view digits) {
    std::uint32_t value = 0;
    const char* const end = digits.data() + digits.size();
    // Parsing stops at the first character that is no hex digit, so it must have reached the end.
    if ((digits.size() != 6 && digits.size() != 8) || std::from_chars(digits.data(), end, value, 16).ptr != end) {
        return std::nullopt;
    }
    // Six digits get full alpha: FF8000 becomes FF8000FF.
    if (digits.size() == 6) value = value << 8 | 0xFF;
    const auto byte = [value](int shift) { return static_cast<std::uint8_t>(value >> shift); };
    return Color{byte(24), byte(16), byte(8), byte(0)};
}

Color Color::operator*(Color other) const {
    // Rounds down, yet 255 leaves the other channel unchanged; 128 times 128 gives 64.
    const auto times = [](int left, int right) { return static_cast<std::uint8_t>(left * right / 255); };
    return {times(r, other.r), times(g, other.g), times(b, other.b), times(a, other.a)};
}

} // namespace engine
