/*
 * Answers from two sources: the lookups by kind and by id read the bag model, while slot updates,
 * positions and the check of a slot work on this class's own `equips`.
 */
#include "app/models/EquipModel.h"

#include "app/App.h"
#include "app/models/ItemSlots.h"

namespace client {

std::vector<ItemBase> EquipModel::getEquipBySlot(int slot) const {
    engine::console::print("slot is {}", slot);
    // The number serves as an item type here, not as a key of `equips`.
    return app().bagModel.getItemForType(domain::ItemType{slot});
}

const ItemBase* EquipModel::getEquipByid(int id) const {
    const auto found = app().bagModel.getItemById(id);
    return found ? found->itemVo : nullptr;
}

void EquipModel::netEquipUpdateResp(const std::vector<domain::SlotUpdate>& updates) {
    applyUpdates(equips, updates);
}

// Finds the entry by its address, so `equip` must refer into `equips`; an equal copy gives
// nothing.
std::optional<int> EquipModel::getPosByEquip(const EquipItem& equip) const {
    return placeOf(equips, equip);
}

const EquipItem* EquipModel::isEquipBySlot(int slot) const {
    const auto equip = equips.find(slot);
    return equip == equips.end() ? nullptr : &equip->second;
}

} // namespace client
