#pragma once

#include <optional>

#include "app/App.h"
#include "backend/StandIn.h"
#include "engine/net/CurlTransport.h"
#include "server/ServerApp.h"
#include "support/EngineTest.h"

namespace client {

/// The client without any screen, on real files and the real stand-in backend.
class ClientTest : public support::EngineTest {
protected:
    ClientTest();
    ~ClientTest() override;

    /// Ends the client and the local server as a crash would, and starts them again on the same files.
    void restart();
    /// Creates a player as the creation screen does, and lets the pushes end.
    void createPlayer();
    /// Pulls the player record, and lets the pull and its push end.
    void pull();

    /// Asks the stand-in directly, in the name of the player. `name` is the path without "/v2/" and ".php".
    frameworks::JsonReader ask(const std::string& name, frameworks::JsonBody body = {});
    /// The bodies of the game's requests to that path, in the order of their arrival.
    std::vector<frameworks::JsonReader> sentTo(const std::string& name) const;

    /// Answers by path name, given in place of the stand-in's.
    std::map<std::string, engine::HttpResponse> scripted;
    std::int64_t playerid = 0;

private:
    std::string urlOf(const std::string& name) const;

    backend::StandIn standIn_;
    engine::CurlTransport curl_;
    frameworks::BackendClient backend_{standIn_.address()};
    std::optional<server::ServerApp> server_;
    std::optional<App> app_;
};

} // namespace client
