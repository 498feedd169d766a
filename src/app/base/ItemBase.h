#pragma once

#include <optional>
#include <string>

#include "domain/Messages.h"
#include "domain/Tables.h"

namespace client {

/// What an item object knows of its stack.
struct StackInfo {
    domain::ItemArgs args;
    int itemId = 0;
    int num = 0;
    int bind = 0;
    std::optional<int> leftTime;
    std::optional<std::string> uuid;
};

/// One stack of the bag joined with its `ConfigProp` row. `id` is the stack's row id, and `type` the kind of item
/// that the table gives. It stays empty, with an `id` of 0, for an item that the table lacks.
struct ItemBase : domain::PropRow, StackInfo {
    explicit ItemBase(const domain::ItemArgs& stack);

    /// The number or text in the field of that name; nothing for a field that this item lacks.
    std::optional<domain::Value> get(std::string_view field) const;
};

/// The same over the `ConfigEquip` row of the argument's `id`.
struct EquipItem : domain::EquipRow, StackInfo {
    explicit EquipItem(const domain::ItemArgs& stack);
};

} // namespace client
