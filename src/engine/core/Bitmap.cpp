#include "engine/core/Bitmap.h"

#include <algorithm>

namespace engine {

Bitmap Bitmap::halved() const {
    Bitmap half((width + 1) / 2, (height + 1) / 2);
    for (int y = 0; y < half.height; ++y) {
        const int below = std::min(2 * y + 1, height - 1);
        for (int x = 0; x < half.width; ++x) {
            const int beside = std::min(2 * x + 1, width - 1);
            int r = 0, g = 0, b = 0, a = 0;
            for (const Color c : {at(2 * x, 2 * y), at(beside, 2 * y), at(2 * x, below), at(beside, below)}) {
                r += c.r * c.a;
                g += c.g * c.a;
                b += c.b * c.a;
                a += c.a;
            }
            const auto mean = [](int sum, int weight) {
                return static_cast<std::uint8_t>((sum + weight / 2) / weight);
            };
            if (a > 0) half.at(x, y) = {mean(r, a), mean(g, a), mean(b, a), mean(a, 4)};
        }
    }
    return half;
}

void Bitmap::bleedEdges() {
    const auto share = [](Color& one, Color& other) {
        if (one.a == 0 && other.a > 0) one = {other.r, other.g, other.b, 0};
        if (other.a == 0 && one.a > 0) other = {one.r, one.g, one.b, 0};
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (x > 0) share(at(x, y), at(x - 1, y));
            if (y > 0) share(at(x, y), at(x, y - 1));
        }
    }
}

} // namespace engine
