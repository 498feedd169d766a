/*
 * Finds what a box holds or a piece of equipment yields. The pointers lead into constant tables,
 * so they stay valid and callers must not free them.
 */
#include "domain/Crafting.h"

namespace domain {
namespace {

constexpr auto MagicBoxes = std::to_array<MagicBox>({
    {item::MagicBox, 10001, "百宝箱数量不足", "获得一件宝物:"},
    {item::AdvancedMagicBox, 20001, "特级百宝箱数量不足", "获得一件妖物:"},
});

constexpr auto Salvages = std::to_array<Salvage>({
    {Grade::S, item::DemonStone, 10, "获得10个妖石"},
    {Grade::SS, item::AttackPotion, 5, "获取5瓶攻击药水"},
});

} // namespace

const MagicBox* findBox(int itemId) {
    const auto box = std::ranges::find(MagicBoxes, itemId, &MagicBox::itemId);
    return box == MagicBoxes.end() ? nullptr : &*box;
}

const Salvage* findSalvage(int itemId) {
    const EquipRow* piece = ConfigEquip().find(itemId);
    if (!piece) return nullptr;
    // Null here means a grade without an entry: only S and SS pieces can be decomposed.
    const auto salvage = std::ranges::find(Salvages, piece->level, &Salvage::level);
    return salvage == Salvages.end() ? nullptr : &*salvage;
}

} // namespace domain
