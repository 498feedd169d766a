#pragma once

#include "engine/core/Bitmap.h"

namespace engine {

/// How much of each pixel a shape covers, from 0 to 255. Text effects are made from the letters' coverage.
struct Coverage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> values;

    Coverage(int w, int h) : width(w), height(h), values(static_cast<std::size_t>(w) * h) {}

    /// 0 outside the edges.
    int at(int x, int y) const { return inside(x, y) ? values[static_cast<std::size_t>(y) * width + x] : 0; }
    /// Raises a pixel to at least `value`; ignores one outside the edges.
    void cover(int x, int y, int value);

    /// The shape grown by `radius` pixels all round.
    Coverage grown(float radius) const;
    Coverage blurred(int radius) const;

    /// Paints the shape, moved by (dx, dy), over a bitmap of the same size.
    void paint(Bitmap& bitmap, Color color, int dx = 0, int dy = 0) const;

private:
    bool inside(int x, int y) const { return x >= 0 && x < width && y >= 0 && y < height; }
};

} // namespace engine
