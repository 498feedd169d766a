/*
 * Opens empty and waits for an order that names a kind of item and a slot, then lists the matching
 * pieces of the bag. An order of `type` 0, which the rows send after a tap, closes it instead.
 */
#include "app/views/team/EquipLayer.h"

#include "app/App.h"
#include "app/views/team/EquipCell.h"
#include "app/views/team/Selection.h"

namespace client {

EquipLayer::EquipLayer() : ModalLayer(RESOURCE_FILENAME) {
    closeOnCloseTip();
    listen(ui::EquipLayerShowlist, [this](const ui::EquipListOrder& order) { onShowlist(order); });
    fitPicker(panel, fullHeight, list, &nothingFree);
}

void EquipLayer::onShowlist(const ui::EquipListOrder& order) {
    if (order.type == 0) return onClose();
    // `Position` counts from 1 and indexes `equips` below, where 1 reads element 0; other values
    // are dropped before they can read outside the two slots.
    if (order.Position != 1 && order.Position != 2) return;

    const auto hero = selectedHero();
    const int worn = hero ? hero->equips[order.Position - 1] : 0;
    const std::vector<ItemBase> candidates = app().equipModel.getEquipBySlot(order.type);
    const auto addRow = [&](const ItemBase& item) {
        const domain::EquipRow* piece = domain::ConfigEquip().find(item.itemId);
        if (!piece) return;
        const EquipRowInfo info{*piece, item.num, order.Position, item.itemId == worn};
        list.pushBackItem(std::make_unique<EquipCell>(cell, info));
    };

    // Two passes put the worn piece first. The second leaves out whatever is worn, so no piece is
    // listed twice: with candidates 7, 8, 9, where 8 is in this slot and 9 on another hero, the
    // rows are 8, 7.
    for (const ItemBase& item : candidates) {
        if (item.itemId == worn) addRow(item);
    }
    for (const ItemBase& item : candidates) {
        if (!app().roleModel.isWorn(item.itemId)) addRow(item);
    }
    // Counts rows and not candidates, because worn pieces and those missing from the table add
    // none.
    nothingFree.setVisible(list.itemCount() == 0);
    fitPicker(panel, fullHeight, list, list.itemCount() == 0 ? &nothingFree : nullptr);
}

} // namespace client
