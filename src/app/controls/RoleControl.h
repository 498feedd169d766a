#pragma once

#include "app/controls/BaseControl.h"

namespace client {

/// The entry for every request about a hero, and the pull that replays the backend's copy of one into the local
/// server. A change has been saved, and the changed hero made the current one, when its call returns.
class RoleControl final : public BaseControl {
public:
    RoleControl();

    /// Pulls the hero now and asks the local server for it 0.5 s later. Each answer makes it the current hero.
    void requestRoleInfo(int roleid);
    void requestRoleAllInfo();
    void requestAddRole(const domain::NewHero& hero);

    /// `type` is the equipment slot, 1 or 2; an `equip` of 0 takes the piece off.
    void SaveRoleEquip(int type, int equip, int role);
    void SaveRoleLevel(int roleid, int level);
    /// Sets the strengthen level.
    void AdditionTime(int roleid, int level);
    /// Set the number of trainings and the aptitude after them.
    void AdditionTimeHp(int roleid, int count, int hp);
    void AdditionTimeHurt(int roleid, int count, int hurt);
    void DelRoleId(int roleid);
    void ModifyRoleHp(int roleid, int hp);
    void ModifyRoleHurt(int roleid, int hurt);

    void RequestServerRoleDataToLocal(int roleid);

private:
    void netRoleResp(const domain::Row<domain::RoleRecord>& record);
    void netRoleAllResp(const domain::Rows<domain::RoleRecord>& rows);

    engine::Lifetime lifetime_;
};

} // namespace client
