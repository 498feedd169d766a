#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "domain/Records.h"

namespace domain {

/// What a player is told on coming back.
struct OfflineReport {
    std::string time;
    std::int64_t hp = 0; ///< experience
    std::int64_t coin = 0;
    std::int64_t power = 0; ///< the stamina rounded down, which may be one less than was granted
};

/// What a time away pays.
struct OfflineEarnings {
    OfflineReport report;
    std::optional<std::int64_t> stamina; ///< the grant, if one is made
    bool worthReporting = false;
};

/// Coins for ten minutes away are drawn from this range, both ends included.
struct CoinRate {
    int low;
    int high;
};

CoinRate offlineCoinRate(int mapid);

/// The hours away that restore boss and arena attempts.
double attemptHours(std::int64_t secondsAway);

/// `secondsAway` is not negative, and `coinRate` was drawn from `offlineCoinRate`.
OfflineEarnings offlineEarnings(const PlayerRecord& player, std::int64_t secondsAway, int coinRate);

/// What a time away pays. Each is settled on its own, so that one which the backend did not take is paid at a later
/// start while the others are not paid again.
enum class Earning { SportHours, BossHours, Exp, Coin, Stamina };
inline constexpr std::size_t EarningCount = 5;

/// The field of the backend's that each earning changes, also its name in the record's marks.
inline constexpr std::array<std::string_view, EarningCount> EarningNames{"sport_times", "boss_times", "exp", "coin",
                                                                         "powerValue"};

/// The member of the player record's extra fields that holds, under each earning's name, the backend's time up to
/// which it has been paid.
inline constexpr std::string_view MarksKey = "paidTo";
/// For each earning, the backend's time up to which it has been paid.
using PaidTo = std::array<UnixTime, EarningCount>;

/// Whether a number read back from the save can be a time of the backend's clock: a whole number of seconds after
/// 1970 that its ten digits can tell.
bool canBeTime(double seconds);

/// Whether a reading of the backend's clock agrees with an earlier one taken `apart` seconds before it, on a clock
/// that nothing sets: then neither was a slip of the backend's.
bool agree(UnixTime earlier, UnixTime later, double apart);

/// The backend's time in the reply to a request for it, which starts with the ten digits of the seconds. Nothing
/// when the reply is spoiled.
std::optional<UnixTime> serverTime(std::string_view reply);

/// The backend's clock as the hub keeps it, and the stamina regeneration that runs on it.
struct HubClock {
    /// Regeneration grants nothing from here on.
    static constexpr std::int64_t StaminaCap = 80;

    /// Counts one second, once the time is known. True when that ends a period of regeneration.
    bool tick();

    UnixTime now_time = 0; ///< 0 until the backend has told it
    UnixTime period_start = 0;
    bool period_running = false;
};

} // namespace domain
