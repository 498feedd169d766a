#pragma once

#include "app/controls/BaseControl.h"

namespace client {

/// Equipment by place, for a server that keeps it so. The local server does not: see `RoleControl::SaveRoleEquip`.
class EquipControl final : public BaseControl {
public:
    EquipControl();

    void dressUpReq(int pos) { send(domain::msg::DressUpReq, pos); }
    void dressOffReq(int pos) { send(domain::msg::DressOffReq, pos); }

private:
    static void send(domain::Message<int> request, int pos);
    void netEquipUpdateResp(const std::vector<domain::SlotUpdate>& updates);
};

} // namespace client
