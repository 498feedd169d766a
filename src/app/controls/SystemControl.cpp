/*
 * Passes each TimeResp to the system model; an InfoResp is received without effect.
 */
#include "app/controls/SystemControl.h"

#include "app/App.h"

namespace client {

SystemContrl::SystemContrl() {
    addEvent(domain::msg::TimeResp, [](const domain::ServerTime& time) { app().systemModel.netTimeResp(time); });
    addEvent(domain::msg::InfoResp, [] {});
}

} // namespace client
