#pragma once

#include <cstdint>
#include <limits>
#include <map>

#include "frameworks/global/BackendClient.h"

namespace client {

/// Works out one balance from the backend's reports of it and the changes sent meanwhile.
///
/// A report holds the changes that had ended when it was asked for, and none that left after it arrived. Of those in
/// between it may hold any, so it only bounds the balance. Within the bounds, what the earlier reports say stands.
class Ledger {
public:
    /// A place in the order of events; each is larger than all before it.
    using Moment = std::uint64_t;

    /// A payment is negative.
    void changeSent(Moment sent, std::int64_t amount) { changes_[sent] = {amount}; }
    void changeEnded(Moment sent, Moment ended, frameworks::Outcome outcome);
    void reported(Moment asked, Moment arrived, std::int64_t balance);

    /// What is left once every payment sent has been taken, and at most `shown`.
    std::int64_t spendable(std::int64_t shown) const;

private:
    static constexpr Moment Never = std::numeric_limits<Moment>::max();

    struct Change {
        std::int64_t amount;
        Moment settled = Never; ///< a report asked for after this tells the truth about it
        bool accepted = false;
    };
    struct Report {
        Moment arrived;
        std::int64_t balance;
    };
    struct Bounds {
        std::int64_t low;
        std::int64_t high;
    };

    Bounds boundsOf(Moment asked, const Report& report) const;

    std::map<Moment, Change> changes_; ///< by when they were sent
    std::map<Moment, Report> reports_; ///< by when they were asked for
    Moment lastExact_ = 0;             ///< nothing from before the latest report without doubt matters
};

} // namespace client
