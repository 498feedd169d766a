#pragma once

#include "server/base/BaseModule.h"

namespace server {

/// Answers the requests about the three player slots: list, create, delete and log in.
class LoginModule final : public BaseModule {
public:
    explicit LoginModule(ServerApp& server);

    /// Adds a player row and returns it; null when it cannot be inserted.
    domain::Row<domain::PlayerRecord> createPlayer(const domain::NewPlayer& player);
    /// Makes up for the writes that a crash or a full disk kept from the player's creation. Needs the client.
    void finishCreation();

private:
    void netPlayerListReq();
    void netCreatePlayerReq(const domain::NewPlayer& player);
    void netDeletePlayerReq(int slot);
    void netLoginPlayerReq(int slot);

    /// Only the first slot is listed.
    domain::PlayerList playerList() const;
    void login(int playerRowId);
};

} // namespace server
