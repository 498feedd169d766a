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

HeroValues trained(const HeroValues& hero, Aptitude aptitude) {
    HeroValues after = hero;
    after.*aptitude.value += TrainingStep;
    ++(after.*aptitude.trainings);
    return after;
}

std::int64_t trainingGain(const HeroValues& hero, Aptitude aptitude) {
    const auto shown = [](const HeroValues& values) {
        return roundUp(heroStats(values, Training::Counted).current_fightvalue);
    };
    return shown(trained(hero, aptitude)) - shown(hero);
}

StrengthenCost strengthenCost(std::int64_t strengthenLevel) {
    return {.stones = 20 + 8 * groups(strengthenLevel, 2), .coins = 200 + 80 * groups(strengthenLevel, 4)};
}

} // namespace domain
