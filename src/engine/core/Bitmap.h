#pragma once

#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

/// Pixels in memory, rows from the top, with straight alpha.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<Color> pixels;

    Bitmap() = default;
    Bitmap(int w, int h, Color fill = Transparent)
        : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}

    Color& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    const Color& at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }

    /// The part `region`, counted from the top left, at another size. Each pixel is the mean of all that it covers, so
    /// a picture stays smooth however small it gets.
    Bitmap resampled(const Rect& region, int newWidth, int newHeight) const;
};

} // namespace engine
