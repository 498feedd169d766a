#include "server/base/BaseModule.h"

#include "server/ServerApp.h"

namespace server {

BaseModule::BaseModule(ServerApp& server) : Responder(server), sapp(server) {}

} // namespace server
