/*
 * Handles the two buttons of a picker row: one moves the hero into or out of the slot, the other
 * turns it into shards. Both first check the row against the current team and ask for a rebuild if
 * it no longer holds. Otherwise they act and then tell the picker to close, by the same event with
 * another `type`.
 */
#include "app/views/team/ChangeHeroCell.h"

#include "app/App.h"
#include "app/base/Helper.h"
#include "app/views/team/Selection.h"
#include "domain/Crafting.h"
#include "engine/ui/Label.h"

namespace client {

using namespace domain;
using engine::Label;

namespace {

void tellPicker(int type) {
    engine::events().raise(ui::ChangeHeroLayerShowlist, {.type = type, .role = app().playerModel.current_role});
}

void closePicker() {
    tellPicker(0);
}

/// For a row that the team has outdated since the list was made.
void rebuildPicker() {
    tellPicker(1);
}

} // namespace

ChangeHeroCell::ChangeHeroCell(const engine::Panel& cell, HeroRowInfo info)
    : HeroCell(cell, "ChangeHeroCell", std::move(info)) {
    bind<Label>("level").setText(fmt::format("等级:{}", info_.level));
    // Without a known grade the label keeps the layout's text.
    if (info_.type) bind<Label>("role_type").setText(fmt::format("类型:{}", lettersOf(*info_.type)));
    bind("btnPutOn", {.func = [this] { onBtnPutOn(); }});
    bind("btnfen", {.func = [this] { onBtnFen(); }}).setVisible(!info_.back);
}

void ChangeHeroCell::onBtnPutOn() {
    // The slot's own hero skips the check, since it is to be taken out and need not be free.
    if (!info_.back && !isFreeHero(info_.id)) return rebuildPicker();

    // Must come before `closePicker`, which sends this id with its order; the picker then requests
    // the details of the current role.
    app().playerModel.current_role = info_.id;
    changeSlot();
    Helper::showProText(info_.name + (info_.back ? "休息" : "战斗"));
    returnToOrigin();
    closePicker();
}

void ChangeHeroCell::onBtnFen() {
    if (!isFreeHero(info_.id)) return rebuildPicker();

    const int shards = info_.type ? shardsReturned(*info_.type) : 0;
    // Removing the hero and crediting its shards form one step, and the message shows only if
    // `step` reports success. A hero without a grade is removed with neither shards nor message.
    const bool kept = app().step([&] {
        app().roleControl.DelRoleId(info_.id);
        if (info_.type) app().bagControl.bagAddReq({.itemId = shardOf(*info_.type), .itemCount = shards});
    });
    if (kept && info_.type) Helper::showProText(fmt::format("分解返还{}个{}级碎片", shards, lettersOf(*info_.type)));
    closePicker();
}

} // namespace client
