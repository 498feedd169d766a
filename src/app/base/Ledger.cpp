/*
 * Bounds a balance by each report and the changes around it, then narrows it in the order the
 * reports were asked for. `changeSent` must come before `changeEnded` for the same moment, as `at`
 * throws for an unknown one.
 */
#include "app/base/Ledger.h"

#include <algorithm>
#include <optional>

namespace client {

using frameworks::Outcome;

void Ledger::changeEnded(Moment sent, Moment ended, Outcome outcome) {
    Change& change = changes_.at(sent);
    // A change that the backend did not make is of no account in any report.
    change.settled = outcome == Outcome::Refused ? sent : ended;
    change.accepted = outcome == Outcome::Accepted;
}

void Ledger::reported(Moment asked, Moment arrived, std::int64_t balance) {
    if (asked < lastExact_) return;
    reports_[asked] = {arrived, balance};

    const auto isHeld = [asked](const auto& entry) { return entry.second.settled < asked; };
    // A change still under way has `settled` at `Never`, so it keeps a report from being exact.
    if (!std::ranges::all_of(changes_, isHeld)) return;
    lastExact_ = asked;
    changes_.clear();
    reports_.erase(reports_.begin(), reports_.find(asked));
}

std::int64_t Ledger::spendable(std::int64_t shown) const {
    std::optional<std::int64_t> left;
    for (const auto& [asked, report] : reports_) {
        const auto [low, high] = boundsOf(asked, report);
        // A payment of 30 sent after a report of 100 leaves 70. A next report of 70, asked for
        // before the payment ended, allows 40 to 70, and 70 stands: the payment is not taken
        // twice.
        left = std::clamp(left.value_or(low), low, high);
    }
    if (!left) left = boundsOf(0, {0, shown}).low;
    return std::max<std::int64_t>(0, std::min(*left, shown));
}

Ledger::Bounds Ledger::boundsOf(Moment asked, const Report& report) const {
    Bounds bounds{report.balance, report.balance};
    for (const auto& [sent, change] : changes_) {
        if (change.settled < asked) continue;

        const bool surelyMissing = sent > report.arrived;
        if (change.amount < 0) {
            bounds.low += change.amount;
            if (surelyMissing) bounds.high += change.amount;
        } else {
            bounds.high += change.amount;
            if (surelyMissing && change.accepted) bounds.low += change.amount;
        }
    }
    return bounds;
}

} // namespace client
