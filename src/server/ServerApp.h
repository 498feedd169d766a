#pragma once

#include "frameworks/components/Event.h"
#include "frameworks/global/BackendClient.h"
#include "server/base/Published.h"
#include "server/base/ServerNet.h"
#include "server/db/GameTables.h"
#include "server/module/BagModule.h"
#include "server/module/LoginModule.h"
#include "server/module/PlayerModule.h"
#include "server/module/RoleModule.h"

namespace server {

/// The local server: four tables in the writable directory, and the modules that answer the client's net messages
/// from them. Requests arrive on its bus. It needs no client until the first of them.
class ServerApp final : public frameworks::Event {
    Published<ServerApp> published_{*this};

public:
    /// Throws, with the file's path and the reason, when a table cannot be used.
    explicit ServerApp(const frameworks::BackendClient& backend, int debugLevel = 0)
        : Event("sapp", debugLevel), backend(backend) {}

    Client& client() const { return network_.client(); }

    const frameworks::BackendClient& backend;
    ServerNet network_;

private:
    TeamHeroesCheck teamHeroesCheck_;

public:
    LoginDb loginDb;
    PlayerDb playerDb;
    RoleDb roleDb;
    ItemDb itemDb;

    LoginModule mLogin{*this};
    PlayerModule mPlayer{*this};
    BagModule mBag{*this};
    RoleModule mRole{*this};
};

/// The running game's local server.
inline ServerApp& sapp() {
    return Published<ServerApp>::get();
}

} // namespace server
