/*
 * Keeps the map of live heroes and, in its own record fields, the current hero. A single hero's
 * reply updates both and is pushed to the backend, while the full list replaces only the map. The
 * stats for the hero's pages are worked out from the own fields, and those for fights from the
 * map.
 */
#include "app/models/RoleModel.h"

#include <algorithm>

#include "app/App.h"
#include "server/base/RecordJson.h"

namespace client {

using namespace domain;
namespace console = engine::console;

namespace {

// The bonus is fetched only to be printed; the result comes from `heroStats`, with training
// counted.
RoleStats shownStats(const HeroValues& hero) {
    const EquipBonus bonus = equipBonus(hero);
    console::print("equip1 is {}, equip2 is {}", hero.equips[0], hero.equips[1]);
    console::print("equip_Percent_hp is {}", bonus.hp);
    console::print("equip_Percent_hurt is {}", bonus.hurt);
    return heroStats(hero, Training::Counted);
}

} // namespace

void RoleModel::netLoginRoleResp(const Row<RoleRecord>& record) {
    console::print("RoleModel:netLoginRoleResp {}", record ? describe(*record) : "nil");
    if (!record) return;

    // This must come first: `invalid` and `id` below are this object's own fields, just copied
    // from the record.
    RoleRecord::operator=(*record);
    // The server makes new rows with every query, so the one in `roles` may no longer follow the table.
    if (invalid == 0) {
        roles[id] = record;
    } else {
        roles.erase(id);
    }

    // An erased hero is pushed too, through the sync object for its own id.
    app().heroSync(id).push(
        "/v2/updateroledata.php",
        server::withSharedColumns({{"playerid", app().playerModel.playerid}, {"roleid", id}}, *record));
}

void RoleModel::netRoleAllResp(const Rows<RoleRecord>& rows) {
    // The current hero's own fields are left alone, even if the new rows lack that hero.
    roles = {rows.begin(), rows.end()};
}

const RoleRecord* RoleModel::findRole(int roleId) const {
    const auto hero = roles.find(roleId);
    return hero == roles.end() ? nullptr : hero->second.get();
}

bool RoleModel::isWorn(int itemId) const {
    return std::ranges::any_of(
        roles, [itemId](const auto& hero) { return std::ranges::count(hero.second->equips, itemId) > 0; });
}

RoleStats RoleModel::getRoleCurrentValue() const {
    return shownStats(valuesOf(*this));
}

RoleStats RoleModel::getRoleCurrentValue_add_1() const {
    HeroValues hero = valuesOf(*this);
    // `hero` is a copy of the values, so the preview leaves the record's own level unchanged.
    ++hero.addition_time;
    return shownStats(hero);
}

RoleStats RoleModel::getRloeDataForId(int roleId) const {
    console::print("getRloeDataForId is {}", roleId);
    const RoleRecord* hero = findRole(roleId);
    // Training is ignored here but counted on the hero's own pages, so the two can show different
    // stats for one hero.
    return hero ? heroStats(valuesOf(*hero), Training::Ignored) : RoleStats{};
}

std::int64_t RoleModel::teamFightValue() const {
    double sum = 0;
    for (int number = 1; number <= TeamSize; ++number) {
        // A slot whose hero is not in `roles` adds zero.
        sum += getRloeDataForId(app().playerModel.slot(number).role).current_fightvalue;
    }
    // Rounding comes once, after the sum: three values of 10.4 make 31.2 and give 32, where
    // rounding each would give 33.
    return sum > 0 ? roundUp(sum) : 0;
}

HeroValues RoleModel::valuesOf(const RoleRecord& hero) {
    return {.level = hero.level,
            .attr_hp = hero.attr_hp,
            .attr_hurt = hero.attr_hurt,
            .addition_time = hero.addition_time,
            .addition_time_hp = hero.addition_time_hp,
            .addition_time_hurt = hero.addition_time_hurt,
            .equips = {hero.equips[0], hero.equips[1]}};
}

const DragonRow* RoleModel::getConfigDragon(int grade, int order) {
    const DragonRow* kind = findDragon(grade, order);
    if (kind) console::print("{}", kind->id);
    return kind;
}

const LevelAttrRow* RoleModel::getConfigLevelAttr(int heroLevel) {
    return ConfigLevelAttr().find(heroLevel);
}

std::optional<double> RoleModel::getFightValue11111111111(const Attributes& stats) {
    // Without a `maxDmg` there is no value at all, while the other attributes default to 0. With
    // `maxDmg` 20, `minDmg` 10, `dodge` 2 and `hp` 100 the sum is 39 + 10 + 10 = 59.
    if (!stats.maxDmg) return std::nullopt;
    return (*stats.maxDmg + stats.minDmg) * 1.3 + stats.dodge * 5 + stats.hp * 0.1 + stats.mp * 0.1 + stats.resilience +
           stats.critical + stats.phyDef + stats.magDef + stats.armor + stats.hit;
}

} // namespace client
