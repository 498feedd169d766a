#pragma once

#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "domain/Columns.h"
#include "domain/Records.h"

namespace domain {

/// The name of a net message together with the type of its payload (`void`: none).
template <class T = void>
struct Message {
    using Payload = T;
    std::string_view name;
};

// Payloads

struct NewPlayer {
    std::int64_t playerid = 0;
    std::string name;
    std::string pwd;
    std::optional<UnixTime> paidTo; ///< the backend's time at the creation, from which the time away counts
};

using PlayerList = std::vector<Row<PlayerRecord>>;

struct PlayerGain {
    std::int64_t exp = 0;
    std::int64_t coin = 0;
};

struct PlayerExtras {
    Value test1, test2, test3;
};

struct SlotChange {
    int num = 0; ///< the team slot, from 1
    int role = 0;
    int heroId = 0;

    /// A slot that does not exist changes nothing.
    void applyTo(Team& team) const {
        if (num >= 1 && num <= std::ssize(team)) team[num - 1] = {role, heroId};
    }
};

struct ItemGrant {
    int playerId = LocalPlayer;
    int type = 1;
    int itemId = 0;
    int itemCount = 0;
};

struct ItemRemoval {
    int itemId = 0;
    int itemCount = 0;
};

struct ItemUse {
    int pos = 0;
    int num = 0;
};

/// What an item object is made from.
struct ItemArgs {
    int id = 0;
    int itemId = 0;
    int num = 0;
    int bind = 0;
    int type = 0;
};

/// The new content of one place of the bag or the equipment. An `id` of 0 empties it.
struct SlotUpdate {
    int pos = 0;
    ItemArgs info;
};

struct NewHero {
    int type = 0;
    int hero_order = 0;
    int attr_hp = 0;
    int attr_hurt = 0;
};

struct EquipChange {
    int type = 0;  ///< the equipment slot, 1 or 2
    int equip = 0; ///< an item id; 0 takes the piece off
    int role = 0;
};

/// A hero and the new value of the field that the request names.
struct HeroValue {
    int roleid = 0;
    int value = 0;
};

struct HeroTraining {
    int roleid = 0;
    int addition_time = 0; ///< the number of trainings, this one included
    int aptitude = 0;      ///< the aptitude after it
};

/// The requests of one step of the player, which the local server keeps all or not at all.
struct Step {
    std::function<void()> parts;
};

struct ServerTime {
    UnixTime time = 0;
    UnixTime opTime = 0;
};

std::string describe(const NewPlayer& player);
std::string describe(const PlayerList& players);
std::string describe(const PlayerGain& gain);
std::string describe(const PlayerExtras& extras);
std::string describe(const SlotChange& change);
std::string describe(const ItemGrant& grant);
std::string describe(const ItemRemoval& removal);
std::string describe(int number);

/// The net messages. A request is named after the module that answers it.
namespace msg {

inline constexpr Message<> PlayerListReq{"Login.PlayerListReq"};
inline constexpr Message<NewPlayer> CreatePlayerReq{"Login.CreatePlayerReq"};
inline constexpr Message<int> DeletePlayerReq{"Login.DeletePlayerReq"}; ///< the login slot, from 1
inline constexpr Message<int> LoginPlayerReq{"Login.LoginPlayerReq"};
inline constexpr Message<PlayerList> PlayerListResp{"Login.PlayerListResp"};
inline constexpr Message<PlayerList> DeletePlayerResp{"Login.DeletePlayerResp"};
inline constexpr Message<> LoginResp{"Login.success"};

inline constexpr Message<> PlayerinfoReq{"PlayerModule.PlayerinfoReq"};
inline constexpr Message<> GetPlayerId{"PlayerModule.GetPlayerId"};
inline constexpr Message<PlayerGain> SavePlayerInfoReq{"PlayerModule.SavePlayerInfoReq"};
inline constexpr Message<Patch<PlayerRecord>> SavePlayerAllInfoReq{"PlayerModule.SavePlayerAllInfoReq"};
inline constexpr Message<PlayerExtras> SavePlayerExpandReq{"PlayerModule.SavePlayerExpandReq"};
inline constexpr Message<SlotChange> SavePlayerRoleReq{"PlayerModule.SavePlayerRoleReq"};
inline constexpr Message<int> SetCurrentMapId{"PlayerModule.SetCurrentMapId"};
inline constexpr Message<Row<PlayerRecord>> PlayerResp{"Player.PlayerResp"};
inline constexpr Message<std::int64_t> PlayerIdResponse{"Player.PlayerIdResponse"};

inline constexpr Message<> BagListReq{"BagModule.BagListReq"};
inline constexpr Message<ItemGrant> BagAddReq{"BagModule.bagAddReq"};
inline constexpr Message<ItemRemoval> DelByItemIdReq{"BagModule.DelByItemIdReq"};
inline constexpr Message<> BagUpdate{"BagModule.BagUpdate"};
inline constexpr Message<> GetServerItemInfoReq{"BagModule.GetServerItemInfoReq"};
inline constexpr Message<Rows<ItemRecord>> BagResp{"bag.BagResp"};

inline constexpr Message<int> RoleRequest{"RoleModule.RoleRequest"};
inline constexpr Message<> RoleRequestAll{"RoleModule.RoleRequestAll"};
inline constexpr Message<Patch<RoleRecord>> GetServerRoleInfoReq{"RoleModule.GetServerRoleInfoReq"};
inline constexpr Message<NewHero> AddRoleInfoReq{"RoleModule.AddRoleInfoReq"};
inline constexpr Message<EquipChange> SaveRoleInfoReq{"RoleModule.SaveRoleInfoReq"};
inline constexpr Message<HeroValue> SaveRoleLevel{"RoleModule.SaveRoleLevel"};
inline constexpr Message<int> DelRoleIdReq{"RoleModule.DelRoleIdReq"};
inline constexpr Message<HeroValue> ModifyRoleHp{"RoleModule.ModifyRoleHp"};
inline constexpr Message<HeroValue> ModifyRoleHurtReq{"RoleModule.ModifyRoleHurtReq"};
inline constexpr Message<HeroValue> AdditionTimeReq{"RoleModule.AdditionTimeReq"};
inline constexpr Message<HeroTraining> AdditionTimeHpReq{"RoleModule.AdditionTimeHpReq"};
inline constexpr Message<HeroTraining> AdditionTimeHurtReq{"RoleModule.AdditionTimeHurtReq"};
inline constexpr Message<Row<RoleRecord>> RoleResp{"RoleControl.RoleResp"};
inline constexpr Message<Row<RoleRecord>> RoleServerdata{"RoleControl.RoleServerdata"};
inline constexpr Message<Rows<RoleRecord>> RoleAllResp{"RoleControl.RoleAllResp"};
/// Every hero after a login, or the one just added. The client does not listen to it.
inline constexpr Message<std::variant<Rows<RoleRecord>, Row<RoleRecord>>> RoleNews{"Role.RoleResp"};

// The local server neither answers nor sends these.
inline constexpr Message<ItemUse> BagUseReq{"bag.BagUseReq"};
inline constexpr Message<> SavePlayerinfoResp{"Player.SavePlayerinfoResp"};
inline constexpr Message<> BagUpdateResp{"bag.BagUpdateResp"};
inline constexpr Message<> BagAddReqResp{"bag.bagAddReqResp"};
inline constexpr Message<int> DressUpReq{"equip.DressUpReq"};
inline constexpr Message<int> DressOffReq{"equip.DressOffReq"};
inline constexpr Message<Step> StepReq{"Step.StepReq"};
inline constexpr Message<std::vector<SlotUpdate>> EquipUpdateResp{"equip.EquipUpdateResp"};
inline constexpr Message<ServerTime> TimeResp{"system.TimeResp"};
inline constexpr Message<> InfoResp{"system.InfoResp"};

} // namespace msg
} // namespace domain
