#include "server/module/PlayerModule.h"

#include "domain/Tables.h"
#include "engine/core/Clock.h"
#include "server/ServerApp.h"
#include "server/base/RecordJson.h"

namespace server {

using namespace domain;
using frameworks::JsonBody;

/// A request that is passed on to the backend as one number.
struct PlayerModule::Forwarding {
    Message<std::int64_t> message;
    std::string_view path;
    std::string_view member;
};

PlayerModule::PlayerModule(ServerApp& server) : BaseModule(server) {
    addEvent(msg::PlayerinfoReq, &PlayerModule::netPlayerinfoReq);
    addEvent(msg::GetPlayerId, &PlayerModule::netGetPlayerIdRequest);
    addEvent(msg::SavePlayerInfoReq, &PlayerModule::netSavePlayerReq);
    addEvent(msg::SavePlayerAllInfoReq, &PlayerModule::netSavePlayerAllInfoRequest);
    addEvent(msg::SavePlayerExpandReq, &PlayerModule::netSavePlayerExpandReq);
    addEvent(msg::SavePlayerRoleReq, &PlayerModule::netSavePlayerRoleReq);
    addEvent(msg::SetCurrentMapId, &PlayerModule::netSetCurrentMapIdReq);
    addEvent(msg::AddExp, &PlayerModule::netAddExpRequest);

    static constexpr Forwarding Forwarded[] = {
        {msg::AddgoldReq, "/v2/addgold.php", "gold"},
        {msg::ReduceGoldReq, "/v2/reducegold.php", "gold"},
        {msg::AddcoinReq, "/v2/addcoin.php", "coin"},
        {msg::ReduceCoinReq, "/v2/reducecoin.php", "coin"},
        {msg::AddPowerValue, "/v2/addpowervalue.php", "powerValue"},
        {msg::ReducePowerValue, "/v2/reducepowervalue.php", "powerValue"},
        {msg::SavePlayerLayerNumReq, "/v2/updatelayernum.php", "layer_num"},
    };
    for (const Forwarding& request : Forwarded) {
        addEvent(request.message, [this, &request](std::int64_t amount) { forward(request, amount); });
    }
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
    changePlayer([&](PlayerRecord& player) {
        const int level = std::max(player.level, 1);
        const int need = levelRow(level).exp;
        player.coin += gain.coin;
        player.exp += gain.exp;
        player.level = level;
        if (player.exp > need) {
            player.exp -= need;
            ++player.level;
        }
        engine::console::print("level {} needs {}; now exp {}, coin {}, level {}", level, need, player.exp, player.coin,
                               player.level);
    });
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
    const JsonBody body{memberOf("test1", extras.test1), memberOf("test2", extras.test2),
                        memberOf("test3", extras.test3)};
    changePlayer([&](PlayerRecord& player) { player.PlayerExpand = body.text(); });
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

void PlayerModule::netAddExpRequest(std::int64_t exp) {
    Client& client = sapp.client();
    sapp.backend.post(
        "/v2/AddExp.php",
        {{"playerid", client.playerId()}, {"addExp", exp}, {"levelUpNeedExp", levelRow(client.playerLevel()).exp}}, {},
        {.onEnd = client.changeSent()});
}

void PlayerModule::forward(const Forwarding& request, std::int64_t amount) {
    Client& client = sapp.client();
    sapp.backend.post(request.path, {{"playerid", client.playerId()}, {request.member, amount}}, {},
                      {.onEnd = client.changeSent()});
}

void PlayerModule::changePlayer(const std::function<void(PlayerRecord&)>& change) {
    const auto player = sapp.playerDb.localPlayer();
    if (!player) return;
    change(*player);
    sapp.playerDb.save(*player);
    sapp.network_.send(msg::PlayerResp, player);
}

} // namespace server
