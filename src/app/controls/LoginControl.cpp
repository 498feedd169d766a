/*
 * Requests the player list and keeps each list that arrives in the login model, before anyone is
 * told of it. A deletion is answered with a whole list too, so both replies share one model
 * method.
 */
#include "app/controls/LoginControl.h"

#include "app/App.h"
#include "engine/scene/EventDispatcher.h"

namespace client {

using namespace domain;

LoginControl::LoginControl() {
    const auto netLoginResp = [] {};

    addEvent(msg::PlayerListResp, &LoginControl::netPlayerListResp, "LoginControl:netPlayerListResp");
    addEvent(msg::DeletePlayerResp, &LoginControl::netDeletePlayerResp, "LoginControl:netDeletePlayerResp");
    addEvent(msg::LoginResp, netLoginResp, "LoginControl:netLoginResp");
}

void LoginControl::playerListReq() {
    app().network_.send(msg::PlayerListReq);
}

void LoginControl::netPlayerListResp(const PlayerList& players) {
    app().loginModel.netPlayerListResp(players);
    // With no players the scene changes and no event is raised; with one or more, the scene stays
    // and its screens are told.
    if (players.empty()) {
        app().enterScene("SelectRoleView");
    } else {
        engine::events().raise(ui::PlayerListResp);
    }
}

void LoginControl::netDeletePlayerResp(const PlayerList& players) {
    app().loginModel.netPlayerListResp(players);
    app().dispatch(bus::DeletePlayerResp);
}

} // namespace client
