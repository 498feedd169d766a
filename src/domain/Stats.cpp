/*
 * Works out the strength of heroes and enemies in unrounded doubles. Equipment percentages feed
 * into a hero's hit points and attack, and those two into one fight value; roundUp turns a result
 * into a whole number for display.
 */
#include "domain/Stats.h"

#include <cmath>

#include "domain/Columns.h"
#include "domain/Tables.h"

namespace domain {

std::int64_t roundUp(double value) {
    if (std::isnan(value)) return 0;
    // Converting a double beyond the range of int64_t is undefined, so the clamp has to come
    // before the cast.
    return static_cast<std::int64_t>(std::clamp(std::ceil(value), -FieldLimit<double>, FieldLimit<double>));
}

double fightValue(double hp, double hurt) {
    return hurt * 1.3 + hp * 0.3;
}

EquipBonus equipBonus(const HeroValues& hero) {
    int hp = 0;
    int hurt = 0;
    for (const std::int64_t id : hero.equips) {
        if (const EquipRow* piece = ConfigEquip().find(id)) {
            hp += piece->hp_add;
            hurt += piece->hurt_add;
        }
    }
    return {hp / 100.0, hurt / 100.0};
}

RoleStats heroStats(const HeroValues& hero, Training training) {
    const double perTraining = training == Training::Counted ? 0.02 : 0;
    const double level = static_cast<double>(hero.level);
    const double strengthened = std::pow(1 + StrengthenGrowth, static_cast<double>(hero.addition_time));
    // Screens round up, so the order of the factors shows in the last digit.
    const auto stat = [&](double base, double aptitude, double trainings, double perLevel, double worn) {
        return base * (aptitude / 100 + trainings * perTraining) * (1 + perLevel * level) * strengthened * (1 + worn);
    };

    const EquipBonus bonus = equipBonus(hero);
    // At level 1 with both aptitudes 100 and nothing else, hp is 250 * 1.02 = 255 and hurt is 50 *
    // 1.4 = 70, which makes a fight value of 91 + 76.5 = 167.5.
    const double hp = stat(250, hero.attr_hp, hero.addition_time_hp, 0.02, bonus.hp);
    const double hurt = stat(50, hero.attr_hurt, hero.addition_time_hurt, 0.4, bonus.hurt);
    return {hp, hurt, fightValue(hp, hurt)};
}

MonsterStats monsterStats(std::int64_t stage) {
    const double hp = 150 * static_cast<double>(stage);
    const double hurt = 10 * static_cast<double>(stage);
    return {hp, hurt, fightValue(hp, hurt) * 3};
}

} // namespace domain
