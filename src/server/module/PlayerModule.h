#pragma once

#include <functional>

#include "server/base/BaseModule.h"

namespace server {

/// Answers the requests about the player. The team and the map change here. Experience, money, stamina and the tower
/// floor belong to the backend: the client's treasury changes them there, and the new values come back with the
/// client's next pull, which is replayed here.
/// A change of the row is ignored while there is no player.
class PlayerModule final : public BaseModule {
public:
    explicit PlayerModule(ServerApp& server);

    void login(int playerRowId);

    void netSavePlayerRoleReq(const domain::SlotChange& change);

private:
    void netPlayerinfoReq();
    void netGetPlayerIdRequest();
    void netSavePlayerReq(const domain::PlayerGain& gain);
    void netSavePlayerAllInfoRequest(const domain::Patch<domain::PlayerRecord>& pulled);
    void netSavePlayerExpandReq(const domain::PlayerExtras& extras);
    void netSetCurrentMapIdReq(int mapid);
    /// Changes the player row, saves it and replies with it.
    void changePlayer(const std::function<void(domain::PlayerRecord&)>& change);
};

} // namespace server
