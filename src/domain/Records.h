#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace domain {

/// Seconds since the Unix epoch.
using UnixTime = std::int64_t;

/// The game keeps one player. This is its row id, which is also the owner written on heroes and stacks.
inline constexpr int LocalPlayer = 1;

/// How many team slots fight. The record carries two more, which no screen uses.
inline constexpr int TeamSize = 3;

struct TeamSlot {
    int role = 0;   ///< the hero's row id; 0 is an empty slot
    int heroId = 0; ///< its kind, an id of `ConfigDragon`

    bool empty() const { return role == 0; }
    bool operator==(const TeamSlot&) const = default;
};

/// Slot 1 is at index 0.
using Team = std::array<TeamSlot, 5>;

enum class Currency {
    Diamonds,
    Coin,
};

struct LoginRecord {
    int id = 0;
    std::array<int, 3> players{}; ///< player row ids; 0 is an empty slot
};

struct PlayerRecord {
    int id = 0;
    std::int64_t playerid = 0; ///< the player's id at the backend
    std::string uuid;
    std::string pwd;
    std::string name;
    UnixTime createTime = 0;
    UnixTime updateTime = 0;
    UnixTime loginTime = 0;
    UnixTime logoutTime = 0;
    int level = 0;
    std::int64_t exp = 0;
    std::int64_t gold = 0; ///< diamonds
    std::int64_t coin = 0;
    double recharge = 0;
    int vipLevel = 0;
    double fightValue = 0;
    std::int64_t powerValue = 0; ///< stamina
    Team team{};
    int layer_num = 1; ///< tower floor
    int mapid = 1;
    std::string PlayerExpand;
    int invalid = 0;

    std::int64_t balance(Currency currency) const { return currency == Currency::Diamonds ? gold : coin; }
};

/// One hero.
struct RoleRecord {
    int id = 0;
    int playerid = 0;
    int type = 0;       ///< grade, 1 to 5
    int hero_order = 0; ///< 1 to 6 within the grade
    double start_hp = 0;
    double start_hurt = 0;
    int attr_hp = 0; ///< aptitude, in percent
    int attr_hurt = 0;
    int addition_time = 0;    ///< strengthen level
    int addition_time_hp = 0; ///< number of trainings
    int addition_time_hurt = 0;
    UnixTime createTime = 0;
    UnixTime updateTime = 0;
    int level = 0;
    double hp = 0;
    double hurt = 0;
    std::array<int, 2> equips{}; ///< item ids, slot 1 first; 0 is none
    std::array<int, 4> skills{};
    int status = 0;
    std::string RoleExpand;
    int invalid = 0; ///< 1 once the hero is decomposed
};

/// The stack of one item id.
struct ItemRecord {
    int id = 0;
    int playerId = 0;
    int itemId = 0;
    int type = 0;
    int itemCount = 0;
    int status = 0;
    UnixTime createTime = 0;
    UnixTime updateTime = 0;
    std::string ItemExpand;
    int invalid = 0; ///< 1 while the stack is used up
};

/// A row as the local server caches it. Replies share it with the client; null stands for "no such row".
template <class Record>
using Row = std::shared_ptr<Record>;

/// Rows by their id.
template <class Record>
using Rows = std::map<int, Row<Record>>;

} // namespace domain
