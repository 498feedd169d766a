/*
 * Shows the selected team slot with its hero and starts the changes a player can ask for. Clicks
 * open a dialog or, for a level, make the purchase here; `refresh` redraws the screen from the
 * models, also whenever `RoleViewShowlist` is raised. The selection is shared through the player
 * model: `current_postion` is the slot and `current_role` the hero. `selectSlot` sets both, and
 * `refresh` lets the hero follow a slot that is filled.
 */
#include "app/views/team/RoleView.h"

#include "app/App.h"
#include "app/views/team/ChangeHeroLayer.h"
#include "app/views/team/EquipLayer.h"
#include "app/views/team/PropertyLayer.h"
#include "app/views/team/Selection.h"
#include "app/views/team/StrengthenLayer.h"
#include "domain/Growth.h"

namespace client {

using namespace domain;

namespace {

constexpr int FirstHeadPicture = 3;
constexpr const char* EmptyEquipSlot = "UIRes/mainView/equip_bg.png";

} // namespace

RoleView::RoleView()
    : ViewBase(RESOURCE_FILENAME), heads(*this, std::bind_front(&RoleView::selectSlot, this), FirstHeadPicture) {
    bind("headNode", {.top = true});
    bind("bg", {.adapter = true});
    bind("btn_upgrade", {.func = [this] { onBtn_upgrade(); }});
    bind("btn_replace", {.func = [this] { onBtnReplace(); }});
    bind("btn_pick", {.func = [this] { onBtnReplace(); }});
    bind("btn_add", {.func = onBtnadd});
    bind("btn_property", {.func = onBtnProperty});
    // Positions count from 1, so `equipBg[0]` is the node `equipBg1`. The click takes its position
    // by value, because the loop goes on changing the variable.
    for (int position = 1; auto& button : equipBg) {
        button = &bind<engine::ImageView>(fmt::format("equipBg{}", position),
                                          {.func = [this, position] { openEquipPicker(position); }});
        ++position;
    }
}

void RoleView::onEnter() {
    app().playerModel.current_role = selectedSlot().role;
    listen(ui::RoleViewShowlist, [this] { refresh(); });
    timer_.runOnce([this] {
        app().roleControl.requestRoleAllInfo();
        app().roleControl.requestRoleInfo(app().playerModel.current_role);
        refresh();
    });
}

void RoleView::refresh() {
    // When the header reports false, the rest of the screen keeps what it last showed.
    if (!header.refresh()) return;

    PlayerModel& player = app().playerModel;
    heads.refresh();
    selection.setPosition(bind(fmt::format("play_hero_{}", player.current_postion)).position());
    all_fightvalue.setNumber(app().roleModel.teamFightValue());

    // The selection follows its slot. A hero that was taken out stays selected until another is chosen.
    const TeamSlot slot = selectedSlot();
    if (!slot.empty()) player.current_role = slot.role;

    // Without a hero there is nothing to show or to change but the slot itself.
    const auto hero = selectedHero();
    // A filled slot can name a hero whose record is not at hand. Its `heroId` still finds a beast
    // for the pedestal, while the values and equipment stay hidden.
    stage.show(hero ? findDragon(hero->type, hero->hero_order) : ConfigDragon().find(slot.heroId));
    heroValues.setVisible(hero.has_value());
    for (engine::ImageView* button : equipBg) button->parent()->setVisible(hero.has_value());
    // Both tests are needed: a hero that was taken out of its slot is still selected and shown, so
    // the button stays hidden over it.
    btn_pick.setVisible(!hero && slot.empty());
    if (hero) showValues(*hero);
}

void RoleView::showValues(const RoleRecord& hero) {
    upgrade_coin.setNumber(levelUpPrice(hero.level));
    levelvalue.setText(fmt::format("角色{}级", hero.level));
    strengvalue.setText(fmt::format("强化{}级", hero.addition_time));
    stats.show(shownStats(hero));
    attr_hp.setNumber(hero.attr_hp);
    attr_hurt.setNumber(hero.attr_hurt);

    for (std::size_t i = 0; i < equipBg.size(); ++i) {
        // Equipment number 0 means that nothing is worn there. The picture has to be reset, or the
        // piece of the hero shown before would remain.
        if (hero.equips[i] == 0) equipBg[i]->setImage(EmptyEquipSlot);
        if (const EquipRow* piece = ConfigEquip().find(hero.equips[i])) equipBg[i]->setImage(piece->path);
    }
}

void RoleView::selectSlot(int slot) {
    PlayerModel& player = app().playerModel;
    // The slot number must be set first, as `selectedSlot` reads it to find the hero. Choosing an
    // empty slot goes straight on to the hero dialog.
    player.current_postion = slot;
    player.current_role = selectedSlot().role;
    app().roleControl.requestRoleInfo(player.current_role);
    refresh();
    if (selectedSlot().empty()) onBtnReplace();
}

void RoleView::onBtn_upgrade() {
    const auto hero = heroToChange();
    if (!hero) return;

    ClickLock& paying = app().clickLock(className());
    if (paying.isHeld()) return Helper::showProText("点击过快");
    const std::int64_t price = levelUpPrice(hero->level);
    // A hero may reach the player's level but not pass it. Under a player of level 10, a hero of
    // level 9 may rise to 10, and one of level 10 gets the refusal text. The player's level is
    // read when this is called, the hero's was fixed at the click.
    const auto levelFull = [level = hero->level] {
        return level >= app().playerModel.level ? "当前角色升级点已满" : "";
    };

    // The level is raised once the backend has taken the coins.
    auto cheer = presence().guard([this] { stage.cheer(); });
    // The topic is raised whatever the outcome. The cheer needs this view's own `stage`, so it
    // goes through the presence guard, and it follows an accepted purchase only.
    const auto raised = [cheer](frameworks::Outcome outcome) mutable {
        raise(ui::RoleViewShowlist);
        if (outcome == frameworks::Outcome::Accepted) cheer();
    };
    app().treasury.buy(
        {Balance::Coin, -price}, {goods::HeroLevel{hero->id, hero->level + 1}},
        {.shortage = "金币数量不够", .refusal = levelFull, .onEnd = paying.heldUntil(std::function(raised))});
}

void RoleView::onBtnReplace() {
    app().playerModel.return_postion = "role";
    app().roleControl.requestRoleAllInfo();
    openLayer<ChangeHeroLayer, LayerPlace::Raised>();
}

void RoleView::onBtnadd() {
    // `heroToChange` has already told the player when no hero is selected, so nothing is left to
    // do in that case.
    if (heroToChange()) openLayer<StrengthenLayer, LayerPlace::Raised>();
}

void RoleView::onBtnProperty() {
    if (heroToChange()) openLayer<PropertyLayer, LayerPlace::Raised>();
}

void RoleView::openEquipPicker(int position) {
    openLayer<EquipLayer, LayerPlace::Raised>();
    // The dialog is opened without arguments; what it is to list comes by this event, raised
    // through the timer after the opening. The role is read when the timer fires.
    timer_.runOnce([position] {
        raise(ui::EquipLayerShowlist, {.type = static_cast<int>(ItemType::Equipment),
                                       .Position = position,
                                       .role = app().playerModel.current_role});
    });
}

} // namespace client
