/*
 * Sends changes of the player to the local server and pulls the backend's record into it. A pull
 * runs in steps: GetPlayerId is sent, its reply brings the id, the backend is asked with that id,
 * and an accepted reply is sent on as a patch. The saving methods queue their change in delayed_
 * and start a pull at once; a timer sends the change later. Pull counters and flags change before
 * the event that makes screens read them.
 */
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

void PlayerControl::SavePlayerRoleInfo(int num, int role, int heroId) {
    const SlotChange change{num, role, heroId};
    // The change is passed twice: as the payload, and as the slot that plannedTeam applies while
    // the payload waits. The other saving methods give no slot.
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
    // The change is queued before the pull starts and does not wait for its reply. With `is_send`
    // off there is no pull, yet the change still goes out.
    delayed_.push_back({[request, payload] { app().network_.send(request, payload); }, slot});
    timer_.runOnce([this] { sendOldestDelayed(); }, PullDelay);
    requestServer();
}

void PlayerControl::sendOldestDelayed() {
    // The entry leaves the queue before it is sent, so a handler that calls plannedTeam during the
    // send does not count it twice.
    const auto send = std::move(delayed_.front().send);
    delayed_.pop_front();
    send();
}

void PlayerControl::sendDelayedChanges() {
    // Timers go first, since each one takes the front of the queue and would later find it empty.
    // The count is fixed at the start, so a change queued during a send waits for its own timer.
    timer_.killAll();
    for (auto left = delayed_.size(); left > 0; --left) sendOldestDelayed();
}

Team PlayerControl::plannedTeam() const {
    Team team = app().playerModel.team;
    // Changes are applied in the order in which they will be sent, on a copy of the team; those
    // without a slot are skipped.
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
    for (const auto& event : {ui::UpdateInfo, ui::BattleViewShowlist, ui::RoleViewShowlist}) {
        engine::events().raise(event);
    }
}

void PlayerControl::netPlayerIdResponse(std::int64_t playerid) {
    console::print("{}", playerid);
    SavePlayerDataToLocal(playerid);
}

void PlayerControl::SavePlayerDataToLocal(std::int64_t playerid) {
    // Shared by the two callbacks below: the reply handler sets it and onEnd reads it.
    const auto answered = std::make_shared<bool>(false);
    const auto replay = [answered, pull = app().playerSync.startPull()](const frameworks::JsonReader& reply) {
        // Only a clear code other than 1 is the backend's word on the account; a reply that says nothing is a pull
        // that failed, and is asked again.
        const auto code = reply.number("code");
        if (!code) return;
        *answered = true;
        // A reply refused here has already counted as answered, so it leads to no retry.
        if (!app().playerSync.admit(pull)) return;
        if (code != 1) {
            Helper::openLayer("AbortlistLayer", DFM::zOrder::NoticeZ);
            return;
        }
        auto patch = server::readPulled<PlayerRecord>(LocalPlayer, reply, app().playerSync.isUpToDate(pull));
        // A copy older than a floor on its way, or just raised, would lower it.
        const std::int64_t floor = app().treasury.expected(Balance::Floor);
        // Only this field is dropped and the rest of the patch still goes through. With a floor of
        // 12, a layer_num of 11 is removed and one of 12 stays.
        std::erase_if(patch.values, [floor](const auto& value) {
            return value.first->name == "layer_num" && std::holds_alternative<double>(value.second) &&
                   std::get<double>(value.second) < static_cast<double>(floor);
        });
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
    // Only an unanswered pull is retried, and only until one has landed; retryDue_ keeps a second
    // retry from being queued beside the first.
    if (!answered && !pulled_ && !retryDue_) {
        retryDue_ = true;
        timer_.runOnce(
            [this] {
                retryDue_ = false;
                // Another pull may have landed or started during the wait. If one is still running
                // and fails, its own end schedules the next try, because the flag is already
                // cleared.
                if (!pulled_ && !isPulling()) requestServer();
            },
            RetryDelay);
    }
    engine::events().raise(ui::NetLayerShowlist);
}

} // namespace client
