#include "app/base/OfflineSettlement.h"

#include <nlohmann/json.hpp>

#include <algorithm>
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

} // namespace

PaidTo OfflineSettlement::marks(UnixTime now) const {
    const auto row = server::sapp().playerDb.localPlayer();
    const PlayerRecord& player = row ? *row : *app().playerModel.playinfo;
    PaidTo paidTo;
    paidTo.fill(now - std::max<std::int64_t>(0, engine::unixTime() - player.updateTime));

    const auto saved = frameworks::JsonReader::parse(player.PlayerExpand);
    if (!saved) return paidTo;
    const frameworks::JsonReader paid = saved->object(MarksKey);
    for (std::size_t earning = 0; earning < EarningCount; ++earning) {
        const auto mark = paid.number(EarningNames[earning]);
        if (mark && canBeTime(*mark)) paidTo[earning] = static_cast<UnixTime>(*mark);
    }
    return paidTo;
}

bool OfflineSettlement::isAhead(UnixTime now) const {
    const PaidTo paidTo = marks(now);
    return std::any_of(paidTo.begin(), paidTo.end(), [now](UnixTime mark) { return mark > now; });
}

void OfflineSettlement::settle(UnixTime now, Report report) {
    const PlayerModel& player = app().playerModel;
    const PaidTo paidTo = marks(now);
    const auto [low, high] = offlineCoinRate(player.mapid);
    const int coinRate = engine::dice().between(low, high);

    std::array<std::int64_t, EarningCount> seconds{};
    for (std::size_t earning = 0; earning < EarningCount; ++earning) {
        seconds[earning] = std::max<std::int64_t>(0, now - paidTo[earning]);
    }
    const auto earningsOf = [&](Earning earning) {
        return offlineEarnings(player, seconds[indexOf(earning)], coinRate);
    };

    const std::int64_t longest = *std::max_element(seconds.begin(), seconds.end());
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
            if (!server::sapp().playerDb.localPlayer()) return;
            markPaid(now);
            app().treasury.owe(owed, {.onGiven = onGiven});
        })) {
        // The marks stay where the save holds them, and the next start pays the time away.
        return;
    }
    settledAt_ = now;
}

void OfflineSettlement::keepUp(UnixTime now) {
    if (settledAt_ && now >= *settledAt_) markPaid(now);
}

void OfflineSettlement::markPaid(UnixTime to) {
    const auto player = server::sapp().playerDb.localPlayer();
    if (!player) return;

    Json column = columnOf(*player);
    auto& paid = column[std::string(MarksKey)];
    if (!paid.is_object()) paid = Json::object();
    bool moved = false;
    for (const std::string_view name : EarningNames) {
        auto& mark = paid[std::string(name)];
        if (mark.is_number_integer() && mark.get<std::int64_t>() == to) continue;
        mark = to;
        moved = true;
    }
    if (moved) save(*player, column);
}

} // namespace client
