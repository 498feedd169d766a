/*
 * Compares the selected hero with itself one strengthening further, and sells that step for stones
 * and coins. `showHero` works out the later values on a copy, so the hero itself is untouched by
 * the preview. `onBtn_addtion` checks the lock, the level limit and the stones itself, leaves the
 * coins to the treasury, and has the layer's topic raised when the purchase ends.
 */
#include "app/views/team/StrengthenLayer.h"

#include "app/App.h"
#include "app/views/team/Selection.h"
#include "domain/Growth.h"

namespace client {

using namespace domain;

StrengthenLayer::StrengthenLayer() : GrowthLayer(RESOURCE_FILENAME, ui::StrengthenLayerShowlist) {
    bind("btn_addtion", {.func = onBtn_addtion});
    refresh();
}

void StrengthenLayer::showHero(const RoleRecord& hero) {
    RoleRecord stronger = hero;
    ++stronger.addition_time;
    const RoleStats now = shownStats(hero);
    const RoleStats next = shownStats(stronger);

    stage.setText(fmt::format("强化{}级", hero.addition_time));
    stage_up.setText(fmt::format("强化{}级", stronger.addition_time));
    before.show(now);
    after.show(next);
    // The exact values are subtracted and the result rounded once, so the gain can differ from the
    // difference between the two rounded labels.
    fightvalue_add.setText(fmt::format("+{}", roundUp(next.current_fightvalue - now.current_fightvalue)));

    const StrengthenCost cost = strengthenCost(hero.addition_time);
    stones.show(cost.stones, app().bagModel.getItemAmount(item::DemonStone));
    coins.show(cost.coins, app().playerModel.coin);
}

void StrengthenLayer::onBtn_addtion() {
    const auto hero = heroToChange();
    if (!hero) return;

    ClickLock& paying = app().clickLock(nameOf(typeid(StrengthenLayer)));
    if (paying.isHeld()) return Helper::showProText("点击过快");
    const StrengthenCost cost = strengthenCost(hero->addition_time);
    // A hero of level 10 may go from 9 strengthenings to 10, but not to 11.
    if (hero->addition_time >= hero->level) return Helper::showProText("强化等级不能超过角色等级");
    if (app().bagModel.getItemAmount(item::DemonStone) < cost.stones) return Helper::showProText("妖石背包数量不够");

    // The stones are taken and the hero strengthened once the backend has taken the coins.
    const goods::Strengthening stronger{hero->id, hero->addition_time + 1, static_cast<int>(cost.stones)};
    // Captures nothing of the layer, so it can still run when the purchase ends after the layer
    // has closed.
    const std::function refresh = [](frameworks::Outcome) { raise(ui::StrengthenLayerShowlist); };
    app().treasury.buy({Balance::Coin, -cost.coins}, {stronger},
                       {.shortage = "金币数量不够", .onEnd = paying.heldUntil(refresh)});
}

} // namespace client
