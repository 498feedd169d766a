#include "app/base/OfflineSettlement.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "app/App.h"
#include "app/base/Helper.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "server/ServerApp.h"

namespace client {

using namespace domain;

namespace {

using Json = nlohmann::json;
/// Each earning's standing, none for an earning whose mark is missing or cannot be a time.
using Standing = std::array<std::optional<PaidTo>, EarningCount>;

std::size_t indexOf(Earning earning) {
    return static_cast<std::size_t>(earning);
}

/// The extra fields of the save's player; an empty object for a new one. The start refuses a record whose extra
/// fields cannot be read.
Json columnOf(const PlayerRecord& player) {
    Json column = Json::parse(player.PlayerExpand, nullptr, false);
    return column.is_object() ? column : Json::object();
}

void save(PlayerRecord& player, const Json& column) {
    player.PlayerExpand = column.dump();
    server::sapp().playerDb.save(player);
}

/// Each earning's standing as the column holds it: none where its mark cannot be a time.
Standing standingOf(const Json& column) {
    const auto objectAt = [&column](std::string_view key) {
        const auto found = column.find(std::string(key));
        return found != column.end() && found->is_object() ? *found : Json::object();
    };
    const Json marks = objectAt(MarksKey);
    const Json prepaid = objectAt(PrepaidKey);
    Standing standing;
    for (std::size_t earning = 0; earning < EarningCount; ++earning) {
        const std::string name(EarningNames[earning]);
        const auto mark = marks.find(name);
        if (mark == marks.end() || !mark->is_number() || !canBeTime(mark->get<double>())) continue;
        PaidTo& paid = standing[earning].emplace(PaidTo{.mark = static_cast<UnixTime>(mark->get<double>())});
        const auto early = prepaid.find(name);
        if (early != prepaid.end() && early->is_number_integer()) {
            paid.prepaid = std::max<std::int64_t>(0, early->get<std::int64_t>());
        }
    }
    return standing;
}

/// Writes the marks, and the prepaid seconds beside them where there are any.
void writeStanding(Json& column, const Standing& standing) {
    Json marks = Json::object();
    Json prepaid = Json::object();
    for (std::size_t earning = 0; earning < EarningCount; ++earning) {
        const std::optional<PaidTo>& paid = standing[earning];
        if (!paid) continue;
        const std::string name(EarningNames[earning]);
        marks[name] = paid->mark;
        if (paid->prepaid != 0) prepaid[name] = paid->prepaid;
    }
    column[std::string(MarksKey)] = std::move(marks);
    if (prepaid.empty()) {
        column.erase(std::string(PrepaidKey));
    } else {
        column[std::string(PrepaidKey)] = std::move(prepaid);
    }
}

} // namespace

void OfflineSettlement::settle(UnixTime now, double steady, Report report) {
    const PlayerModel& player = app().playerModel;
    const auto [low, high] = offlineCoinRate(player.mapid);
    const int coinRate = engine::dice().between(low, high);
    const auto playedSince = [steady](double since) { return static_cast<std::int64_t>(steady - since); };

    const auto row = server::sapp().playerDb.localPlayer();
    const PlayerRecord& record = row ? *row : *app().playerModel.playinfo;
    const Standing before = standingOf(columnOf(record));
    Standing after;
    std::array<std::int64_t, EarningCount> seconds{};
    for (std::size_t earning = 0; earning < EarningCount; ++earning) {
        const std::int64_t unit =
            earning == indexOf(Earning::SportHours) || earning == indexOf(Earning::BossHours) ? SecondsPerAttempt : 1;
        const std::optional<PaidTo>& paid = before[earning];
        const Settled settled =
            paid ? settleEarning(*paid, now, playedSince(since_), unit)
                 : settleEarning(
                       {.mark = now - unmarkedAway(record.updateTime, now, engine::unixTime(), playedSince(started_))},
                       now, 0, unit);
        after[earning] = settled.next;
        seconds[earning] = settled.seconds;
    }
    const auto earningsOf = [&](Earning earning) {
        return offlineEarnings(player, seconds[indexOf(earning)], coinRate);
    };

    // The report tells what was paid: the attempts, which move by whole hours, are no part of it.
    const std::int64_t longest =
        std::max({seconds[indexOf(Earning::Exp)], seconds[indexOf(Earning::Coin)], seconds[indexOf(Earning::Stamina)]});
    const OfflineEarnings overall = offlineEarnings(player, longest, coinRate);
    const OfflineEarnings stamina = earningsOf(Earning::Stamina);
    const OfflineReport shown{.time = overall.report.time,
                              .hp = earningsOf(Earning::Exp).report.hp,
                              .coin = earningsOf(Earning::Coin).report.coin,
                              .power = stamina.report.power};
    const std::vector<Change> owed{{Balance::SportAttempts, seconds[indexOf(Earning::SportHours)]},
                                   {Balance::BossAttempts, seconds[indexOf(Earning::BossHours)]},
                                   {Balance::Exp, shown.hp},
                                   {Balance::Coin, shown.coin},
                                   {Balance::Stamina, stamina.stamina.value_or(0)}};

    // The time away is paid up to now in the same transaction that writes down what it owes, which the treasury then
    // sends until the backend has made it: so each second is paid once, whatever fails or however the game ends. The
    // report waits in this run for the grants; a game closed first pays them all the same, and tells nothing.
    const bool worthReporting = overall.worthReporting;
    const auto onGiven = [shown, worthReporting, report] {
        if (worthReporting) report(shown);
    };
    if (!app().step([&] {
            const auto player = server::sapp().playerDb.localPlayer();
            if (!player) return;
            Json column = columnOf(*player);
            writeStanding(column, after);
            save(*player, column);
            app().treasury.owe(owed, {.onGiven = onGiven});
        })) {
        // The marks stay where the save holds them, and the next start pays the time away.
        return;
    }
    since_ = steady;
}

void OfflineSettlement::keepUp(double atLeast) {
    const double played = std::floor(engine::steadyTime() - since_);
    if (played < std::max(1.0, atLeast)) return;
    since_ += played;
    const auto player = server::sapp().playerDb.localPlayer();
    if (!player) return;

    Json column = columnOf(*player);
    Standing standing = standingOf(column);
    if (std::ranges::none_of(standing, [](const std::optional<PaidTo>& paid) { return paid.has_value(); })) return;
    for (std::optional<PaidTo>& paid : standing) {
        if (paid) paid->mark += static_cast<UnixTime>(played);
    }
    writeStanding(column, standing);
    save(*player, column);
}

} // namespace client
