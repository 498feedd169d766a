#pragma once

#include <cstdint>
#include <memory>

namespace engine {

/// The game's dice. The draws depend on the seed alone.
class Random {
public:
    virtual ~Random() = default;

    virtual void seed(std::uint64_t value) = 0;
    /// A whole number from `low` to `high`, both included.
    virtual int between(int low, int high) = 0;
};

/// The standard generator.
std::unique_ptr<Random> makeRandom();

/// The running engine's generator.
Random& dice();

} // namespace engine
