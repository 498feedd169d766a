#include "engine/core/Bitmap.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

/// Red, green and blue weighted by alpha, then alpha, so that clear pixels leave no dark fringe.
using Sum = std::array<float, 4>;

/// A source pixel's share in a new one, along one axis.
struct Tap {
    int index;
    float weight;
};

/// For each of `count` new pixels, the source pixels from `start` to `end` that it covers. It covers the width of one
/// at least, which blends neighbours when enlarging.
std::vector<std::vector<Tap>> tapsAlong(float start, float end, int count) {
    const float step = (end - start) / static_cast<float>(count);
    const float reach = std::max(step, 1.0F) / 2;
    std::vector<std::vector<Tap>> taps(count);
    for (int i = 0; i < count; ++i) {
        const float centre = start + (static_cast<float>(i) + 0.5F) * step;
        const float low = std::max(centre - reach, start);
        const float high = std::min(centre + reach, end);
        for (float edge = std::floor(low); edge < high; edge += 1) {
            taps[i].push_back(
                {static_cast<int>(edge), (std::min(edge + 1, high) - std::max(edge, low)) / (high - low)});
        }
    }
    return taps;
}

Color meanOf(const Sum& sum) {
    if (sum[3] < 0.5F) return Transparent;
    const auto byte = [](float value) { return static_cast<std::uint8_t>(std::min(value + 0.5F, 255.0F)); };
    const float share = 1 / sum[3];
    return {byte(sum[0] * share), byte(sum[1] * share), byte(sum[2] * share), byte(sum[3])};
}

} // namespace

Bitmap Bitmap::resampled(const Rect& region, int newWidth, int newHeight) const {
    const Rect whole{0, 0, static_cast<float>(width), static_cast<float>(height)};
    const Rect part = region.intersection(whole);
    if (part.empty()) return {};
    if (part == whole && newWidth == width && newHeight == height) return *this;

    const auto columns = tapsAlong(part.x, part.right(), newWidth);
    const auto rows = tapsAlong(part.y, part.top(), newHeight);
    const int left = static_cast<int>(part.x);
    const int right = static_cast<int>(std::ceil(part.right()));

    Bitmap result(newWidth, newHeight);
    std::vector<Sum> line(width);
    for (int y = 0; y < newHeight; ++y) {
        std::ranges::fill(line, Sum{});
        for (const auto [row, weight] : rows[y]) {
            for (int x = left; x < right; ++x) {
                const Color c = at(x, row);
                const Sum channels{static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b), 1};
                for (std::size_t i = 0; i < channels.size(); ++i) line[x][i] += channels[i] * (weight * c.a);
            }
        }
        for (int x = 0; x < newWidth; ++x) {
            Sum sum{};
            for (const auto [column, weight] : columns[x]) {
                for (std::size_t i = 0; i < sum.size(); ++i) sum[i] += line[column][i] * weight;
            }
            result.at(x, y) = meanOf(sum);
        }
    }
    return result;
}

} // namespace engine
