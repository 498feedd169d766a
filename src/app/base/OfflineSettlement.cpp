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

constexpr std::string_view MarksKey = "paidTo";

std::size_t indexOf(Earning earning) {
    return static_cast<std::size_t>(earning);
}

/// The backend turns the hours away into arena or boss attempts.
void addAttempts(std::string_view path, std::string_view field, std::int64_t secondsAway, Answer then) {
    app().backend.post(path, {{"playerid", app().playerModel.playerid}, {field, attemptHours(secondsAway)}}, {},
                       {.printReply = false, .onEnd = std::move(then)});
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
        if (!sending_[earning]) seconds[earning] = std::max<std::int64_t>(0, now - paidTo[earning]);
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

    Grants grants;
    const auto owe = [&grants](Earning earning, bool owed, Send send) {
        if (owed) grants.push_back({earning, std::move(send)});
    };
    const std::int64_t sport = seconds[indexOf(Earning::SportHours)];
    const std::int64_t boss = seconds[indexOf(Earning::BossHours)];
    owe(Earning::SportHours, sport > 0,
        [sport](Answer then) { addAttempts("/v2/addsporttimes.php", "sport_times", sport, std::move(then)); });
    owe(Earning::BossHours, boss > 0,
        [boss](Answer then) { addAttempts("/v2/addbosstimes.php", "boss_times", boss, std::move(then)); });
    owe(Earning::Exp, shown.hp > 0,
        [exp = shown.hp](Answer then) { app().playerControl.AddExp(exp, std::move(then)); });
    owe(Earning::Coin, shown.coin > 0,
        [coin = shown.coin](Answer then) { app().playerControl.Addcoin(coin, std::move(then)); });
    owe(Earning::Stamina, stamina.stamina.has_value(), [value = stamina.stamina.value_or(0)](Answer then) {
        app().playerControl.AddPowerValue(value, std::move(then));
    });

    // What pays nothing this time is settled all the same, as the rates are for one time away. The others keep their
    // marks, written down now so that a record from before the marks still owes them after its next save.
    PaidTo next = paidTo;
    std::vector<Earning> written;
    for (std::size_t earning = 0; earning < EarningCount; ++earning) {
        const auto owed = [earning](const Grant& grant) { return indexOf(grant.earning) == earning; };
        if (sending_[earning]) continue;
        if (std::none_of(grants.begin(), grants.end(), owed)) next[earning] = now;
        written.push_back(static_cast<Earning>(earning));
    }
    saveMarks(written, next);
    settledAt_ = now;

    for (const Grant& grant : grants) sending_[indexOf(grant.earning)] = true;
    sendInTurn(std::make_shared<const Grants>(std::move(grants)), 0, now,
               [report = std::move(report), shown, worth = overall.worthReporting](frameworks::Outcome outcome) {
                   if (outcome != frameworks::Outcome::Accepted) return Helper::showNetworkError();
                   if (worth) report(shown);
               });
}

void OfflineSettlement::sendInTurn(std::shared_ptr<const Grants> grants, std::size_t next, UnixTime now, Answer ended) {
    if (next == grants->size()) return ended(frameworks::Outcome::Accepted);

    // One at a time, each marked as soon as it is taken: a crash can then only come between one grant and its mark.
    // After one that is not taken the others wait for a later start too.
    const Earning earning = (*grants)[next].earning;
    (*grants)[next].send([this, grants, next, now, ended = std::move(ended), earning](frameworks::Outcome outcome) {
        sending_[indexOf(earning)] = false;
        if (outcome == frameworks::Outcome::Accepted) {
            markPaid({earning}, now);
            return sendInTurn(grants, next + 1, now, ended);
        }
        for (std::size_t left = next + 1; left < grants->size(); ++left)
            sending_[indexOf((*grants)[left].earning)] = false;
        ended(outcome);
    });
}

void OfflineSettlement::keepUp(UnixTime now) {
    if (!settledAt_) return;
    const PaidTo paidTo = marks(now);
    std::vector<Earning> online;
    for (std::size_t earning = 0; earning < EarningCount; ++earning) {
        const UnixTime mark = paidTo[earning];
        if (!sending_[earning] && mark >= *settledAt_ && mark < now) online.push_back(static_cast<Earning>(earning));
    }
    markPaid(online, now);
}

void OfflineSettlement::markPaid(const std::vector<Earning>& earnings, UnixTime to) {
    PaidTo paidTo;
    paidTo.fill(to);
    saveMarks(earnings, paidTo);
}

void OfflineSettlement::saveMarks(const std::vector<Earning>& earnings, const PaidTo& paidTo) {
    server::PlayerDb& table = server::sapp().playerDb;
    const auto player = table.localPlayer();
    if (earnings.empty() || !player) return;

    auto expand = nlohmann::json::parse(player->PlayerExpand, nullptr, false);
    if (!expand.is_object()) expand = nlohmann::json::object();
    auto& paid = expand[std::string(MarksKey)];
    if (!paid.is_object()) paid = nlohmann::json::object();
    for (const Earning earning : earnings) paid[std::string(EarningNames[indexOf(earning)])] = paidTo[indexOf(earning)];
    player->PlayerExpand = expand.dump();
    table.save(*player);
}

} // namespace client
