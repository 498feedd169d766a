/*
 * Tells the player how groups of changes came out, and closes a group once nothing of it is left
 * to be made. `tell` passes what a settlement produced to `finish`, which runs the group's
 * callbacks and drops it. A group already told of a network failure does not show its own closing
 * text: `tellNewsSoon` starts a timer, and `tellNews` gathers the news kept in the save into one
 * prompt.
 */
#include "app/base/Treasury.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/App.h"
#include "app/base/Helper.h"
#include "server/ServerApp.h"
#include "server/db/LedgerDb.h"

namespace client {

using frameworks::Outcome;

void Treasury::doubt(std::int64_t group) {
    Group& state = groups_[group];
    if (std::exchange(state.doubted, true)) return;
    Helper::showNetworkError();
    if (state.onEnd) std::exchange(state.onEnd, {})(Outcome::Unknown);
}

void Treasury::tell(const std::vector<Telling>& tellings) {
    for (const Telling& telling : tellings) {
        if (telling.group == 0) {
            Helper::showProText(telling.text);
            continue;
        }
        if (!telling.text.empty()) Helper::showProText(telling.text);
        // `doubt` comes first and hands `onEnd` Unknown, so `finish` finds it emptied and the
        // caller hears one outcome, not Failed as well.
        if (telling.outcome == Outcome::Failed) doubt(telling.group);
        finish(telling.group, telling.outcome);
    }
}

void Treasury::finish(std::int64_t group, Outcome outcome) {
    const auto found = groups_.find(group);
    if (found == groups_.end()) return;
    Group& state = found->second;
    if (outcome != Outcome::Accepted && state.onEnd) std::exchange(state.onEnd, {})(outcome);
    // Of two entries, the first Accepted returns here; the second leaves none ungiven and goes on
    // to the text and the callbacks.
    if (hasEntries(group)) return;

    if (outcome == Outcome::Accepted) {
        // Late news was written down with the last crossing out, and is told with the rest of it.
        if (state.doubted) {
            tellNewsSoon();
        } else if (!state.told.empty()) {
            Helper::showProText(state.told);
        }
        if (state.onEnd) std::exchange(state.onEnd, {})(outcome);
        if (state.onGiven) std::exchange(state.onGiven, {})();
    }
    groups_.erase(found);
}

void Treasury::tellNewsSoon() {
    if (std::exchange(newsDue_, true)) return;
    newsSince_ = steady();
    timer_.runOnce(
        [this] {
            newsDue_ = false;
            tellNews();
        },
        1);
}

void Treasury::tellNews() {
    if (!load() || news_.empty()) return;
    const bool underWay = std::ranges::any_of(lines_, [](const auto& line) {
        const auto state = line.second.state();
        return state == BalanceLine::State::Reading || state == BalanceLine::State::Sending;
    });
    // One piece of news waits for what is under way, which may join it; several wait a few seconds at most.
    if (news_.size() == 1) newsSince_ = steady();
    // A single item has just reset `newsSince_`, so it waits as long as a line is busy. With two
    // or more the time runs on, and once 10 have passed they are told even while a line is
    // sending.
    if (underWay && steady() - newsSince_ < LateAfter) {
        newsDue_ = true;
        timer_.runOnce(
            [this] {
                newsDue_ = false;
                tellNews();
            },
            1);
        return;
    }
    std::vector<Journal::News> news;
    for (const auto& item : news_) news.push_back(item.second);
    const auto ids = news_;
    // Told once the save no longer holds it; a kill in between tells it again at the next start.
    if (!keep([&] {
            for (const auto& [id, item] : ids) server::sapp().ledgerDb.erase(server::LedgerDb::Kind::News, id);
            news_.clear();
        }))
        return;
    if (news.size() == 1) return Helper::showProText(news.front().text);
    std::map<Balance, std::int64_t> total;
    for (const Journal::News& item : news) {
        for (const auto& [balance, amount] : item.moved) total[balance] += amount;
    }
    std::string parts;
    // Amounts are netted per balance: 100 and -30 coins from two items read as 70, and a balance
    // that nets to 0 is left out.
    for (const auto& [balance, amount] : total) {
        if (amount == 0 || domain::isAttempts(balance)) continue;
        parts += (parts.empty() ? "：" : "，") +
                 (amount < 0 ? "扣除" + domain::amountText(balance, -amount) : domain::amountText(balance, amount));
    }
    Helper::showProText(fmt::format("{}笔已到账{}", news.size(), parts));
}

// A given entry can stay listed while sends of it are unsettled, but it no longer holds its group
// open.
bool Treasury::hasEntries(std::int64_t group, std::int64_t except) const {
    return std::ranges::any_of(
        entries_, [group, except](const Entry& e) { return e.group == group && !e.given && e.id != except; });
}

} // namespace client
