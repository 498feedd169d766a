#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "domain/Balances.h"

namespace client {

using domain::Balance;
using domain::SecondsPerAttempt;

/// No balance of a real player comes near this: a reading, an amount or a count beyond it is spoiled.
inline constexpr std::int64_t LargestAmount = 1'000'000'000'000;

/// A change of one balance: a price when `amount` is negative, something owed otherwise. For the floor, `amount` is
/// the floor to reach. For attempts, a price counts attempts and something owed counts seconds of recovery.
struct Change {
    Balance balance;
    std::int64_t amount;
};

/// Whether the change is owed to the player, and sent until the backend has made it: a raise of a balance or of the
/// floor. Any other is a price.
inline bool isOwed(const Change& change) {
    return change.balance == Balance::Floor || change.amount > 0;
}

/// A balance as the backend showed it; for the experience, `level` goes with it.
struct Reading {
    std::int64_t value = 0;
    std::int64_t level = 0;
    friend bool operator==(const Reading&, const Reading&) = default;
};

/// What a payment buys, as data, so that a payment that was made is still given for after a restart.
namespace goods {
/// What a walk or a fight was paid for, so that a later run can say what it gives back.
enum class Play { Unknown, Walk, Boss, Arena };
/// What only the run that paid can give, a walk or a fight: when that run cannot, the price goes back. Once given, it
/// stays written down until its screen has ended it, and a run that finds it there gives the price back.
struct Live {
    Play play = Play::Unknown;
};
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

/// Whether a change and what it buys can be real: a known item, counts within the bag's limits, an amount that a
/// balance can hold. The save's list may have been damaged, and what cannot be real is acted on by nothing.
bool isReal(const Change& change, const std::vector<Goods>& goods);

/// Whether the save can still give `goods`; a fight or a walk only in the run that paid for it.
bool canGive(const Goods& goods, bool sameRun);
/// Gives `goods` within the step under way; a grant joins `owed`.
void give(const Goods& goods, std::vector<Change>& owed);
/// What the player hears of goods that were given late, when their screen told nothing of its own.
std::string toldLate(const std::vector<Goods>& goods);

} // namespace client
