/*
 * Sets the clock from a server's reply and works out the local midnight of its opening day.
 */
#include "app/models/SystemModel.h"

#include <ctime>

namespace client {

void SystemModel::netTimeResp(const domain::ServerTime& time) {
    loginTime = time.time;
    serverOpTime = time.opTime;
    // The seconds counted so far belong to the old `loginTime`.
    lastTime = 0;
}

domain::UnixTime SystemModel::getOpZeroTime() {
    if (!serverOpZeroTime) {
        const std::time_t opened = serverOpTime;
        std::tm day{};
        localtime_r(&opened, &day);
        day.tm_hour = day.tm_min = day.tm_sec = 0;
        // A negative value has `mktime` find out whether summer time held at that midnight.
        day.tm_isdst = -1;
        serverOpZeroTime = std::mktime(&day);
    }
    return *serverOpZeroTime;
}

} // namespace client
