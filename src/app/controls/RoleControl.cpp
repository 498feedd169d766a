/*
 * Sends the requests about heroes and writes the replies into the role model before it raises the
 * event that refreshes a screen. A pull asks the backend for one hero, checks the reply against
 * that hero's RecordSync and its contents, and sends what passes to the local server as a patch.
 */
#include "app/controls/RoleControl.h"

#include "app/App.h"
#include "engine/scene/EventDispatcher.h"
#include "server/base/RecordJson.h"

namespace client {

using namespace domain;
using frameworks::JsonReader;
namespace console = engine::console;

namespace {

// The id here is only for the log; the payload must carry its own. T is deduced from the message
// alone, which lets callers write the payload as a braced list.
template <class T>
void sendAbout(int roleid, Message<T> request, const T& payload) {
    console::print("{} {}", request.name, roleid);
    app().network_.send(request, payload);
}

// Only an explicit 0 rejects a reply. A field that is absent yields an empty optional, which does
// not equal 0, so it passes: a level of 0 fails, a reply without a level does not.
bool holdsHero(const JsonReader& reply) {
    if (reply.number("code") == 0) {
        console::print("role exit-------------------------");
        return false;
    }
    for (const auto* field : {"type", "hero_order", "attr_hp", "attr_hurt", "level"}) {
        if (reply.number(field) == 0) {
            console::print("data is nil -------------------------");
            return false;
        }
    }
    return true;
}

} // namespace

RoleControl::RoleControl() {
    // Two different messages bring a single hero's record, and both end in the same handler.
    addEvent(msg::RoleResp, &RoleControl::netRoleResp);
    addEvent(msg::RoleServerdata, &RoleControl::netRoleResp);
    addEvent(msg::RoleAllResp, &RoleControl::netRoleAllResp);
}

void RoleControl::requestRoleInfo(int roleid) {
    RequestServerRoleDataToLocal(roleid);
    // The request leaves after the delay whether or not the pull has been answered by then.
    timer_.runOnce([roleid] { sendAbout(roleid, msg::RoleRequest, roleid); }, PullDelay);
}

void RoleControl::requestRoleAllInfo() {
    app().network_.send(msg::RoleRequestAll);
}

void RoleControl::requestAddRole(const NewHero& hero) {
    app().network_.send(msg::AddRoleInfoReq, hero);
}

void RoleControl::SaveRoleEquip(int type, int equip, int role) {
    // The hero's id comes last in this payload, while SaveRoleLevel and the methods after it put
    // it first.
    sendAbout(role, msg::SaveRoleInfoReq, {type, equip, role});
}

void RoleControl::SaveRoleLevel(int roleid, int level) {
    sendAbout(roleid, msg::SaveRoleLevel, {roleid, level});
}

void RoleControl::AdditionTime(int roleid, int level) {
    sendAbout(roleid, msg::AdditionTimeReq, {roleid, level});
}

void RoleControl::AdditionTimeHp(int roleid, int count, int hp) {
    sendAbout(roleid, msg::AdditionTimeHpReq, {roleid, count, hp});
}

void RoleControl::AdditionTimeHurt(int roleid, int count, int hurt) {
    sendAbout(roleid, msg::AdditionTimeHurtReq, {roleid, count, hurt});
}

void RoleControl::DelRoleId(int roleid) {
    sendAbout(roleid, msg::DelRoleIdReq, roleid);
}

void RoleControl::ModifyRoleHp(int roleid, int hp) {
    sendAbout(roleid, msg::ModifyRoleHp, {roleid, hp});
}

void RoleControl::ModifyRoleHurt(int roleid, int hurt) {
    sendAbout(roleid, msg::ModifyRoleHurtReq, {roleid, hurt});
}

void RoleControl::RequestServerRoleDataToLocal(int roleid) {
    const auto replay = [roleid, pull = app().heroSync(roleid).startPull()](const JsonReader& reply) {
        // Looked up again by id, so no reference has to stay valid while the request is under way.
        RecordSync& sync = app().heroSync(roleid);
        // A reply that names no hero is taken to be about the one asked for. Asked for 3, a reply
        // with roleid 5 is dropped.
        const bool aboutAnother = reply.number("roleid").value_or(roleid) != roleid;
        // admit stands first so that it sees every reply, even one that the later checks turn
        // down.
        if (!sync.admit(pull) || !holdsHero(reply) || aboutAnother) return;
        sendAbout(roleid, msg::GetServerRoleInfoReq,
                  server::readPulled<RoleRecord>(roleid, reply, sync.isUpToDate(pull)));
    };
    app().backend.post("/v2/getroledata.php", {{"playerid", app().playerModel.playerid}, {"roleid", roleid}}, replay,
                       {.owner = &lifetime_});
}

void RoleControl::netRoleResp(const Row<RoleRecord>& record) {
    console::print("RoleControl:netRoleResp");
    app().roleModel.netLoginRoleResp(record);
    engine::events().raise(ui::RoleViewShowlist);
}

void RoleControl::netRoleAllResp(const Rows<RoleRecord>& rows) {
    console::print("RoleControl:netRoleAllResp");
    app().roleModel.netRoleAllResp(rows);
    // Type 1 rebuilds the list and leaves the picker open; 0 would close it.
    engine::events().raise(ui::ChangeHeroLayerShowlist, {.type = 1, .role = app().playerModel.current_role});
}

} // namespace client
