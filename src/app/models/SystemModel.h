#pragma once

#include <optional>

#include "app/models/BaseModel.h"
#include "domain/Messages.h"

namespace client {

/// A game server's clock, in Unix seconds, and the time since that server opened. Until it is told the time it counts
/// the seconds since the start.
class SystemModel final : public BaseModel {
public:
    void netTimeResp(const domain::ServerTime& time);

    double getCurTime() const { return static_cast<double>(loginTime) + lastTime; }
    domain::UnixTime getOpTime() const { return serverOpTime; }
    /// Local midnight of the opening day, as of the first call.
    domain::UnixTime getOpZeroTime();
    double getOpLastTime() const { return getCurTime() - static_cast<double>(getOpTime()); }
    double getOpLastZeroTime() { return getCurTime() - static_cast<double>(getOpZeroTime()); }

private:
    void update(double elapsed) override { lastTime += elapsed; }

    domain::UnixTime loginTime = 0;
    domain::UnixTime serverOpTime = 0;
    double lastTime = 0;
    std::optional<domain::UnixTime> serverOpZeroTime;
};

} // namespace client
