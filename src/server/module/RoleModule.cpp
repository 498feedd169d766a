/*
 * Ties each hero message to a handler and sees that a player gets a first hero. The setters,
 * trainings, equipment and removal meet in changeHero, which finds the row, tells the client,
 * changes, saves and replies; netGetServerRoleInfoReq saves by itself. The first hero comes from
 * login() or finishFirstHero() through grantFirstHero(), and reaches the team by way of the player
 * module.
 */
#include "server/module/RoleModule.h"

#include "domain/Tables.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "frameworks/global/Reseed.h"
#include "server/ServerApp.h"

namespace server {

using namespace domain;
namespace console = engine::console;

RoleModule::RoleModule(ServerApp& server) : BaseModule(server) {
    addEvent(msg::RoleRequest, &RoleModule::netRoleinfoReq);
    addEvent(msg::RoleRequestAll, &RoleModule::netRoleAllinfoReq);
    addEvent(msg::GetServerRoleInfoReq, &RoleModule::netGetServerRoleInfoReq);
    addEvent(msg::AddRoleInfoReq, &RoleModule::netRoleAddReq);
    addEvent(msg::SaveRoleInfoReq, &RoleModule::netRoleSaveinfoReq);
    addEvent(msg::DelRoleIdReq, &RoleModule::netDelRoleIdReq);
    addSetter(msg::SaveRoleLevel, "netSaveRoleLeveReq", &RoleRecord::level);
    addSetter(msg::ModifyRoleHp, "netModifyRoleHp", &RoleRecord::hp);
    addSetter(msg::ModifyRoleHurtReq, "netModifyRoleHurtReq", &RoleRecord::hurt);
    addSetter(msg::AdditionTimeReq, "netAdditionTimeReq", &RoleRecord::addition_time);
    addTraining(msg::AdditionTimeHpReq, "netAdditionTimeHpReq", &RoleRecord::addition_time_hp, &RoleRecord::attr_hp);
    addTraining(msg::AdditionTimeHurtReq, "netAdditionTimeHurtReq", &RoleRecord::addition_time_hurt,
                &RoleRecord::attr_hurt);
}

template <class Field>
void RoleModule::addSetter(Message<HeroValue> request, std::string_view handler, Field RoleRecord::*field) {
    // The handler outlives this call, so the field pointer and the name are copied. The name is
    // only a view: its characters must last as long as the subscription, as those of a literal do.
    addEvent(request, [=, this](const HeroValue& change) {
        console::print("{} {}", handler, change.roleid);
        changeHero(change.roleid, [&](RoleRecord& hero) { hero.*field = change.value; });
    });
}

// Both values replace the old ones in one save: addition_time 3 and aptitude 120 leave exactly 3
// and 120 in the row.
void RoleModule::addTraining(Message<HeroTraining> request, std::string_view handler, int RoleRecord::*count,
                             int RoleRecord::*aptitude) {
    addEvent(request, [=, this](const HeroTraining& training) {
        console::print("{} {} {}", handler, training.roleid, training.addition_time);
        changeHero(training.roleid, [&](RoleRecord& hero) {
            hero.*count = training.addition_time;
            hero.*aptitude = training.aptitude;
        });
    });
}

void RoleModule::login() {
    sapp.roleDb.login();
    if (sapp.roleDb.getAll().empty()) grantFirstHero();
    sapp.network_.send(msg::RoleNews, sapp.roleDb.getAll());
}

void RoleModule::grantFirstHero() {
    frameworks::reseedFromClock();
    const int grade = numberOf(Grade::A);
    // The table must hold a row for every order of this grade that the dice can give.
    const DragonRow& kind = *findDragon(grade, engine::dice().between(1, KindsPerGrade));

    if (const auto hero = insertHero({grade, kind.order, kind.attr_hp, kind.attr_hurt})) putInFirstSlot(*hero);
}

void RoleModule::putInFirstSlot(const RoleRecord& hero) {
    // The slot takes the hero's row id together with the table id of its kind; without a table row
    // the team stays as it is.
    if (const DragonRow* kind = findDragon(hero.type, hero.hero_order)) {
        sapp.mPlayer.netSavePlayerRoleReq({.num = 1, .role = hero.id, .heroId = kind->id});
    }
}

void RoleModule::finishFirstHero(const PlayerRecord& player) {
    // Decomposed heroes keep their rows, so only a table without any has never had a hero.
    sapp.roleDb.initDb();
    const auto& heroes = sapp.roleDb.getAll();
    if (heroes.empty()) return grantFirstHero();

    // A player who sent the hero to rest has been saved since it was made.
    const RoleRecord& first = *heroes.begin()->second;
    // Equal times count as never placed: with a hero made at 1000, an empty team saved at 1000
    // still gets it, but one saved at 1005 was emptied by the player.
    const bool neverPlaced = player.team == Team{} && player.updateTime <= first.createTime;
    if (neverPlaced && heroes.size() == 1 && first.invalid == 0) putInFirstSlot(first);
}

void RoleModule::netRoleinfoReq(int roleid) {
    console::print("netRoleinfoReq {}", roleid);
    // An id that is not found still gets a reply, with an empty row.
    sapp.network_.send(msg::RoleResp, sapp.roleDb.get(roleid));
}

void RoleModule::netRoleAllinfoReq() {
    console::print("netRoleAllinfoReq");
    sapp.roleDb.login();
    sapp.network_.send(msg::RoleAllResp, sapp.roleDb.getAll());
}

void RoleModule::netGetServerRoleInfoReq(const Patch<RoleRecord>& pulled) {
    const auto hero = sapp.roleDb.get(pulled.id);
    if (!hero) return;
    pulled.applyTo(*hero);
    console::print("netGetServerRoleInfoReq {}", describe(*hero));
    sapp.roleDb.save(*hero);
    sapp.network_.send(msg::RoleServerdata, hero);
}

void RoleModule::netRoleAddReq(const NewHero& hero) {
    console::print("netRoleAddReq");
    if (const auto added = insertHero(hero)) sapp.network_.send(msg::RoleNews, added);
}

void RoleModule::netRoleSaveinfoReq(const EquipChange& change) {
    console::print("netRoleSaveinfoReq {}", change.role);
    changeHero(change.role, [&](RoleRecord& hero) {
        // Types count from 1, so type 1 fills equips[0]. One out of range changes no slot, yet the
        // row is still saved and sent back.
        if (change.type >= 1 && change.type <= std::ssize(hero.equips)) hero.equips[change.type - 1] = change.equip;
    });
}

void RoleModule::netDelRoleIdReq(int roleid) {
    console::print("netDelRoleIdReq {}", roleid);
    // The row stays, and finishFirstHero reads the mark.
    changeHero(roleid, [](RoleRecord& hero) { hero.invalid = 1; });
}

void RoleModule::changeHero(int roleid, const std::function<void(RoleRecord&)>& change) {
    const auto hero = sapp.roleDb.get(roleid);
    if (!hero) return;
    // Must come before the change, while the row still holds the old values.
    sapp.client().heroWillChange(roleid);
    change(*hero);
    sapp.roleDb.save(*hero);
    sapp.network_.send(msg::RoleResp, hero);
}

// The result may be empty, so callers check it before use.
Row<RoleRecord> RoleModule::insertHero(const NewHero& hero) {
    return sapp.roleDb.insert({.playerid = LocalPlayer,
                               .type = hero.type,
                               .hero_order = hero.hero_order,
                               .attr_hp = hero.attr_hp,
                               .attr_hurt = hero.attr_hurt,
                               .createTime = engine::unixTime(),
                               .level = 1});
}

} // namespace server
