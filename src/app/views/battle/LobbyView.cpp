/*
 * Joins the controls that the lobbies share to the subclass's hooks: a tap on the fight button
 * calls onFight(), and each raise of the variant's topic calls refresh(), which can draw the
 * common part through showPlayer().
 */
#include "app/views/battle/LobbyView.h"

#include "app/App.h"
#include "app/data/UiEvents.h"
#include "app/views/TipLayer.h"

namespace client {

LobbyView::LobbyView(const Variant& variant) : ViewBase(variant.layout), variant_(variant) {
    bind("bg", {.adapter = true});
    bind("btnFight", {.func = [this] { onFight(); }});
    bind("btn_help", {.func = [this] { onHelp(); }});
}

void LobbyView::onEnter() {
    listen(variant_.showlist, [this] { refresh(); });
    // The first refresh() comes from this raise, so the topic must be listened to before, and the
    // hero data is asked for first.
    timer_.runOnce([this] {
        app().roleControl.requestRoleAllInfo();
        raise(variant_.showlist);
    });
}

bool LobbyView::showPlayer() {
    if (!head.refresh()) return false;
    hero_fight.setText(fmt::format("{} {}", variant_.teamCaption, app().roleModel.teamFightValue()));
    teamHeads_.refresh();
    return true;
}

void LobbyView::onHelp() const {
    openLayer<TipLayer>(variant_.help);
}

void LobbyView::onPlay_hero(int slot) {
    PlayerModel& player = app().playerModel;
    const int role = player.slot(slot).role;
    app().roleControl.requestRoleInfo(role);
    // Role and slot are stored before the screen opens and its topic is raised.
    player.current_role = role;
    player.current_postion = slot;
    app().screens.open("RoleView");
    raise(ui::RoleViewShowlist);
}

} // namespace client
