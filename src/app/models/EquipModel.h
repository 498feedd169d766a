#pragma once

#include <map>
#include <optional>
#include <vector>

#include "app/base/ItemBase.h"
#include "app/models/BaseModel.h"

namespace client {

/// Finds the equipment in the bag. What a hero wears is in the hero's record, not here.
class EquipModel final : public BaseModel {
public:
    /// Copies of the bag's items of that kind; 2 is equipment.
    std::vector<ItemBase> getEquipBySlot(int slot) const;
    /// The bag's item of that stack id, or null.
    const ItemBase* getEquipByid(int id) const;

    void netEquipUpdateResp(const std::vector<domain::SlotUpdate>& updates);
    std::optional<int> getPosByEquip(const EquipItem& equip) const;
    /// The piece in that slot of `equips`, or null.
    const EquipItem* isEquipBySlot(int slot) const;
    /// Pieces are not ranked against each other, so the bag never holds a better one.
    static bool checkBetter() { return false; }

    std::map<int, EquipItem> equips;
};

} // namespace client
