#include "app/controls/PlayerControl.h"

#include "app/App.h"
#include "app/base/Helper.h"
#include "engine/scene/EventDispatcher.h"
#include "server/ServerApp.h"
#include "server/base/RecordJson.h"

namespace client {

using namespace domain;
namespace console = engine::console;

PlayerControl::PlayerControl() {
    addEvent(msg::PlayerResp, &PlayerControl::netPlayerResp);
    addEvent(msg::PlayerIdResponse, &PlayerControl::netPlayerIdResponse);
    addEvent(msg::SavePlayerinfoResp, [] {});
}

// clang-format off
void PlayerControl::AddExp(std::int64_t exp) { grant(msg::AddExp, exp); }
void PlayerControl::Addcoin(std::int64_t coin) { grant(msg::AddcoinReq, coin); }
void PlayerControl::Addgold(std::int64_t gold) { grant(msg::AddgoldReq, gold); }
void PlayerControl::ReduceCoin(std::int64_t coin) { sendThenPull(msg::ReduceCoinReq, coin); }
void PlayerControl::Reducegold(std::int64_t gold) { sendThenPull(msg::ReduceGoldReq, gold); }
void PlayerControl::AddPowerValue(std::int64_t value) { sendThenPull(msg::AddPowerValue, value); }
void PlayerControl::ReducePowerValue(std::int64_t value) { sendThenPull(msg::ReducePowerValue, value); }
void PlayerControl::SavePlayer_layer_num(int floor) { sendThenPull(msg::SavePlayerLayerNumReq, floor); }
// clang-format on

void PlayerControl::sendThenPull(Message<std::int64_t> request, std::int64_t amount) {
    console::print("{} {}", request.name, amount);
    app().network_.send(request, amount);
    timer_.runOnce([this] { requestServer(); }, PullDelay);
}

void PlayerControl::grant(Message<std::int64_t> request, std::int64_t amount) {
    sendThenPull(request, amount);
    server::PlayerDb& table = server::sapp().playerDb;
    if (const auto player = table.localPlayer()) table.save(*player);
}

void PlayerControl::SavePlayerRoleInfo(int num, int role, int heroId) {
    const SlotChange change{num, role, heroId};
    pullThenSend(msg::SavePlayerRoleReq, change, change);
}

void PlayerControl::SetCurrentMapId(int mapid) {
    pullThenSend(msg::SetCurrentMapId, mapid);
}

void PlayerControl::SavePlayerInfo(std::int64_t exp, std::int64_t coin) {
    pullThenSend(msg::SavePlayerInfoReq, {exp, coin});
}

void PlayerControl::SavePlayExpand(Value a, Value b, Value c) {
    pullThenSend(msg::SavePlayerExpandReq, {std::move(a), std::move(b), std::move(c)});
}

template <class T>
void PlayerControl::pullThenSend(Message<T> request, T payload, std::optional<SlotChange> slot) {
    console::print("{} {}", request.name, describe(payload));
    delayed_.push_back({[request, payload] { app().network_.send(request, payload); }, slot});
    timer_.runOnce([this] { sendOldestDelayed(); }, PullDelay);
    requestServer();
}

void PlayerControl::sendOldestDelayed() {
    const auto send = std::move(delayed_.front().send);
    delayed_.pop_front();
    send();
}

void PlayerControl::sendDelayedChanges() {
    timer_.killAll();
    for (auto left = delayed_.size(); left > 0; --left) sendOldestDelayed();
}

Team PlayerControl::plannedTeam() const {
    Team team = app().playerModel.team;
    for (const Delayed& change : delayed_) {
        if (change.slot) change.slot->applyTo(team);
    }
    return team;
}

bool PlayerControl::hasLocalPlayer() const {
    return server::sapp().playerDb.localPlayer() != nullptr;
}

void PlayerControl::requestPlayerInfo() {
    app().network_.send(msg::PlayerinfoReq);
}

void PlayerControl::requestServer() {
    if (app().playerModel.is_send) app().network_.send(msg::GetPlayerId);
}

void PlayerControl::netPlayerResp(const Row<PlayerRecord>& record) {
    app().playerModel.netLoginPlayerResp(record);
    for (const auto& event : {ui::UpdateInfo, ui::BattleViewShowlist, ui::RoleViewShowlist}) {
        engine::events().raise(event);
    }
}

void PlayerControl::netPlayerIdResponse(std::int64_t playerid) {
    console::print("{}", playerid);
    SavePlayerDataToLocal(playerid);
}

void PlayerControl::SavePlayerDataToLocal(std::int64_t playerid) {
    const auto replay = [pull = app().playerSync.startPull(),
                         asked = app().wallet.now()](const frameworks::JsonReader& reply) {
        if (!app().playerSync.admit(pull)) return;
        if (!reply.succeeded()) {
            Helper::openLayer("AbortlistLayer", DFM::zOrder::NoticeZ);
            return;
        }
        app().wallet.reported(asked, reply);
        app().network_.send(msg::SavePlayerAllInfoReq,
                            server::readPulled<PlayerRecord>(LocalPlayer, reply, app().playerSync.isUpToDate(pull)));
    };
    app().backend.post("/v2/getplayerdata.php", {{"playerid", playerid}}, replay, {.owner = &lifetime_});
}

} // namespace client
