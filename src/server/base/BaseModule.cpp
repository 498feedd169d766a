/*
 * Routes the handlers of a module through ServerApp::handle by way of around_.
 */
#include "server/base/BaseModule.h"

#include "server/ServerApp.h"

namespace server {

BaseModule::BaseModule(ServerApp& server) : Responder(server), sapp(server) {
    around_ = [&server](const std::function<void()>& handle) { server.handle(handle); };
}

} // namespace server
