#pragma once

#include <cstdint>
#include <string_view>

namespace domain {

/// Both ends included.
struct Range {
    int low = 0;
    int high = 0;
};

struct Purse {
    std::int64_t gold = 0; ///< diamonds
    std::int64_t coin = 0;

    bool operator==(const Purse&) const = default;
};

// Fights

inline constexpr Purse ArenaReward{50, 100};
/// The grade A shards that a monster on the path drops.
inline constexpr Range AdventureShards{20, 100};

/// What the victory pays that leads to this floor.
Purse towerReward(std::int64_t newFloor);
/// What the lobby announces on this floor. It grows more slowly than the reward.
Purse towerPreview(std::int64_t floor);

// The adventure path

/// The player level that a map needs.
int mapLevel(int mapid);

struct PathReward {
    std::int64_t exp = 0;
    Range coin;
    Range gold;
};

PathReward pathReward(int level, int mapid);

/// What a gift box holds.
struct Gift {
    enum class Kind { Nothing, Gold, Coin, Item, CoinLoss };

    Kind kind;
    Range amount;
    std::string_view prompt; ///< "{}" stands for the amount
    int itemId = 0;
};

inline constexpr Range GiftRolls{1, 12};

/// Three of the rolls give diamonds only to a player with stamina to spare.
const Gift& giftFor(int roll, std::int64_t stamina);

} // namespace domain
