#include "domain/Growth.h"

#include <algorithm>

namespace domain {
namespace {

/// How many whole groups a stored count fills. It may be negative, which must not turn a cost into a gift.
std::int64_t groups(std::int64_t count, int size) {
    return std::max<std::int64_t>(count, 0) / size;
}

std::int64_t groupsBegun(std::int64_t count, int size) {
    return groups(count + size - 1, size);
}

} // namespace

std::int64_t levelUpPrice(std::int64_t level) {
    return 100 * groupsBegun(level, 5);
}

std::int64_t trainingCost(std::int64_t trainings) {
    return 5 * (1 + groupsBegun(trainings, 2));
}

double trainingGain(const HeroValues& hero, std::int64_t HeroValues::*aptitude) {
    HeroValues trained = hero;
    trained.*aptitude += TrainingStep;
    return heroStats(trained, Training::Counted).current_fightvalue -
           heroStats(hero, Training::Counted).current_fightvalue;
}

StrengthenCost strengthenCost(std::int64_t strengthenLevel) {
    return {.stones = 20 + 8 * groups(strengthenLevel, 2), .coins = 200 + 80 * groups(strengthenLevel, 4)};
}

} // namespace domain
