/*
 * Builds an item by slices: `join` fills the row half, then the stack half, then the id, and `get`
 * looks a field up by name in the result. A stack without a row prints a line and stays empty.
 */
#include "app/base/ItemBase.h"

#include <map>

#include "engine/core/Console.h"

namespace client {
namespace {

template <class Item, class TableRow>
void join(Item& item, const TableRow& row, const domain::ItemArgs& stack) {
    static_cast<TableRow&>(item) = row;
    static_cast<StackInfo&>(item) = {stack, stack.itemId, stack.num, stack.bind};
    // Last, because assigning the row wrote `id` too, and the stack's own must replace it.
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

std::optional<domain::Value> ItemBase::get(std::string_view field) const {
    if (id == 0) return std::nullopt;

    std::map<std::string_view, int> numbers{
        {"id", id}, {"itemId", itemId}, {"num", num}, {"bind", bind}, {"type", static_cast<int>(type)}};
    std::map<std::string_view, std::string_view> texts{{"name", name}, {"note", note}, {"path", path}};
    // Only a row with a `level` answers to these three names; for the others they are unknown
    // fields.
    if (level) {
        numbers.insert({{"hp_add", hp_add}, {"hurt_add", hurt_add}});
        texts["level"] = domain::lettersOf(*level);
    }
    if (numbers.contains(field)) return static_cast<double>(numbers[field]);
    // Copied, since the views point into this item.
    if (texts.contains(field)) return std::string(texts[field]);
    return std::nullopt;
}

EquipItem::EquipItem(const domain::ItemArgs& stack) : EquipRow{} {
    if (const auto* row = domain::ConfigEquip().find(stack.id)) {
        join(*this, *row, stack);
    } else {
        engine::console::print("EquipItem ConfigGoods has not id\t{}", stack.id);
    }
}

} // namespace client
