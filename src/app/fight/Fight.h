#pragma once

#include <array>
#include <optional>
#include <vector>

#include "domain/Records.h"
#include "engine/core/Random.h"

namespace client {

/// One value for each of a side's three places. The rules number the places from 1, and 0 stands for nobody.
template <class T>
struct PerPlace : std::array<T, domain::TeamSize> {
    T& operator()(int place) { return this->at(static_cast<std::size_t>(place) - 1); }
    const T& operator()(int place) const { return this->at(static_cast<std::size_t>(place) - 1); }
};

inline constexpr std::array Places{1, 2, 3};

enum class Side { Heroes, Enemies };

struct Fighter {
    double hp = 0;
    double hurt = 0;   ///< the strike value
    double maxHp = hp; ///< the 100 % of its bar

    bool stands() const { return hp > 0; }
};

struct Blow {
    Side by;
    int striker;
    int target;
    double damage;
    double delay; ///< seconds from the step to the landing
};

/// A blow that has landed.
struct Hit {
    Blow blow;
    double percent;                  ///< what is left of the target's bar
    std::optional<double> hideAfter; ///< set when an enemy has fallen: the seconds for which it stays in sight
};

/// What one step has done, and what it leaves to be done.
struct Volley {
    std::vector<Hit> hits;
    std::vector<Blow> delayed; ///< each is to be given to `Fight::land` when its delay is over
    std::vector<int> fallenHeroes;
};

enum class FightResult { Victory, Defeat, OutOfRounds };

/// The rules of a fight: who strikes whom and when, who falls, and when it is over. The sides take turns, one volley
/// a step. It keeps no time and shows nothing; one object serves fight after fight.
class Fight {
public:
    enum class Rules {
        Monsters,
        Boss,  ///< one enemy that never falls and picks its victims at random, for ten rounds
        Arena, ///< the first hero skips fallen enemies
    };

    /// Which team slots hold a hero. That can change while the fight runs.
    using Filled = PerPlace<bool>;

    static constexpr int BossRounds = 10;
    static constexpr double HideDelay = 1;

    Fight(Rules rules, engine::Random& dice) : rules_(rules), dice_(dice) {}

    /// Begins round 1 with these heroes, against `enemies` as they are.
    void open(const PerPlace<Fighter>& team, const Filled& filled);
    Volley step(const Filled& filled);
    Hit land(const Blow& blow);
    /// The end tests. Asked right after a step, they do not yet see its delayed blows.
    std::optional<FightResult> result() const;

    int round() const { return round_time; }

    /// The caller's to set, at any time. The boss is the first.
    PerPlace<Fighter> enemies;
    /// The unrounded strike values that have landed on a boss. It adds up from fight to fight.
    double damageTotal = 0;

private:
    void teamVolley(Volley& volley);
    void enemyVolley(Volley& volley);
    void deal(const Blow& blow, Volley& volley);
    /// Moves the heroes' target on, and gives the seconds for which the fallen enemy stays in sight.
    double fellEnemy(const Blow& blow);

    bool heroStands(int slot) const { return filled_(slot) && heroes_(slot).stands(); }
    int standingHeroAfter(int slot) const;
    int standingEnemyAfter(int place) const;
    int victimAfter(int slot);

    Rules rules_;
    engine::Random& dice_;
    PerPlace<Fighter> heroes_;
    Filled filled_{};
    Side fightAction = Side::Heroes; ///< whose volley is next
    int round_time = 1;
    bool heroActed = false;
    bool monsterActed = false;
    int target_Monster = 0;
    int target_Me = 0;
};

} // namespace client
