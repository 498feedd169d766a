#include "server/module/PlayerModule.h"

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "server/ServerApp.h"
#include "server/base/RecordJson.h"

namespace server {

using namespace domain;
using frameworks::JsonBody;

PlayerModule::PlayerModule(ServerApp& server) : BaseModule(server) {
    addEvent(msg::PlayerinfoReq, &PlayerModule::netPlayerinfoReq);
    addEvent(msg::GetPlayerId, &PlayerModule::netGetPlayerIdRequest);
    addEvent(msg::SavePlayerInfoReq, &PlayerModule::netSavePlayerReq);
    addEvent(msg::SavePlayerAllInfoReq, &PlayerModule::netSavePlayerAllInfoRequest);
    addEvent(msg::SavePlayerExpandReq, &PlayerModule::netSavePlayerExpandReq);
    addEvent(msg::SavePlayerRoleReq, &PlayerModule::netSavePlayerRoleReq);
    addEvent(msg::SetCurrentMapId, &PlayerModule::netSetCurrentMapIdReq);
}

void PlayerModule::login(int playerRowId) {
    const auto player = sapp.playerDb.get(playerRowId);
    if (!player) return;
    player->loginTime = engine::unixTime();
    sapp.playerDb.save(*player);
    sapp.network_.send(msg::PlayerResp, player);
}

void PlayerModule::netPlayerinfoReq() {
    sapp.network_.send(msg::PlayerResp, sapp.playerDb.localPlayer());
}

void PlayerModule::netGetPlayerIdRequest() {
    if (const auto player = sapp.playerDb.localPlayer()) {
        sapp.network_.send(msg::PlayerIdResponse, player->playerid);
    } else {
        sapp.network_.send(msg::PlayerResp, nullptr);
    }
}

void PlayerModule::netSavePlayerReq(const PlayerGain& gain) {
    // Experience and coins are the backend's: the client owes them, and the next pull brings them.
    if (!sapp.playerDb.localPlayer()) return;
    sapp.client().owe(gain);
    sapp.network_.send(msg::PlayerResp, sapp.playerDb.localPlayer());
}

void PlayerModule::netSavePlayerAllInfoRequest(const Patch<PlayerRecord>& pulled) {
    const auto player = sapp.playerDb.localPlayer();
    if (!player) return;
    const domain::Team before = player->team;
    // Not saved: that would stamp the row, and a record from before the settlement's marks counts its time away from
    // the stamp.
    pulled.applyTo(*player);
    // The team is this save's own, so a copy that puts a hero into a slot that this save lacks is of no use.
    for (std::size_t slot = 0; slot < before.size(); ++slot) {
        const int role = player->team[slot].role;
        if (role != before[slot].role && role != 0 && !sapp.client().hasHero(role)) player->team[slot] = before[slot];
    }
    sapp.network_.send(msg::PlayerResp, player);
}

void PlayerModule::netSavePlayerExpandReq(const PlayerExtras& extras) {
    changePlayer([&](PlayerRecord& player) {
        // The column also holds the changes in flight and the marks of the time away, which these leave as they are.
        auto column = nlohmann::json::parse(player.PlayerExpand.empty() ? "{}" : player.PlayerExpand, nullptr, false);
        if (!column.is_object()) throw std::runtime_error("the player's extra fields cannot be read");
        const auto fields = nlohmann::json::parse(
            JsonBody{memberOf("test1", extras.test1), memberOf("test2", extras.test2), memberOf("test3", extras.test3)}
                .text());
        column.update(fields);
        player.PlayerExpand = column.dump();
    });
}

void PlayerModule::netSavePlayerRoleReq(const SlotChange& change) {
    changePlayer([&](PlayerRecord& player) {
        sapp.client().playerWillChange();
        change.applyTo(player.team);
    });
}

void PlayerModule::netSetCurrentMapIdReq(int mapid) {
    changePlayer([&](PlayerRecord& player) {
        sapp.client().playerWillChange();
        player.mapid = mapid;
    });
}

void PlayerModule::changePlayer(const std::function<void(PlayerRecord&)>& change) {
    const auto player = sapp.playerDb.localPlayer();
    if (!player) return;
    change(*player);
    sapp.playerDb.save(*player);
    sapp.network_.send(msg::PlayerResp, player);
}

} // namespace server
