#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "domain/TimeAway.h"
#include "engine/core/Clock.h"

namespace client {

/// Pays the time away: experience, coins, stamina, and the hours that the backend turns into boss and arena attempts.
/// Both ends of the time away are the backend's clock. The player record keeps, for each earning, the backend's time
/// up to which it has been paid, from the player's creation on, and beside it the seconds paid early, for time that
/// was never seen to pass (`domain::settleEarning`). Settling moves them and writes down what is owed for the time
/// away in one transaction; the treasury sends it until the backend has made it, and the report is shown once it has.
///
/// Time spent in the game is no time away: the marks move on by the steady time played, whether or not the clock
/// could be read. A mark that cannot be a time is read as none. A record from before the marks has only the device's
/// stamp of its last save: its time away runs from that stamp to the backend's clock, but never past what the device
/// measured since, so that neither clock set wrong pays more.
class OfflineSettlement {
public:
    using Report = std::function<void(const domain::OfflineReport&)>;

    /// Pays what the player model's record is owed at `now`, the backend's time, which two readings have shown right,
    /// read by the backend after `steady` on the steady clock. Once the backend has made every grant, `report` hears
    /// what they paid, if that was a minute or more.
    void settle(domain::UnixTime now, double steady, Report report);

    /// Time spent in the game is not time away: moves every mark on by the steady seconds played since it last moved,
    /// once they are `atLeast` seconds.
    void keepUp(double atLeast = 0);
    /// The record's marks have just been written, at the player's creation: the play before is not theirs.
    void marked() { since_ = engine::steadyTime(); }

private:
    double started_ = engine::steadyTime(); ///< the run's start
    double since_ = started_;               ///< the play up to here has moved the marks
};

} // namespace client
