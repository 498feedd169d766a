#include "app/base/OfflineSettlement.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "app/App.h"
#include "app/base/Helper.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "server/ServerApp.h"

namespace client {

using namespace domain;

namespace {

std::size_t indexOf(Earning earning) {
    return static_cast<std::size_t>(earning);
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
        if (const auto mark = paid.integer(EarningNames[earning])) paidTo[earning] = *mark;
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
    // sends until the backend has made it: so each second is paid once, whatever fails or however the game ends.
    const auto onEnd = [report = std::move(report), shown,
                        worth = overall.worthReporting](frameworks::Outcome outcome) {
        if (outcome == frameworks::Outcome::Accepted && worth) report(shown);
    };
    if (!app().step([&] {
            markPaid(now);
            app().treasury.owe(owed, {.onEnd = onEnd});
        })) {
        // The marks stay where the save holds them, and the next start pays the time away; the failed save has had
        // the treasury read its list again.
        return;
    }
    settledAt_ = now;
}

void OfflineSettlement::keepUp(UnixTime now) {
    if (settledAt_ && now >= *settledAt_) markPaid(now);
}

void OfflineSettlement::markPaid(UnixTime to) {
    server::PlayerDb& table = server::sapp().playerDb;
    const auto player = table.localPlayer();
    if (!player) return;

    // The start refuses a record whose extra fields cannot be read, so only a new one has none.
    auto expand = nlohmann::json::parse(player->PlayerExpand, nullptr, false);
    if (!expand.is_object()) expand = nlohmann::json::object();
    auto& paid = expand[std::string(MarksKey)];
    if (!paid.is_object()) paid = nlohmann::json::object();
    bool moved = false;
    for (const std::string_view name : EarningNames) {
        auto& mark = paid[std::string(name)];
        // A mark never moves back: a clock behind it pays nothing, and each second is paid once, from the latest.
        if (mark.is_number() && mark.get<double>() >= static_cast<double>(to)) continue;
        mark = to;
        moved = true;
    }
    if (!moved) return;
    player->PlayerExpand = expand.dump();
    table.save(*player);
}

} // namespace client
