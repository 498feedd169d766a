#pragma once

#include <optional>

#include "app/models/BaseModel.h"
#include "domain/Records.h"
#include "domain/Stats.h"
#include "domain/Tables.h"

namespace client {

/// The client's copy of the heroes. Its own record fields are those of the current hero: the last one that the local
/// server replied with, which may be a decomposed one. Every such hero is pushed to the backend.
class RoleModel final : public BaseModel, public domain::RoleRecord {
public:
    struct Attributes {
        std::optional<double> maxDmg;
        double minDmg = 0, dodge = 0, hp = 0, mp = 0, resilience = 0, critical = 0;
        double phyDef = 0, magDef = 0, armor = 0, hit = 0;
    };

    /// Null changes nothing.
    void netLoginRoleResp(const domain::Row<domain::RoleRecord>& record);
    void netRoleAllResp(const domain::Rows<domain::RoleRecord>& rows);

    /// The current hero's id; 0 before the first.
    int roleid() const { return id; }
    /// The live hero of that id in `roles`, or null.
    const domain::RoleRecord* findRole(int roleId) const;
    /// Whether any hero in `roles` wears that piece of equipment.
    bool isWorn(int itemId) const;

    /// The current hero as its own pages show it, and the same with one more strengthen level.
    domain::RoleStats getRoleCurrentValue() const;
    domain::RoleStats getRoleCurrentValue_add_1() const;
    /// What a hero brings into a fight; zeros for one that `roles` lacks.
    domain::RoleStats getRloeDataForId(int roleId) const;
    /// The sum over the player's three slots, rounded up.
    std::int64_t teamFightValue() const;

    /// What the formulas of `domain::heroStats` need of a hero.
    static domain::HeroValues valuesOf(const domain::RoleRecord& hero);
    /// Null when there is no such row.
    static const domain::DragonRow* getConfigDragon(int grade, int order);
    static const domain::LevelAttrRow* getConfigLevelAttr(int heroLevel);
    static std::optional<double> getFightValue11111111111(const Attributes& stats);

    static constexpr double addition = domain::StrengthenGrowth;

    /// The live heroes. A new one gets here with the next `requestRoleAllInfo`.
    domain::Rows<const domain::RoleRecord> roles;
};

} // namespace client
