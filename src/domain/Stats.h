#pragma once

#include <array>
#include <cstdint>

namespace domain {

/// What each strengthen level adds to hit points and attack, compounded.
inline constexpr double StrengthenGrowth = 0.05;

/// The values of a hero that decide how strong it is.
struct HeroValues {
    std::int64_t level = 0;
    std::int64_t attr_hp = 0; ///< Aptitude, in percent.
    std::int64_t attr_hurt = 0;
    std::int64_t addition_time = 0;    ///< Strengthen level.
    std::int64_t addition_time_hp = 0; ///< Number of trainings.
    std::int64_t addition_time_hurt = 0;
    std::array<std::int64_t, 2> equips{}; ///< Item ids; 0 is an empty slot.
};

/// A hero's strength, unrounded; screens round up.
struct RoleStats {
    double current_hp = 0;
    double current_hurt = 0;
    double current_fightvalue = 0;
};

struct MonsterStats {
    double Monster_hp = 0;
    double Monster_hurt = 0;
    double Monster_fightvalue = 0;
};

/// What worn equipment adds, as fractions: 0.25 is a quarter more.
struct EquipBonus {
    double hp = 0;
    double hurt = 0;
};

/// Each training raises the aptitude itself. A hero's own pages count it once more on top; fights do not.
enum class Training { Counted, Ignored };

/// A value as the screens show it: rounded up, and held within what a record's field can take.
std::int64_t roundUp(double value);

/// The one number by which fighters are compared.
double fightValue(double hp, double hurt);

/// A piece that `ConfigEquip` lacks adds nothing.
EquipBonus equipBonus(const HeroValues& hero);

RoleStats heroStats(const HeroValues& hero, Training training);

/// The enemy of a tower floor or of a map.
MonsterStats monsterStats(std::int64_t stage);

} // namespace domain
