#pragma once

#include <atomic>
#include <cstdint>

namespace engine {

/// The time of day. Nothing else reads the wall clock, so that tests can run an hour in seconds.
class Clock {
public:
    virtual ~Clock() = default;

    /// Seconds since the Unix epoch, as the device's clock tells them: whoever sets that clock moves them. May be
    /// called from any thread.
    virtual double now() const = 0;
    std::int64_t unixTime() const { return static_cast<std::int64_t>(now()); }
    /// Seconds from some moment of this run, on a clock that nobody sets: for what must be measured truly.
    virtual double steady() const = 0;
};

class SystemClock final : public Clock {
public:
    double now() const override;
    double steady() const override;
};

/// A clock that moves only when told to.
class SimulatedClock final : public Clock {
public:
    explicit SimulatedClock(double start) : start_(start) {}

    double now() const override { return start_ + elapsed_ + set_; }
    double steady() const override { return elapsed_; }
    double elapsed() const { return elapsed_; }
    void advance(double seconds) { elapsed_ = elapsed_ + seconds; }
    /// Sets the device's clock that far from the true time, as a player may; the steady time does not move.
    void setWrong(double seconds) { set_ = seconds; }

private:
    double start_; // kept apart, as adding frames to a ten-digit number would drift
    std::atomic<double> elapsed_ = 0;
    std::atomic<double> set_ = 0;
};

/// The running engine's clock.
const Clock& wallClock();

inline std::int64_t unixTime() {
    return wallClock().unixTime();
}

inline double steadyTime() {
    return wallClock().steady();
}

} // namespace engine
