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

/// An aptitude that training raises, with the count of its trainings, which the hero's pages count on top.
struct Aptitude {
    std::int64_t HeroValues::*value;
    std::int64_t HeroValues::*trainings;
};
inline constexpr Aptitude HpAptitude{&HeroValues::attr_hp, &HeroValues::addition_time_hp};
inline constexpr Aptitude HurtAptitude{&HeroValues::attr_hurt, &HeroValues::addition_time_hurt};

/// The hero after one more training of that aptitude.
HeroValues trained(const HeroValues& hero, Aptitude aptitude);

/// By how much one more training of that aptitude raises the fight value that the hero's pages show, worn equipment
/// included.
std::int64_t trainingGain(const HeroValues& hero, Aptitude aptitude);

struct StrengthenCost {
    std::int64_t stones;
    std::int64_t coins;
};

/// What takes a hero from that strengthen level to the next.
StrengthenCost strengthenCost(std::int64_t strengthenLevel);

} // namespace domain
