/*
 * Keeps the table of player slots in step with the player rows, and starts a session for a chosen
 * player. Creation and slot login both end in login, which runs the player, bag and role modules
 * in turn; finishCreation repairs a creation that stopped between its writes.
 */
#include "server/module/LoginModule.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "domain/TimeAway.h"
#include "server/ServerApp.h"

namespace server {

using namespace domain;

namespace {

// Slots count from 1 in requests, so callers index with slot - 1 and must check here first.
bool hasSlot(const LoginRecord& row, int slot) {
    return slot >= 1 && slot <= std::ssize(row.players);
}

} // namespace

LoginModule::LoginModule(ServerApp& server) : BaseModule(server) {
    addEvent(msg::PlayerListReq, &LoginModule::netPlayerListReq, "LoginModule:netPlayerListReq");
    addEvent(msg::CreatePlayerReq, &LoginModule::netCreatePlayerReq, "LoginModule:netCreatePlayerReq");
    addEvent(msg::DeletePlayerReq, &LoginModule::netDeletePlayerReq, "LoginModule:netDeletePlayerReq");
    addEvent(msg::LoginPlayerReq, &LoginModule::netLoginPlayerReq, "LoginModule:netLoginPlayerReq");
}

Row<PlayerRecord> LoginModule::createPlayer(const NewPlayer& player) {
    const auto created = sapp.playerDb.insert({.playerid = player.playerid, .pwd = player.pwd, .name = player.name});
    // Without paidTo the row is returned as inserted, with no marks.
    if (!created || !player.paidTo) return created;

    // Marked as paid up to the creation, so that the first time away counts by the backend's clock too.
    nlohmann::json marks = nlohmann::json::object();
    // Each earning gets the same starting time, nested under MarksKey in the extras column.
    for (const std::string_view earning : EarningNames) marks[std::string(earning)] = *player.paidTo;
    created->PlayerExpand = nlohmann::json{{std::string(MarksKey), marks}}.dump();
    sapp.playerDb.update(*created);
    return created;
}

void LoginModule::finishCreation() {
    const auto player = sapp.playerDb.localPlayer();
    if (!player) return;

    // The last slot in use cannot be deleted.
    LoginRecord& row = sapp.loginDb.slots();
    // Slots that all hold their defaults mean that creation stopped after the player row was
    // written.
    if (row.players == LoginRecord{}.players) {
        row.players.front() = player->id;
        sapp.loginDb.save(row);
    }
    // Runs even when the slot was in order, as creation may have stopped later, before the first
    // hero was complete.
    sapp.mRole.finishFirstHero(*player);
}

void LoginModule::netPlayerListReq() {
    sapp.network_.send(msg::PlayerListResp, playerList());
}

void LoginModule::netCreatePlayerReq(const NewPlayer& player) {
    // The player comes first, so that no slot ever names a row that does not exist.
    const auto created = createPlayer(player);
    if (!created) return;

    LoginRecord& row = sapp.loginDb.slots();
    if (const auto free = std::ranges::find(row.players, 0); free != row.players.end()) *free = created->id;
    sapp.loginDb.save(row);
    login(created->id);
}

void LoginModule::netDeletePlayerReq(int slot) {
    LoginRecord& row = sapp.loginDb.slots();
    if (!hasSlot(row, slot)) return;
    if (std::ranges::count_if(row.players, [](int id) { return id != 0; }) <= 1) {
        return sapp.client().showProText("最后一个角色不允许删除");
    }

    // Closes the gap so that the slots in use stay at the front: deleting slot 2 of {4, 7, 9}
    // gives {4, 9, 9}, and clearing the last gives {4, 9, 0}. The player's row itself is not
    // touched.
    std::shift_left(row.players.begin() + (slot - 1), row.players.end(), 1);
    row.players.back() = 0;
    sapp.loginDb.save(row);
    sapp.network_.send(msg::DeletePlayerResp, playerList());
}

void LoginModule::netLoginPlayerReq(int slot) {
    const LoginRecord& row = sapp.loginDb.slots();
    // A slot out of range, or one whose id has no player row, gets no reply.
    if (!hasSlot(row, slot) || !sapp.playerDb.get(row.players[slot - 1])) return;

    login(row.players[slot - 1]);
    sapp.network_.send(msg::LoginResp);
}

PlayerList LoginModule::playerList() const {
    const int first = sapp.loginDb.slots().players.front();
    if (first != 0) engine::console::print("{}", first);
    const auto player = sapp.playerDb.get(first);
    return player ? PlayerList{player} : PlayerList{};
}

void LoginModule::login(int playerRowId) {
    sapp.mPlayer.login(playerRowId);
    sapp.mBag.login();
    sapp.mRole.login();
}

} // namespace server
