#include "app/base/ItemBase.h"

#include "engine/core/Console.h"

namespace client {
namespace {

template <class Item, class TableRow>
void join(Item& item, const TableRow& row, const domain::ItemArgs& stack) {
    static_cast<TableRow&>(item) = row;
    static_cast<StackInfo&>(item) = {stack, stack.itemId, stack.num, stack.bind};
    item.id = stack.id;
}

} // namespace

ItemBase::ItemBase(const domain::ItemArgs& stack) : PropRow{} {
    if (const auto* row = domain::ConfigProp().find(stack.itemId)) {
        join(*this, *row, stack);
    } else {
        engine::console::print("ItemBase ConfigProp has not id\t{}", stack.itemId);
    }
}

EquipItem::EquipItem(const domain::ItemArgs& stack) : EquipRow{} {
    if (const auto* row = domain::ConfigEquip().find(stack.id)) {
        join(*this, *row, stack);
    } else {
        engine::console::print("EquipItem ConfigGoods has not id\t{}", stack.id);
    }
}

} // namespace client
