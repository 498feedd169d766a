/*
 * Lists, grants and removes bag items on the shared itemDb table. Grants and removals first narrow
 * the table's loaded rows to one item id, then finish through netBagListReq, which loads the bag
 * again before sending it.
 */
#include "server/module/BagModule.h"

#include "engine/core/Clock.h"
#include "server/ServerApp.h"

namespace server {

using namespace domain;

BagModule::BagModule(ServerApp& server) : BaseModule(server) {
    const auto BagCtl_BagUpdate = [] { engine::console::print("BagModel:BagCtl_BagUpdate"); };
    const auto netGetServerItemInfoReq = [] {};

    addEvent(msg::BagListReq, &BagModule::netBagListReq, "BagModule:netBagListReq");
    addEvent(msg::BagAddReq, &BagModule::netBagAddReq, "BagModule:netBagAddReq");
    addEvent(msg::DelByItemIdReq, &BagModule::netDelByItemIdReq, "BagModule:netDelByItemIdReq");
    addEvent(msg::BagUpdate, BagCtl_BagUpdate, "BagModule:BagCtl_BagUpdate");
    addEvent(msg::GetServerItemInfoReq, netGetServerItemInfoReq, "BagModule:netGetServerItemInfoReq");
}

void BagModule::netBagListReq() {
    sapp.itemDb.login();
    sapp.network_.send(msg::BagResp, sapp.itemDb.getAll());
}

void BagModule::netBagAddReq(const ItemGrant& grant) {
    // A count of zero or less changes nothing, but the client still gets its list.
    if (grant.itemCount > 0) add(grant);
    engine::console::print("getBagList");
    netBagListReq();
}

void BagModule::add(const ItemGrant& grant) {
    ItemDb& table = sapp.itemDb;
    const int count = std::min(grant.itemCount, FieldLimit<int>);

    table.GetBagByItemID(grant.itemId);
    // No row at all means that the item was never held; a used-up stack is still found here and
    // takes the loop below.
    if (table.getAll().empty()) {
        const UnixTime now = engine::unixTime();
        table.insert({.playerId = LocalPlayer,
                      .itemId = grant.itemId,
                      .type = grant.type,
                      .itemCount = count,
                      .createTime = now,
                      .updateTime = now});
        return;
    }
    for (const auto& [id, stack] : table.getAll()) {
        engine::console::print("{}", describe(*stack));
        stack->itemCount += count;
        stack->invalid = 0;
        table.update(*stack);
    }
}

void BagModule::netDelByItemIdReq(const ItemRemoval& removal) {
    sapp.itemDb.GetBagByItemID(removal.itemId);
    for (const auto& [id, stack] : sapp.itemDb.getAll()) {
        // A removal is all or nothing. From a stack of 5, removing 3 leaves 2, removing 5 leaves 0
        // and marks it invalid, and removing 6 is skipped.
        if (removal.itemCount < 0 || removal.itemCount > stack->itemCount) continue;
        stack->itemCount -= removal.itemCount;
        if (stack->itemCount == 0) stack->invalid = 1;
        sapp.itemDb.update(*stack);
    }
    netBagListReq();
}

} // namespace server
