/*
 * Binds the labels and the bar under `head` once, then fills them from the player's row at each
 * `refresh`, which the screen has to call.
 */
#include "app/views/PlayerHeader.h"

#include "app/App.h"

namespace client {

PlayerHeader::PlayerHeader(ViewCore& screen, std::string_view nameLabel)
    : name(screen.bind<engine::Label>(nameLabel, {.root = {"head"}})),
      lv(screen.bind<engine::Label>("lv", {.root = {"head"}})),
      gold_txt(screen.bind<engine::Label>("gold_txt", {.root = {"head"}})),
      coin_txt(screen.bind<engine::Label>("coin_txt", {.root = {"head"}})),
      LoadingBar(screen.bind<engine::LoadingBar>("LoadingBar", {.root = {"head"}})) {}

bool PlayerHeader::refresh() {
    if (!app().playerModel.hasPlayer()) return false;

    // Reads the shared row rather than the model's copied fields, so changes made since the last
    // reply show too.
    const domain::PlayerRecord& player = *app().playerModel.playinfo;
    // A level below 1 counts as 1, for the label and the experience bar alike.
    const int level = std::max(player.level, 1);
    name.setText(player.name);
    lv.setText(fmt::format("{}级", level));
    gold_txt.setNumber(player.gold);
    coin_txt.setNumber(player.coin);
    LoadingBar.setPercent(domain::expPercent(level, player.exp));
    return true;
}

} // namespace client
