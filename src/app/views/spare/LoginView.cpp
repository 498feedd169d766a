/*
 * Requests the player list on entering and branches on the answer: an empty list switches to
 * `SelectRoleView`, otherwise the first player and the enter button appear. The slot is drawn from
 * the login model, both then and after a deletion.
 */
#include "app/views/spare/LoginView.h"

#include "app/App.h"
#include "engine/scene/Director.h"

namespace client {

namespace console = engine::console;

LoginView::LoginView() : ViewBase(RESOURCE_FILENAME) {
    // These stay hidden until `onPlayerListResp` finds a player, so that the button cannot be
    // tapped before the list is there.
    for (Node* node : {&bind("mask"), &btnEnter, &player1, &add1}) node->hide();
    bind("logo").setPositionY(0.8F * engine::director().visibleSize().height);

    listen(ui::PlayerListResp, [this] { onPlayerListResp(); });
    respondTo(bus::DeletePlayerResp, [this] { fillSlot(); });
    respondTo(bus::LoginSuccess, [] { console::print("loginSucess"); });
}

void LoginView::onEnter() {
    app().loginControl.playerListReq();
}

void LoginView::onPlayerListResp() {
    if (app().loginModel.playerList.empty()) {
        app().enterScene("SelectRoleView");
        return;
    }
    player1.show();
    btnEnter.show();
    fillSlot();
}

void LoginView::fillSlot() {
    const domain::PlayerList& players = app().loginModel.playerList;
    const domain::PlayerRecord* player = players.empty() ? nullptr : players.front().get();
    name1.setVisible(player);
    lv1.setVisible(player);
    add1.setVisible(!player);
    // After a deletion the list may be empty. The labels have then given way to `add1`, and this
    // return keeps the null `player` from being read below.
    if (!player) return;

    name1.setText(player->name);
    lv1.setText(fmt::format("Lv.{}", player->level));
}

void LoginView::onBtnEnter() {
    console::print("onBtnEnter");
    app().network_.send(domain::msg::LoginPlayerReq, 1);
}

} // namespace client
