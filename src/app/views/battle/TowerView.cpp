/*
 * Draws the tower lobby from the player's current floor and starts the tower fight. refresh() runs
 * at each raise of the lobby's topic, which the fight screen also raises after a victory, so the
 * next floor appears on return.
 */
#include "app/views/battle/TowerView.h"

#include "app/App.h"
#include "app/data/UiEvents.h"
#include "app/views/battle/Encounter.h"
#include "app/views/battle/FightEvents.h"
#include "app/views/battle/FightView.h"
#include "app/views/battle/RankLayer.h"

namespace client {
namespace {

constexpr std::string_view Help =
    "1.爬塔会给于一定的奖励，随着塔的增高，奖励会越来越高 "
    "2.爬塔失败你可以提升英雄角色战力，或合成高等级英雄，再来尝试爬塔";

} // namespace

TowerView::TowerView() : LobbyView({RESOURCE_FILENAME, ui::TowerViewShowlist, "英雄总战力", Help}) {
    bind("btnSaodang", {.func = onTowerRank});
    // Stays hidden until refresh() has a player and has set the monster's picture.
    Image_monster_1.hide();
}

void TowerView::refresh() {
    if (!showPlayer()) return;

    const PlayerModel& player = app().playerModel;
    const domain::Purse preview = domain::towerPreview(player.towerFloor());
    zuan_num.setNumber(preview.gold);
    coin_num.setNumber(preview.coin);
    layer_num.setText(fmt::format("第{}层", player.towerFloor()));

    drawMonster();
    Image_monster_1.setImage(monsterPicture());
    Image_monster_1.show();
    monster_fight.setText(fmt::format("总战力 {}", std::ceil(player.GetCurrentTowerData().Monster_fightvalue)));
}

void TowerView::onTowerRank() {
    openLayer<TowerRankLayer>();
}

void TowerView::onFight() {
    if (!requireTeam() || FightView::isEnding("TowerFightView")) return;
    // The fight takes steps only while this switch is on.
    app().playerModel.IsAUTO = true;
    // Reaches a fight screen that already exists; a new one raises the topic itself on entry.
    raise(ui::TowerFightViewShowlist);
    app().screens.open("TowerFightView");
}

} // namespace client
