#pragma once

#include <cstdint>

#include "domain/Stats.h"

namespace domain {

/// The coins that take a hero from that level to the next.
std::int64_t levelUpPrice(std::int64_t level);

/// What one training adds to an aptitude.
inline constexpr int TrainingStep = 2;

/// The potions for the next training of an aptitude that has had so many.
std::int64_t trainingCost(std::int64_t trainings);

/// The fight value that one training's worth of that aptitude would add, worn equipment included.
double trainingGain(const HeroValues& hero, std::int64_t HeroValues::*aptitude);

struct StrengthenCost {
    std::int64_t stones;
    std::int64_t coins;
};

/// What takes a hero from that strengthen level to the next.
StrengthenCost strengthenCost(std::int64_t strengthenLevel);

} // namespace domain
