#include "app/views/battle/BossFightView.h"

#include "app/App.h"
#include "app/base/Helper.h"
#include "app/data/UiEvents.h"
#include "app/views/battle/FightEvents.h"

namespace client {

BossFightView::BossFightView()
    : FightView({RESOURCE_FILENAME, Fight::Rules::Boss, &PlayerModel::IsBossAuto, "BossView"}) {}

void BossFightView::onEnter() {
    listen(ui::BossFightViewShowlist, [this](const BossData& data) {
        Fighter& boss = fight_.enemies(1);
        boss.hp = boss.maxHp = data.boss_hp;
        figure(Side::Enemies, 1).show("UIRes/boss/boss.png");
        figure(Side::Enemies, 1).hideBar();
        showTeam();
    });
}

void BossFightView::announce(FightResult) {
    Helper::showProText("战斗结束");
}

void BossFightView::leave(FightResult) {
    Save_Boss_hurt();
    openLobby();
    timer_.runOnce([] { raise(ui::BossViewShowlist); }, 1);
}

void BossFightView::Save_Boss_hurt() {
    // The next fight may be adding to the total, or even be over, before the reply comes.
    const double carried = std::max(fight_.damageTotal - uploading_, 0.0);
    uploading_ += carried;
    app().backend.post("/v2/updatebossrank.php", {{"playerid", app().playerModel.playerid}, {"hurt_value", carried}},
                       {},
                       {.owner = &presence(),
                        .onAnswer = [this, carried] { fight_.damageTotal -= carried; },
                        .onEnd = [this, carried](frameworks::Outcome) { uploading_ -= carried; }});
}

} // namespace client
