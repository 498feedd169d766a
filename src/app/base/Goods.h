#pragma once

#include <compare>
#include <cstdint>
#include <string_view>
#include <variant>

namespace client {

/// A balance that the backend keeps and the game changes.
enum class Balance { Gold, Coin, Stamina, Exp, Floor, BossAttempts, SportAttempts };

/// Seconds of recovery that make one boss or arena attempt.
inline constexpr std::int64_t SecondsPerAttempt = 3600;

/// A change of one balance: a price when `amount` is negative, something owed otherwise. For the floor, `amount` is
/// the floor to reach. For attempts, a price counts attempts and something owed counts seconds of recovery.
struct Change {
    Balance balance;
    std::int64_t amount;
};

/// A balance as the backend showed it; for the experience, `level` goes with it.
struct Reading {
    std::int64_t value = 0;
    std::int64_t level = 0;
    friend bool operator==(const Reading&, const Reading&) = default;
};

/// What a payment buys, as data, so that a payment that was made is still given for after a restart.
namespace goods {
/// What only the run that paid can give, such as a fight or a walk: when that run cannot, the price goes back.
struct Live {};
/// Nothing: the price is only lost, as to a gift box.
struct Loss {};
struct BagItems {
    int itemId = 0;
    int count = 0;
};
/// More of a balance, owed until the backend has made it.
struct Grant {
    Balance balance = Balance::Stamina;
    std::int64_t amount = 0;
};
struct HeroLevel {
    int hero = 0;
    int level = 0; ///< the level it rises to
};
struct Strengthening {
    int hero = 0;
    int stage = 0; ///< the stage it rises to
    int stones = 0;
};
} // namespace goods

using Goods =
    std::variant<goods::Live, goods::Loss, goods::BagItems, goods::Grant, goods::HeroLevel, goods::Strengthening>;

} // namespace client
