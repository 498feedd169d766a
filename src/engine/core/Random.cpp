/*
 * Draws whole numbers from a 64-bit Mersenne Twister, handed out behind the Random interface.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <random>

namespace engine {
namespace {

class TwisterRandom final : public Random {
public:
    void seed(std::uint64_t value) override { generator_.seed(value); }
    int between(int low, int high) override {
        // The distribution requires low <= high, so a smaller high is raised to low: between(5, 2)
        // gives 5.
        return std::uniform_int_distribution(low, std::max(low, high))(generator_);
    }

private:
    std::mt19937_64 generator_;
};

} // namespace

std::unique_ptr<Random> makeRandom() {
    return std::make_unique<TwisterRandom>();
}

} // namespace engine
