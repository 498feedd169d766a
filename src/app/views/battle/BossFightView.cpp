#include "app/views/battle/BossFightView.h"

#include "app/App.h"
#include "app/base/Helper.h"
#include "app/base/PaidPlay.h"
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
    // Over once its damage leaves: a kill before that gives the attempt back, and the ranking counts the fight once.
    PaidBossFight.ends();
    Save_Boss_hurt();
    openLobby();
    timer_.runOnce([] { raise(ui::BossViewShowlist); }, 1);
}

void BossFightView::Save_Boss_hurt() {
    // The next fight may be adding to the total, or even be over, before the reply comes. Only damage that surely did
    // not reach the backend goes with the next upload: the backend adds what it gets, so damage that it may have
    // counted is never sent again.
    const double carried = std::max(fight_.damageTotal - uploading_, 0.0);
    uploading_ += carried;
    app().backend.post("/v2/updatebossrank.php", {{"playerid", app().playerModel.playerid}, {"hurt_value", carried}},
                       {}, {.owner = &presence(), .onEnd = [this, carried](frameworks::Outcome outcome) {
                                uploading_ -= carried;
                                if (outcome != frameworks::Outcome::Failed) fight_.damageTotal -= carried;
                            }});
}

} // namespace client
