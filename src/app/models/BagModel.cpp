/*
 * Rebuilds the bag's map from a full reply and sends the same rows on to the backend, while slot
 * updates change single entries and send nothing. The lookups by item id, stack id and uuid share
 * one scan in ascending key order, which passes over entries whose id is 0.
 */
#include "app/models/BagModel.h"

#include "app/App.h"
#include "app/models/ItemSlots.h"
#include "server/base/RecordJson.h"

namespace client {

using namespace domain;
using frameworks::JsonBody;

namespace {

// Nests one object per stack under its row id, with one member for each column that `columnsOf`
// lists, so a new column gets into the push without a change here.
JsonBody jsonOf(const Rows<ItemRecord>& stacks) {
    JsonBody all;
    for (const auto& [id, stack] : stacks) {
        JsonBody row;
        for (const auto& column : columnsOf<ItemRecord>()) row.add(server::memberOf(column.name, column.get(*stack)));
        all.add({std::to_string(id), row});
    }
    return all;
}

} // namespace

void BagModel::netBagListResp(const Rows<ItemRecord>& stacks) {
    // `emplace` keeps an entry that already has the key, so without this a stack's old count would
    // outlive the reply.
    items.clear();
    for (const auto& [id, stack] : stacks) {
        items.emplace(id, ItemArgs{id, stack->itemId, stack->itemCount, stack->status, stack->type});
    }
    app().bagSync.push("/v2/updateitemdata.php", {{"playerid", app().playerModel.playerid}, {"items", jsonOf(stacks)}},
                       {.printBody = false});
}

void BagModel::netBagUpdateResp(const std::vector<SlotUpdate>& updates) {
    // An update whose id is 0 empties its place; another one replaces what was there.
    applyUpdates(items, updates);
}

template <class Match>
std::optional<BagModel::Placed> BagModel::findItem(Match matches) const {
    for (const auto& [pos, item] : items) {
        if (item.id != 0 && matches(item)) return Placed{pos, &item};
    }
    return std::nullopt;
}

int BagModel::getItemAmount(int itemId) const {
    const auto found = findItem([itemId](const ItemBase& item) { return item.itemId == itemId; });
    // The count is that of the first match, the stack with the lowest key; it is not a sum over
    // stacks.
    return found ? found->itemVo->num : 0;
}

std::vector<ItemBase> BagModel::getItemForType(ItemType type) const {
    std::vector<ItemBase> found;
    for (const auto& [pos, item] : items) {
        if (item.id != 0 && item.type == type) found.push_back(item);
    }
    return found;
}

std::optional<BagModel::Placed> BagModel::getItemById(int id) const {
    return findItem([id](const ItemBase& item) { return item.id == id; });
}

std::optional<BagModel::Placed> BagModel::getItemByUUID(std::string_view uuid) const {
    return findItem([uuid](const ItemBase& item) { return item.uuid == uuid; });
}

// Compares addresses, not contents: a copy, such as one from `getItemForType`, has no place here.
std::optional<int> BagModel::getPosByItem(const ItemBase& item) const {
    return placeOf(items, item);
}

} // namespace client
