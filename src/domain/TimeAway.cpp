/*
 * Turns time away into rewards and judges which clock readings can be used for it. Paid time is
 * capped at LongestPaid, and settleEarning carries a mark and a prepaid amount from call to call
 * so that no second is paid twice. HubClock counts time and stamina periods by its ticks.
 */
#include "domain/TimeAway.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace domain {
namespace {

constexpr std::int64_t Minute = 60;
constexpr std::int64_t Hour = 60 * Minute;
constexpr std::int64_t LongestPaid = LongestAway;
constexpr std::int64_t RateUnit = 10 * Minute;
constexpr std::int64_t SecondsPerStamina = 5 * Minute;
constexpr std::int64_t OfflineStaminaCap = 100;

std::int64_t divideUp(std::int64_t amount, std::int64_t unit) {
    return amount / unit + (amount % unit > 0 ? 1 : 0);
}

} // namespace

CoinRate offlineCoinRate(int mapid) {
    constexpr int Low = 80;
    // Widening to 64 bits before doubling avoids overflow for a huge mapid, and the lower bound
    // keeps high from falling below Low. Map 10 gives 80 to 170.
    const auto high = std::clamp<std::int64_t>(150 + std::int64_t{2} * mapid, Low, std::numeric_limits<int>::max());
    return {Low, static_cast<int>(high)};
}

double attemptHours(std::int64_t secondsAway) {
    return static_cast<double>(std::min(secondsAway, LongestPaid)) / Hour;
}

OfflineEarnings offlineEarnings(const PlayerRecord& player, std::int64_t secondsAway, int coinRate) {
    const std::int64_t paid = std::min(secondsAway, LongestPaid);
    const std::int64_t level = player.level;

    OfflineEarnings earnings{
        .report = {.time = paid < LongestPaid ? std::to_string(paid / Minute) + "分" : "8小时",
                   .hp = divideUp((20 + 5 * (level % 5)) * level * paid, RateUnit),
                   .coin = divideUp(coinRate * paid, RateUnit),
                   .power = secondsAway / SecondsPerStamina},
        .worthReporting = secondsAway >= Minute,
    };
    if (secondsAway > SecondsPerStamina) {
        const std::int64_t room = OfflineStaminaCap - player.powerValue;
        // With 95 stamina and 3000 seconds away, room is 5 and the time is worth 10, so 5 is
        // granted and reported. A player already above the cap gets no stamina value, and the
        // report shows 0.
        if (room >= 0) earnings.stamina = std::min(room, divideUp(secondsAway, SecondsPerStamina));
        earnings.report.power = std::min(earnings.report.power, earnings.stamina.value_or(0));
    }
    return earnings;
}

Settled settleEarning(PaidTo paid, UnixTime now, std::int64_t played, std::int64_t unit) {
    const UnixTime from = paid.mark + std::max<std::int64_t>(0, played);
    // The clock is behind the time already paid. The mark moves back to now, and the gap is kept
    // as prepaid, to be deducted later.
    if (now < from) return {.next = {.mark = now, .prepaid = paid.prepaid + std::min(LongestPaid, from - now)}};

    const std::int64_t earned = std::min(LongestPaid, now - from);
    const std::int64_t covered = std::min(paid.prepaid, earned);
    const std::int64_t owed = earned - covered;
    const std::int64_t carried = owed % unit;
    // With unit 60, 160 seconds earned and 30 prepaid, 130 are owed: 120 are paid, and setting the
    // mark 10 seconds back saves the remainder for next time.
    return {.next = {.mark = now - carried, .prepaid = paid.prepaid - covered}, .seconds = owed - carried};
}

std::int64_t unmarkedAway(UnixTime stamp, UnixTime now, UnixTime deviceNow, std::int64_t played) {
    const std::int64_t away = std::min(now, deviceNow) - stamp - std::max<std::int64_t>(0, played);
    return std::clamp<std::int64_t>(away, 0, LongestPaid);
}

bool canBeTime(double seconds) {
    constexpr double Latest = 9'999'999'999;
    // NaN fails these comparisons and is rejected as well.
    return seconds > 0 && seconds <= Latest && seconds == std::floor(seconds);
}

bool agree(UnixTime earlier, UnixTime later, double apart) {
    // What a reply spends on the line comes in on either side.
    constexpr double Slack = Minute;
    return std::abs(static_cast<double>(later - earlier) - apart) <= Slack;
}

std::optional<UnixTime> serverTime(std::string_view reply) {
    constexpr std::size_t Digits = 10;
    if (reply.size() < Digits) return std::nullopt;
    UnixTime seconds = 0;
    // Only the first ten characters count, so further digits or text after them are ignored.
    for (const char digit : reply.substr(0, Digits)) {
        if (digit < '0' || digit > '9') return std::nullopt;
        seconds = seconds * 10 + (digit - '0');
    }
    return seconds;
}

bool HubClock::tick() {
    if (now_time == 0) return false;
    ++now_time;

    if (!period_running) period_start = now_time;
    // A period starting on tick 1 still runs on tick 301; tick 302 returns true, and the tick
    // after that starts a new one.
    period_running = now_time - period_start <= SecondsPerStamina;
    return !period_running;
}

} // namespace domain
