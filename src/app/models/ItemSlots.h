#pragma once

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "domain/Messages.h"

/// What the bag and the equipment do alike with their items by place.
namespace client {

template <class Item>
void applyUpdates(std::map<int, Item>& slots, const std::vector<domain::SlotUpdate>& updates) {
    for (const auto& [pos, info] : updates) {
        slots.erase(pos);
        if (info.id != 0) slots.emplace(pos, info);
    }
}

/// The place of that very object.
template <class Item>
std::optional<int> placeOf(const std::map<int, Item>& slots, const Item& item) {
    const auto slot = std::ranges::find(slots, &item, [](const auto& entry) { return &entry.second; });
    return slot == slots.end() ? std::nullopt : std::optional(slot->first);
}

} // namespace client
