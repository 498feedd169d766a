#include "app/views/battle/MonsterFightView.h"

#include <limits>

#include "app/App.h"
#include "app/base/Helper.h"
#include "app/base/PaidPlay.h"
#include "app/data/UiEvents.h"
#include "app/views/battle/Encounter.h"
#include "app/views/battle/FightEvents.h"
#include "frameworks/global/Reseed.h"

namespace client {

MonsterFightView::MonsterFightView(bool PlayerModel::*loopSwitch, std::string_view lobby, engine::Topic<> startEvent)
    : FightView({RESOURCE_FILENAME, Fight::Rules::Monsters, loopSwitch, lobby}), startEvent_(startEvent) {}

void MonsterFightView::onEnter() {
    listen(startEvent_, [this] {
        showMonsters();
        showTeam();
    });
    // The first start event was raised before this screen existed.
    timer_.runOnce([this] { raise(startEvent_); });
}

void MonsterFightView::prepareEnemies(bool opening) {
    const domain::MonsterStats stats = monster();
    for (Fighter& enemy : fight_.enemies) {
        enemy = {.hp = opening ? stats.Monster_hp : enemy.hp, .hurt = stats.Monster_hurt, .maxHp = stats.Monster_hp};
    }
    if (opening) showMonsters();
}

void MonsterFightView::showMonsters() {
    for (const int place : Places) figure(Side::Enemies, place).show(monsterPicture());
}

TowerFightView::TowerFightView() : MonsterFightView(&PlayerModel::IsAUTO, "TowerView", ui::TowerFightViewShowlist) {}

domain::MonsterStats TowerFightView::monster() const {
    return app().playerModel.GetCurrentTowerData();
}

void TowerFightView::announce(FightResult result) {
    if (result != FightResult::Victory) return announceDefeat();

    // The reward follows once the backend has taken the new floor.
    // The next floor counts from the floor that the treasury knows, confirmed or on its way: a record pulled once
    // with a floor too high would raise it by two.
    const std::int64_t reached = app().treasury.expected(Balance::Floor);
    const int floor = static_cast<int>(std::min<std::int64_t>(reached, std::numeric_limits<int>::max() - 1)) + 1;
    const domain::Purse reward = domain::towerReward(floor);
    app().treasury.buy({Balance::Floor, floor},
                       {goods::Grant{Balance::Diamonds, reward.gold}, goods::Grant{Balance::Coin, reward.coin}},
                       {.told = victoryText(reward)});
}

void TowerFightView::leave(FightResult result) {
    openLobby();
    if (result == FightResult::Victory) raise(ui::TowerViewShowlist);
}

BattleFightView::BattleFightView()
    : MonsterFightView(&PlayerModel::IsBattleAuto, "BattleView", ui::BattleFightViewShowlist) {
    bind<engine::ImageView>("bg").setImage("bg/path.png");
    bind<engine::Label>("mode").setText("冒险遭遇");
}

domain::MonsterStats BattleFightView::monster() const {
    return app().playerModel.GetCurrentMapidData();
}

void BattleFightView::announce(FightResult result) {
    if (result != FightResult::Victory) return announceDefeat();

    frameworks::reseedFromClock();
    const int shards = roll(domain::AdventureShards);
    const domain::ItemGrant grant{.itemId = domain::shardOf(domain::Grade::A), .itemCount = shards};
    // The walk has given something: a game closed on it no longer gives its stamina back.
    if (app().step([&] {
            app().bagControl.bagAddReq(grant);
            PaidWalk.ends();
        })) {
        Helper::showProText(fmt::format("获得A级灵妖碎片{}个", shards));
    }
}

void BattleFightView::leave(FightResult result) {
    openLobby();
    if (result == FightResult::Victory) raise(ui::BattleViewShowlist);
    app().playerModel.only_gift = true;
    app().playerModel.stop_jump = false;
}

} // namespace client
