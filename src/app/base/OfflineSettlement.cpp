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

/// The ids of the entries that the column holds owed, each as often as it is there.
std::multiset<std::int64_t> owedIds(const Json& column) {
    std::multiset<std::int64_t> ids;
    const auto owed = column.find(std::string(domain::OwedKey));
    if (owed == column.end() || !owed->is_array()) return ids;
    for (const Json& entry : *owed) {
        if (!entry.is_object()) continue;
        if (const auto id = entry.find("id"); id != entry.end() && id->is_number_integer()) {
            ids.insert(id->get<std::int64_t>());
        }
    }
    return ids;
}

Json toJson(const OfflineReport& report, const std::vector<std::int64_t>& entries) {
    return {
        {"time", report.time}, {"hp", report.hp}, {"coin", report.coin}, {"power", report.power}, {"owed", entries}};
}

/// A report as written down; nothing when it is not as this game writes them.
std::optional<std::pair<OfflineReport, std::vector<std::int64_t>>> reportFrom(const Json& json) {
    if (!json.is_object()) return std::nullopt;
    const auto member = [&json](const char* key) {
        const auto found = json.find(key);
        return found == json.end() ? Json() : *found;
    };
    const Json time = member("time");
    const Json owed = member("owed");
    if (!time.is_string() || !owed.is_array() || owed.empty()) return std::nullopt;
    OfflineReport report{.time = time.get<std::string>()};
    const std::array<std::pair<const char*, std::int64_t*>, 3> amounts{
        {{"hp", &report.hp}, {"coin", &report.coin}, {"power", &report.power}}};
    for (const auto& [key, field] : amounts) {
        const Json amount = member(key);
        if (!amount.is_number_integer()) return std::nullopt;
        *field = amount.get<std::int64_t>();
    }
    std::vector<std::int64_t> entries;
    for (const Json& id : owed) {
        if (!id.is_number_integer()) return std::nullopt;
        entries.push_back(id.get<std::int64_t>());
    }
    return std::pair{report, entries};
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
    // sends until the backend has made it, and the report that waits for that: so each second is paid once and told,
    // whatever fails or however the game ends.
    const auto onEnd = [this, report](frameworks::Outcome outcome) {
        if (outcome == frameworks::Outcome::Accepted) tellMade(report);
    };
    std::vector<std::int64_t> entries;
    if (!app().step([&] {
            const auto player = server::sapp().playerDb.localPlayer();
            if (!player) return;
            markPaid(now);
            const std::multiset<std::int64_t> before = owedIds(columnOf(*player));
            app().treasury.owe(owed, {.onEnd = onEnd});
            Json column = columnOf(*player);
            std::ranges::set_difference(owedIds(column), before, std::back_inserter(entries));
            if (!overall.worthReporting || entries.empty()) return;
            auto& reports = column[std::string(ReportsKey)];
            if (!reports.is_array()) reports = Json::array();
            reports.push_back(toJson(shown, entries));
            save(*player, column);
            waiting_.reset();
        })) {
        // The marks stay where the save holds them, and the next start pays the time away; the failed save has had
        // the treasury read its list again.
        return;
    }
    settledAt_ = now;
    if (overall.worthReporting && entries.empty()) report(shown);
}

void OfflineSettlement::tellMade(const Report& report) {
    if (waiting_ == 0U) return;
    const auto player = server::sapp().playerDb.localPlayer();
    if (!player) return;
    Json column = columnOf(*player);
    const auto reports = column.find(std::string(ReportsKey));
    if (reports == column.end() || !reports->is_array()) {
        waiting_ = 0;
        return;
    }

    const std::multiset<std::int64_t> owed = owedIds(column);
    std::vector<OfflineReport> due;
    Json waiting = Json::array();
    for (const Json& written : *reports) {
        // One that cannot be read can never be shown.
        const auto read = reportFrom(written);
        if (!read) continue;
        const auto& [shown, entries] = *read;
        if (std::ranges::any_of(entries, [&owed](std::int64_t id) { return owed.contains(id); })) {
            waiting.push_back(written);
        } else if (told_.insert(entries.front()).second) {
            due.push_back(shown);
        }
    }
    waiting_ = waiting.size();
    if (due.empty()) return;

    // Shown once the save no longer holds it; should it fail to keep that, the next start shows it again.
    if (waiting.empty()) {
        column.erase(reports);
    } else {
        *reports = std::move(waiting);
    }
    app().step([&] { save(*player, column); });
    for (const OfflineReport& shown : due) report(shown);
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
