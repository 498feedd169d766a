#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "domain/TimeAway.h"

namespace client {

/// Pays the time away: experience, coins, stamina, and the hours that the backend turns into boss and arena attempts.
/// Both ends of the time away are the backend's clock. The player record keeps, for each earning, the backend's time
/// up to which it has been paid, from the player's creation on. Settling moves the marks to now and writes down what
/// is owed for the time away in one transaction; the treasury sends it until the backend has made it, and the report
/// is shown once it has.
///
/// A mark later than the backend's clock is taken back to that clock, once a second reading has shown the clock
/// right: the time between is not paid, and the next time away is paid from there. A mark that cannot be a time is
/// read as none. A record from before the marks has only the device's stamp of its last save. Its time away is what
/// the device measured since, which a device clock that is set wrong does not change.
class OfflineSettlement {
public:
    using Report = std::function<void(const domain::OfflineReport&)>;

    /// Whether a mark lies later than `now`: then either the mark or the clock is wrong.
    bool isAhead(domain::UnixTime now) const;

    /// Pays what the player model's record is owed at `now`, the backend's time, which has been found right: a mark
    /// later than `now` is taken back to it. Once the backend has made every grant, `report` hears what they paid,
    /// if the time away was a minute or more.
    void settle(domain::UnixTime now, Report report);

    /// Time spent in the game is not time away: once this run has settled, moves every mark on to `now`, the
    /// backend's time.
    void keepUp(domain::UnixTime now);

private:
    domain::PaidTo marks(domain::UnixTime now) const;
    /// Sets every mark to `to`, in one save of the record.
    static void markPaid(domain::UnixTime to);

    std::optional<domain::UnixTime> settledAt_; ///< this run's settlement, once the save has kept it
};

} // namespace client
