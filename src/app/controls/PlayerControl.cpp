#include "app/controls/PlayerControl.h"

#include "app/App.h"
#include "app/base/Helper.h"
#include "engine/scene/EventDispatcher.h"
#include "server/ServerApp.h"
#include "server/base/RecordJson.h"

namespace client {

using namespace domain;
namespace console = engine::console;

namespace {

/// Between the tries of a first pull that does not land.
constexpr double RetryDelay = 5;

} // namespace

PlayerControl::PlayerControl() {
    addEvent(msg::PlayerResp, &PlayerControl::netPlayerResp);
    addEvent(msg::PlayerIdResponse, &PlayerControl::netPlayerIdResponse);
    addEvent(msg::SavePlayerinfoResp, [] {});
}

// clang-format off
void PlayerControl::AddExp(std::int64_t exp, Answer then) { sendThenPull(msg::AddExp, exp, std::move(then)); }
void PlayerControl::Addcoin(std::int64_t coin, Answer then) { sendThenPull(msg::AddcoinReq, coin, std::move(then)); }
void PlayerControl::Addgold(std::int64_t gold, Answer then) { sendThenPull(msg::AddgoldReq, gold, std::move(then)); }
void PlayerControl::ReduceCoin(std::int64_t coin, Answer then) { sendThenPull(msg::ReduceCoinReq, coin, std::move(then)); }
void PlayerControl::Reducegold(std::int64_t gold, Answer then) { sendThenPull(msg::ReduceGoldReq, gold, std::move(then)); }
void PlayerControl::AddPowerValue(std::int64_t value, Answer then) { sendThenPull(msg::AddPowerValue, value, std::move(then)); }
void PlayerControl::ReducePowerValue(std::int64_t value, Answer then) { sendThenPull(msg::ReducePowerValue, value, std::move(then)); }
// clang-format on

void PlayerControl::SavePlayer_layer_num(int floor, Answer then) {
    raisingFloor_ = floor;
    ++floorRaises_;
    app().playerModel.layer_num = floor;
    sendThenPull(msg::SavePlayerLayerNumReq, floor, [floor, then = std::move(then)](frameworks::Outcome outcome) {
        PlayerControl& control = app().playerControl;
        if (control.raisingFloor_ == floor) {
            control.raisingFloor_.reset();
            PlayerModel& player = app().playerModel;
            if (outcome != frameworks::Outcome::Accepted) {
                player.layer_num = std::max(player.playinfo->layer_num, app().treasury.pendingFloor().value_or(0));
            }
            control.requestServer();
        }
        if (then) then(outcome);
    });
}

void PlayerControl::sendThenPull(Message<std::int64_t> request, std::int64_t amount, Answer then) {
    console::print("{} {}", request.name, amount);
    answer_ = std::move(then);
    app().network_.send(request, amount);
    // Nothing passed the change on, so nothing will answer it.
    if (const Answer unheard = takeAnswer()) unheard(frameworks::Outcome::Unknown);
    timer_.runOnce([this] { requestServer(); }, PullDelay);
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
    PlayerModel& player = app().playerModel;
    player.netLoginPlayerResp(record);
    if (raisingFloor_) player.layer_num = std::max(player.layer_num, *raisingFloor_);
    if (const auto owed = app().treasury.pendingFloor()) player.layer_num = std::max(player.layer_num, *owed);
    app().treasury.resume();
    for (const auto& event : {ui::UpdateInfo, ui::BattleViewShowlist, ui::RoleViewShowlist}) {
        engine::events().raise(event);
    }
}

void PlayerControl::netPlayerIdResponse(std::int64_t playerid) {
    console::print("{}", playerid);
    SavePlayerDataToLocal(playerid);
}

void PlayerControl::SavePlayerDataToLocal(std::int64_t playerid) {
    // The floor of a copy that may be older than a raise would undo it.
    const auto floorIsSure = [duringRaise = raisingFloor_.has_value(), raises = floorRaises_] {
        const PlayerControl& control = app().playerControl;
        return !duringRaise && !control.raisingFloor_ && raises == control.floorRaises_ &&
               !app().treasury.pendingFloor();
    };
    const auto answered = std::make_shared<bool>(false);
    const auto replay = [answered, pull = app().playerSync.startPull(),
                         floorIsSure](const frameworks::JsonReader& reply) {
        // Only a clear code other than 1 is the backend's word on the account; a reply that says nothing is a pull
        // that failed, and is asked again.
        const auto code = reply.number("code");
        if (!code) return;
        *answered = true;
        if (!app().playerSync.admit(pull)) return;
        if (code != 1) {
            Helper::openLayer("AbortlistLayer", DFM::zOrder::NoticeZ);
            return;
        }
        auto patch = server::readPulled<PlayerRecord>(LocalPlayer, reply, app().playerSync.isUpToDate(pull));
        if (!floorIsSure())
            std::erase_if(patch.values, [](const auto& value) { return value.first->name == "layer_num"; });
        app().playerControl.pulled_ = true;
        app().network_.send(msg::SavePlayerAllInfoReq, patch);
    };
    ++pullsUnderWay_;
    engine::events().raise(ui::NetLayerShowlist);
    app().backend.post("/v2/getplayerdata.php", {{"playerid", playerid}}, replay,
                       {.owner = &lifetime_, .onEnd = [this, answered](frameworks::Outcome) { pullEnded(*answered); }});
}

void PlayerControl::pullEnded(bool answered) {
    --pullsUnderWay_;
    if (!answered && !pulled_ && !retryDue_) {
        retryDue_ = true;
        timer_.runOnce(
            [this] {
                retryDue_ = false;
                if (!pulled_ && !isPulling()) requestServer();
            },
            RetryDelay);
    }
    engine::events().raise(ui::NetLayerShowlist);
}

} // namespace client
