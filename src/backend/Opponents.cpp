#include "backend/Opponents.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

#include "backend/Players.h"
#include "backend/Rankings.h"
#include "domain/Stats.h"
#include "domain/Tables.h"

namespace backend::opponents {
namespace {

constexpr int TeamSize = 3;
constexpr std::array SparringNames{"青竹", "流云", "赤霞", "听雨", "磐石", "追风", "望月", "踏雪"};

struct Fighter {
    int slot;
    const domain::DragonRow* kind;
    double hp;
    double hurt;
};

/// The filled slots, in order.
using Team = std::vector<Fighter>;

struct Opponent {
    std::string name;
    Team team;
};

/// A hero is not pushed before it is shown or changed, so one without a row is as it hatched.
domain::HeroValues valuesOf(const Json& row, const domain::DragonRow& kind) {
    if (row.is_null()) return {.level = 1, .attr_hp = kind.attr_hp, .attr_hurt = kind.attr_hurt};
    return {.level = row.at("level"),
            .attr_hp = row.at("attr_hp"),
            .attr_hurt = row.at("attr_hurt"),
            .addition_time = row.at("addition_time"),
            .equips = {row.at("equip1"), row.at("equip2")}};
}

Fighter fighter(int slot, const domain::DragonRow& kind, const Json& row) {
    const domain::RoleStats stats = domain::heroStats(valuesOf(row, kind), domain::Training::Ignored);
    // Whole numbers, since the fight shows them as they come. `fmin` also tames the infinity of an absurd hero.
    return {slot, &kind, std::ceil(std::fmin(stats.current_hp, MaxNumber)),
            std::floor(std::fmin(stats.current_hurt, MaxNumber))};
}

Team teamOf(Database& db, std::int64_t playerid) {
    const Json player = db.row("SELECT * FROM player WHERE playerid = ?", {playerid});
    if (player.is_null()) return {};

    Team team;
    for (int slot = 1; slot <= TeamSize; ++slot) {
        const std::int64_t roleid = player.at(fmt::format("role{}", slot));
        const domain::DragonRow* kind = domain::ConfigDragon().find(player.at(fmt::format("role{}_heroId", slot)));
        if (roleid == 0 || !kind) continue;

        const Fighter hero =
            fighter(slot, *kind, db.row("SELECT * FROM role WHERE playerid = ? AND roleid = ?", {playerid, roleid}));
        if (hero.hp > 0 && hero.hurt > 0) team.push_back(hero);
    }
    return team;
}

double totalHurt(const Team& team) {
    return std::accumulate(team.begin(), team.end(), 0.0,
                           [](double sum, const Fighter& one) { return sum + one.hurt; });
}

std::optional<Opponent> rankedOpponent(Call& call) {
    Json others = call.db.rows(
        "SELECT playerid, name FROM ranking JOIN player USING (playerid) "
        "WHERE board = ? AND playerid != ? ORDER BY serial",
        {rankings::Fight.field, call.fields.playerid()});
    std::shuffle(others.begin(), others.end(), call.dice);
    for (const Json& other : others) {
        if (Team team = teamOf(call.db, other.at("playerid")); !team.empty()) return Opponent{other.at("name"), team};
    }
    return std::nullopt;
}

/// A mirror image would be no contest: attack outgrows hit points, and the player strikes first. So the beasts stand
/// four or five of the player's blows and hit just hard enough to make that a race. An even team wins two in three.
Opponent sparringOpponent(Team own, Dice& dice) {
    if (own.empty()) own.push_back(fighter(1, *domain::ConfigDragon().begin(), {}));
    const auto around = [&](double spread) { return std::uniform_real_distribution(1 - spread, 1 + spread)(dice); };

    // A team's punch: each member strikes until it and those in front of it have fallen.
    double punch = 0;
    double hpInFront = 0;
    for (const Fighter& hero : own) punch += hero.hurt * (hpInFront += hero.hp);
    const double size = static_cast<double>(own.size());
    const double hpTimesHurt = punch / (size * (size + 1) / 2); // of equal beasts with the same punch
    // The rate at which the fight value trades attack for hit points, so the two teams' values are alike too.
    const double usualHp = totalHurt(own) / size * domain::fightValue(0, 1) / domain::fightValue(1, 0);

    std::array<int, domain::KindsPerGrade> orders{};
    std::iota(orders.begin(), orders.end(), 1);
    std::ranges::shuffle(orders, dice);

    Opponent sparring{fmt::format("陪练·{}", SparringNames.at(dice() % SparringNames.size()))};
    const double form = around(0.15);
    for (int index = 0; const Fighter& hero : own) {
        const domain::DragonRow* kind = domain::findDragon(domain::numberOf(hero.kind->type), orders.at(index));
        const double hp = usualHp * around(0.1);
        sparring.team.push_back({++index, kind, std::ceil(hp * form), std::ceil(hpTimesHurt / hp * form)});
    }
    return sparring;
}

std::int64_t whole(double value) {
    return static_cast<std::int64_t>(std::ceil(value));
}

void describe(const Opponent& opponent, Json& reply) {
    const auto setSlot = [&](int slot, int heroId, double hp, double hurt) {
        reply[fmt::format("role{}_heroId", slot)] = heroId;
        reply[fmt::format("role{}_hp", slot)] = whole(hp);
        reply[fmt::format("role{}_hurt", slot)] = whole(hurt);
    };
    for (int slot = 1; slot <= TeamSize; ++slot) setSlot(slot, 0, 0, 0);

    double value = 0;
    for (const Fighter& beast : opponent.team) {
        setSlot(beast.slot, beast.kind->id, beast.hp, beast.hurt);
        value += domain::fightValue(beast.hp, beast.hurt);
    }
    reply["name"] = opponent.name;
    reply["fight_value"] = whole(value);
}

} // namespace

Json boss(Call& call) {
    Json reply = players::attempts(call, "boss_times");
    // The boss shows no bar and stops striking at 0, so it gets more hit points than any team can take.
    reply["boss_hp"] = MaxNumber;
    reply["boss_hurt"] = whole(std::floor(totalHurt(teamOf(call.db, call.fields.playerid())) / TeamSize));
    return reply;
}

Json arena(Call& call) {
    Json reply = players::attempts(call, "sport_times");
    const std::optional<Opponent> ranked = rankedOpponent(call);
    describe(ranked ? *ranked : sparringOpponent(teamOf(call.db, call.fields.playerid()), call.dice), reply);
    return reply;
}

} // namespace backend::opponents
