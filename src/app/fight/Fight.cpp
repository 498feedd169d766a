#include "app/fight/Fight.h"

#include <algorithm>
#include <cmath>

namespace client {
namespace {

constexpr PerPlace<double> HeroDelay{{0, 1, 1}};
constexpr PerPlace<double> EnemyDelay{{0, 1, 1.5}};
/// How long an arena enemy that the first hero has felled stays in sight.
constexpr PerPlace<double> ArenaHideDelay{{1, 3, 5}};

template <class Test>
int firstPlaceAfter(int place, Test holds) {
    const auto found = std::find_if(Places.begin() + place, Places.end(), holds);
    return found == Places.end() ? 0 : *found;
}

} // namespace

void Fight::open(const PerPlace<Fighter>& team, const Filled& filled) {
    filled_ = filled;
    double teamHurt = 0;
    for (const int slot : Places) {
        heroes_(slot) = filled(slot) ? team(slot) : Fighter{};
        teamHurt += heroes_(slot).hurt;
    }
    if (rules_ == Rules::Boss) enemies(1).hurt = std::floor(teamHurt / domain::TeamSize);

    round_time = 1;
    target_Monster = 1;
    target_Me = firstPlaceAfter(0, filled);
    heroActed = monsterActed = false;
    fightAction = Side::Heroes;
}

Volley Fight::step(const Filled& filled) {
    filled_ = filled;
    if (heroActed && monsterActed) {
        ++round_time;
        heroActed = monsterActed = false;
    }

    Volley volley;
    if (fightAction == Side::Heroes) {
        teamVolley(volley);
    } else {
        enemyVolley(volley);
    }
    return volley;
}

void Fight::teamVolley(Volley& volley) {
    heroActed = true;
    fightAction = Side::Enemies;
    // Enemies that were set anew in mid-fight can stand behind the target, where it would never come back to them.
    const bool someoneAhead = target_Monster != 0 && standingEnemyAfter(target_Monster - 1) != 0;
    if (!someoneAhead && standingEnemyAfter(0) != 0) target_Monster = standingEnemyAfter(0);

    for (const int slot : Places) {
        if (!heroStands(slot)) continue;
        // A blow that lands at once can move the target, and its hero then strikes on.
        for (const int enemy : Places) {
            if (target_Monster != enemy) continue;
            deal({Side::Heroes, slot, enemy, std::floor(heroes_(slot).hurt), HeroDelay(slot)}, volley);
        }
    }
}

void Fight::enemyVolley(Volley& volley) {
    monsterActed = true;
    fightAction = Side::Heroes;
    if (rules_ == Rules::Boss && std::ranges::all_of(Places, [this](int slot) { return heroStands(slot); })) {
        target_Me = dice_.between(1, domain::TeamSize);
    }
    // The player may have taken the target out of the team since the last volley.
    if (target_Me != 0 && !filled_(target_Me)) target_Me = victimAfter(target_Me);
    if (target_Me == 0) target_Me = standingHeroAfter(0);

    // A fall moves the target to a later slot, and so passes the volley on.
    for (const int slot : Places) {
        if (target_Me != slot) continue;
        for (const int enemy : Places) {
            if (!enemies(enemy).stands()) continue;
            deal({Side::Enemies, enemy, slot, enemies(enemy).hurt, EnemyDelay(enemy)}, volley);
        }
        if (heroes_(slot).stands()) continue;
        volley.fallenHeroes.push_back(slot);
        target_Me = victimAfter(slot);
    }
}

void Fight::deal(const Blow& blow, Volley& volley) {
    if (blow.delay > 0) {
        volley.delayed.push_back(blow);
    } else {
        volley.hits.push_back(land(blow));
    }
}

Hit Fight::land(const Blow& blow) {
    Fighter& struck = (blow.by == Side::Heroes ? enemies : heroes_)(blow.target);
    struck.hp -= blow.damage;
    Hit hit{blow, struck.maxHp > 0 ? std::clamp(std::ceil(struck.hp / struck.maxHp * 100), 0.0, 100.0) : 0};
    if (blow.by == Side::Enemies) return hit;

    if (rules_ == Rules::Boss) {
        damageTotal += heroes_(blow.striker).hurt;
    } else if (!struck.stands()) {
        hit.hideAfter = fellEnemy(blow);
    }
    return hit;
}

double Fight::fellEnemy(const Blow& blow) {
    target_Monster = blow.target == Places.back() ? 0 : blow.target + 1;
    if (rules_ != Rules::Arena || blow.striker != 1) return HideDelay;

    // With nobody left to skip to, the target stays on the first or second enemy.
    const int next = standingEnemyAfter(blow.target);
    if (target_Monster != 0) target_Monster = next != 0 ? next : blow.target;
    return ArenaHideDelay(blow.target);
}

std::optional<FightResult> Fight::result() const {
    if (standingHeroAfter(0) == 0) return FightResult::Defeat;
    if (rules_ == Rules::Boss) return round_time >= BossRounds ? std::optional(FightResult::OutOfRounds) : std::nullopt;
    return standingEnemyAfter(0) == 0 ? std::optional(FightResult::Victory) : std::nullopt;
}

int Fight::standingHeroAfter(int slot) const {
    return firstPlaceAfter(slot, [this](int next) { return heroStands(next); });
}

int Fight::standingEnemyAfter(int place) const {
    return firstPlaceAfter(place, [this](int next) { return enemies(next).stands(); });
}

int Fight::victimAfter(int slot) {
    const int next = standingHeroAfter(slot);
    if (next != 0 || rules_ != Rules::Boss) return next;
    return heroStands(1) && heroStands(2) ? dice_.between(1, 2) : standingHeroAfter(0);
}

} // namespace client
