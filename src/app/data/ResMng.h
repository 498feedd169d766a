#pragma once

#include <array>
#include <string_view>

#include "domain/Tables.h"

/// The registry of the data tables and class lists that the client uses.
namespace client::ResMng {

// `App` has one member for each of these models and controls, made in this order.
inline constexpr auto ModelConfig = std::to_array<std::string_view>(
    {"PlayerModel", "LoginModel", "BagModel", "SystemModel", "EquipModel", "RoleModel"});

inline constexpr auto CtrlConfig = std::to_array<std::string_view>(
    {"LoginControl", "WaitControl", "BagControl", "SystemControl", "EquipControl", "RoleControl", "PlayerControl"});

/// The message schemas of the socket game client.
inline constexpr auto ProtoConfig =
    std::to_array<std::string_view>({"proto/netmsg.pb", "proto/quest.pb", "proto/user.pb", "proto/system.pb",
                                     "proto/bag.pb", "proto/mail.pb", "proto/equip.pb", "proto/equip.pb"});

inline constexpr auto& ConfigLevel = domain::ConfigLevelExp;

using domain::ConfigCommon;
using domain::ConfigDragon;
using domain::ConfigEquip;
using domain::ConfigLevelAttr;
using domain::ConfigMap;
using domain::ConfigMonster;
using domain::ConfigProp;
using domain::ConfigTower;

} // namespace client::ResMng
