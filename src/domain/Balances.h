#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "domain/Records.h"

namespace domain {

/// The members of the player's extra fields (`PlayerExpand`) that hold the changes of balances that are written down
/// and not yet settled, and what their settlement has yet to tell the player.
inline constexpr std::string_view OwedKey = "owed";
inline constexpr std::string_view NewsKey = "news";

/// A balance that the backend keeps and the game changes.
enum class Balance { Diamonds, Coin, Stamina, Exp, Floor, BossAttempts, SportAttempts };

/// Seconds of recovery that make one boss or arena attempt.
inline constexpr std::int64_t SecondsPerAttempt = 3600;
/// The backend keeps at most this many attempts of each kind.
inline constexpr std::int64_t AttemptCap = 8;

/// What the game knows of one balance: where it is read and changed, and how the player hears an amount of it.
struct BalanceFacts {
    Balance balance;
    /// Its member in the backend's records and bodies, and its name in the save's list of changes.
    std::string_view name;
    /// Where it is read: the player's record, or the count of attempts (a GET).
    std::string_view readPath;
    std::string_view addPath;
    /// Empty where the backend has no way to take any back.
    std::string_view reducePath;
    /// Its value in the player's record as the last pull brought it; null for what the record lacks.
    std::int64_t (*shown)(const PlayerRecord&);
    /// How an amount is told, such as "{}钻石".
    std::string_view words;
    /// The largest value that it can take; a reading beyond it is spoiled.
    std::int64_t largest = 1'000'000'000'000;
};

/// Floors and attempts are counted in the save's small numbers.
inline constexpr std::int64_t LargestCount = std::int64_t{1} << 29;

inline constexpr std::string_view RecordPath = "/v2/getplayerdata.php";

/// Every balance, in the order of the enum.
inline constexpr std::array<BalanceFacts, 7> Balances{{
    {Balance::Diamonds, "gold", RecordPath, "/v2/addgold.php", "/v2/reducegold.php",
     [](const PlayerRecord& p) { return p.gold; }, "{}钻石"},
    {Balance::Coin, "coin", RecordPath, "/v2/addcoin.php", "/v2/reducecoin.php",
     [](const PlayerRecord& p) { return p.coin; }, "{}金币"},
    {Balance::Stamina, "powerValue", RecordPath, "/v2/addpowervalue.php", "/v2/reducepowervalue.php",
     [](const PlayerRecord& p) { return p.powerValue; }, "{}点体力值"},
    {Balance::Exp, "exp", RecordPath, "/v2/AddExp.php", "", [](const PlayerRecord& p) { return p.exp; }, "{}经验"},
    {Balance::Floor, "layer_num", RecordPath, "/v2/updatelayernum.php", "",
     [](const PlayerRecord& p) { return std::int64_t{p.layer_num}; }, "第{}层", LargestCount},
    {Balance::BossAttempts, "boss_times", "/v2/getbossdata.php", "/v2/addbosstimes.php", "/v2/reducebosstimes.php",
     nullptr, "{}次战斗次数", LargestCount},
    {Balance::SportAttempts, "sport_times", "/v2/getsportdata.php", "/v2/addsporttimes.php", "/v2/reducesporttimes.php",
     nullptr, "{}次战斗次数", LargestCount},
}};

constexpr bool inEnumOrder() {
    for (std::size_t i = 0; i < Balances.size(); ++i) {
        if (static_cast<std::size_t>(Balances[i].balance) != i) return false;
    }
    return true;
}
static_assert(inEnumOrder());

inline const BalanceFacts& factsOf(Balance balance) {
    return Balances[static_cast<std::size_t>(balance)];
}

/// How the player hears an amount of a balance, such as "100钻石".
std::string amountText(Balance balance, std::int64_t amount);

inline Balance balanceOf(Currency currency) {
    return currency == Currency::Diamonds ? Balance::Diamonds : Balance::Coin;
}

inline bool isAttempts(Balance balance) {
    return balance == Balance::BossAttempts || balance == Balance::SportAttempts;
}

} // namespace domain
