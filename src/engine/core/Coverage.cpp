/*
 * Makes outlines and soft shadows from a coverage map and paints them on a bitmap. Growing and
 * blurring return new maps of the same size, so a shape needs a margin beforehand or its spread is
 * cut off at the edges. Both write through `cover`, which only ever raises a value.
 */
#include "engine/core/Coverage.h"

#include <algorithm>

namespace engine {

void Coverage::cover(int x, int y, int value) {
    if (value > at(x, y) && inside(x, y))
        values[static_cast<std::size_t>(y) * width + x] = static_cast<std::uint8_t>(value);
}

// Stamps a soft-edged disc on each pixel of the shape's rim. A partly covered pixel lies that much less far out.
Coverage Coverage::grown(float radius) const {
    const int reach = static_cast<int>(std::ceil(radius));
    std::vector<int> disc;
    for (int dy = -reach; dy <= reach; ++dy) {
        // Full strength is 255 per pixel of distance left, and may be negative: with radius 2, a
        // pixel at (2, 1) gets -60, which a rim pixel of 255 turns into 195.
        for (int dx = -reach; dx <= reach; ++dx) disc.push_back(static_cast<int>((radius - std::hypot(dx, dy)) * 255));
    }

    Coverage result = *this;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int own = at(x, y);
            // A full pixel with four full neighbours is skipped, as the discs of the rim do the
            // growing. Outside counts as 0, so full pixels on the map's edge are rim too.
            if (own == 0 || std::min({own, at(x - 1, y), at(x + 1, y), at(x, y - 1), at(x, y + 1)}) == 255) continue;
            auto depth = disc.begin();
            for (int dy = -reach; dy <= reach; ++dy) {
                for (int dx = -reach; dx <= reach; ++dx) result.cover(x + dx, y + dy, std::min(*depth++ + own, 255));
            }
        }
    }
    return result;
}

Coverage Coverage::blurred(int radius) const {
    // Averages along the rows and swaps the axes, so that twice makes a box blur.
    const auto sweep = [radius](const Coverage& from) {
        Coverage to(from.height, from.width);
        for (int y = 0; y < from.height; ++y) {
            int sum = 0;
            for (int x = -radius; x < from.width; ++x) {
                // A running sum over 2 * radius + 1 pixels: one enters, one leaves. Starting at
                // -radius fills the window before the first pixel. With radius 1, the row 0 255 0
                // becomes 85 85 85.
                sum += from.at(x + radius, y) - from.at(x - radius - 1, y);
                to.cover(y, x, sum / (2 * radius + 1));
            }
        }
        return to;
    };
    return radius > 0 ? sweep(sweep(*this)) : *this;
}

void Coverage::paint(Bitmap& bitmap, Color color, int dx, int dy) const {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int over = at(x - dx, y - dy) * color.a / 255;
            // Also keeps `mix` from dividing by zero on a clear pixel.
            if (over == 0) continue;
            Color& pixel = bitmap.at(x, y);
            const int under = pixel.a * (255 - over) / 255;
            const auto mix = [=](int top, int below) {
                return static_cast<std::uint8_t>((top * over + below * under) / (over + under));
            };
            pixel = {mix(color.r, pixel.r), mix(color.g, pixel.g), mix(color.b, pixel.b),
                     static_cast<std::uint8_t>(over + under)};
        }
    }
}

} // namespace engine
