/*
 * Runs the parts of a step inside one call of the handler.
 */
#include "server/module/StepModule.h"

namespace server {

StepModule::StepModule(ServerApp& server) : BaseModule(server) {
    addEvent(domain::msg::StepReq, [](const domain::Step& step) { step.parts(); });
}

} // namespace server
