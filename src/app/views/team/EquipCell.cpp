/*
 * Draws one piece of equipment with its count and bonuses, and saves it to, or clears it from, the
 * chosen slot on a tap. Each tap ends by raising the picker's event with `type` 0, which closes
 * it.
 */
#include "app/views/team/EquipCell.h"

#include "app/App.h"
#include "app/base/GridItem.h"
#include "app/views/team/EquipLayer.h"
#include "app/views/team/Selection.h"
#include "engine/ui/Label.h"

namespace client {

using engine::Label;

// `info_` copies the row info, but its `piece` is a reference, so the table row must outlive the
// cell.
EquipCell::EquipCell(const engine::Panel& cell, const EquipRowInfo& info) : WrapView(cell, "EquipCell"), info_(info) {
    constexpr float IconSide = 90;

    auto& icon = add<GridItem>(GridItemParams{IconSide, IconSide, IconSide, IconSide});
    // Shifts the icon by half its side, 90 / 2 = 45 on both axes, which centres a square that is
    // placed by its lower left corner.
    icon.setPosition(bind("gridBg").position() - engine::Vec2{IconSide / 2, IconSide / 2});
    icon.setData({.path = info.piece.path, .num = info.num});

    bind<Label>("name").setText(info.piece.name);
    bind<Label>("hp").setText(fmt::format("血量增加{}%", info.piece.hp_add));
    bind<Label>("hurt").setText(fmt::format("伤害增加{}%", info.piece.hurt_add));
    bind<Label>("btnTxt").setText(std::string(verb()));
    bind("btnPutOn", {.func = [this] { onBtnPutOn(); }});
    if (info.isremove) skin().setImage("kit/row_mine.png");
}

void EquipCell::onBtnPutOn() {
    // With no hero to change nothing is saved, yet the picker still closes.
    if (const auto hero = heroToChange()) {
        Helper::showProText(fmt::format("{} {}", verb(), info_.piece.name));
        // Id 0 stands for no piece, so saving it empties the slot.
        app().roleControl.SaveRoleEquip(info_.Position, info_.isremove ? 0 : info_.piece.id, hero->id);
    }
    raise(ui::EquipLayerShowlist, {.type = 0, .role = app().playerModel.current_role});
}

} // namespace client
