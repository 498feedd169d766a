#pragma once

#include <functional>

#include "server/base/BaseModule.h"

namespace server {

/// Answers the requests about the player. The team and the map change here. Experience, money, stamina and the tower
/// floor belong to the backend: their changes are only passed on, the backend's answer is handed to the client, and
/// the new values come back with the client's next pull.
/// A change of the row is ignored while there is no player.
class PlayerModule final : public BaseModule {
public:
    explicit PlayerModule(ServerApp& server);

    void login(int playerRowId);

    void netSavePlayerRoleReq(const domain::SlotChange& change);

private:
    struct Forwarding;

    void netPlayerinfoReq();
    void netGetPlayerIdRequest();
    void netSavePlayerReq(const domain::PlayerGain& gain);
    void netSavePlayerAllInfoRequest(const domain::Patch<domain::PlayerRecord>& pulled);
    void netSavePlayerExpandReq(const domain::PlayerExtras& extras);
    void netSetCurrentMapIdReq(int mapid);
    void netAddExpRequest(std::int64_t exp);

    void forward(const Forwarding& request, std::int64_t amount);
    /// Changes the player row, saves it and replies with it.
    void changePlayer(const std::function<void(domain::PlayerRecord&)>& change);
};

} // namespace server
