#pragma once

#include "server/base/Responder.h"

namespace server {

class ServerApp;

/// The base of the request modules. Each subscribes its requests on the server's bus as it is constructed, and each
/// request is one transaction of the save.
class BaseModule : public Responder {
protected:
    explicit BaseModule(ServerApp& server);

    ServerApp& sapp;
};

} // namespace server
