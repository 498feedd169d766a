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
/// The member beside it that holds, under each earning's name, the seconds of it that were paid for time that was
/// never seen to pass. Both are written in the same save.
inline constexpr std::string_view PrepaidKey = "prepaid";

/// The most of a time away that one settlement pays.
inline constexpr std::int64_t LongestAway = 8 * 60 * 60;

/// How far one earning has been paid.
struct PaidTo {
    UnixTime mark = 0;        ///< paid up to here, on the backend's clock
    std::int64_t prepaid = 0; ///< seconds paid early, for time that was never seen to pass
    friend bool operator==(const PaidTo&, const PaidTo&) = default;
};

/// What one settlement of an earning pays, and where it leaves it.
struct Settled {
    PaidTo next;
    std::int64_t seconds = 0; ///< of time away paid now, a whole number of `unit`s
};

/// Settles one earning by a reading `now` of the backend's clock, once `played` seconds of the steady clock have been
/// played since its mark last moved. From a clock at or past the mark, the time away is the least of eight hours and
/// the time since the mark less the time played; what the prepaid seconds do not cover is paid, in whole `unit`s, and
/// the rest of a unit is carried in the mark. A clock behind the mark pays nothing: the mark is taken back to it, and
/// the time between, up to eight hours, counts as prepaid. So no clock, however it is set, pays a stretch twice.
Settled settleEarning(PaidTo paid, UnixTime now, std::int64_t played, std::int64_t unit = 1);

/// The time away of a record that has no mark: from `stamp`, the device's time of its last save, to `now` on the
/// backend's clock, but never more than the device measured since, `deviceNow` less the stamp, nor more than eight
/// hours; `played` seconds of it are no time away.
std::int64_t unmarkedAway(UnixTime stamp, UnixTime now, UnixTime deviceNow, std::int64_t played);

/// Whether a number read back from the save can be a time of the backend's clock: a whole number of seconds after
/// 1970 that its ten digits can tell.
bool canBeTime(double seconds);

/// Whether a reading of the backend's clock agrees with an earlier one taken `apart` seconds before it, on a clock
/// that nothing sets: then neither was a slip of the backend's. Nothing is paid by one reading alone.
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
