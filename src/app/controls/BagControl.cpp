/*
 * Sends the bag's requests over the application's network and takes the list that comes back into
 * the bag model. A BagUpdateResp makes it send a further BagUpdate message.
 */
#include "app/controls/BagControl.h"

#include "app/App.h"
#include "engine/scene/EventDispatcher.h"
#include "server/ServerApp.h"

namespace client {

using namespace domain;
namespace console = engine::console;

BagControl::BagControl() {
    addEvent(msg::BagResp, &BagControl::netBagListResp);
    addEvent(msg::BagUpdateResp, [] { app().network_.send(msg::BagUpdate); });
    addEvent(msg::BagAddReqResp, [] { console::print("BagControl:bagAddReqResp"); });
}

void BagControl::bagListReq() {
    app().network_.send(msg::BagListReq);
}

void BagControl::bagAddReq(const ItemGrant& grant) {
    console::print("{}", describe(grant));
    app().network_.send(msg::BagAddReq, grant);
}

void BagControl::DelByItemIdReq(int itemId, int count) {
    app().network_.send(msg::DelByItemIdReq, {itemId, count});
}

void BagControl::bagUseReq(int pos, int num) {
    // Doubled braces print as single ones, so pos 3 and num 2 give {pos = 3, num = 2}.
    console::print("{{pos = {}, num = {}}}", pos, num);
    app().network_.send(msg::BagUseReq, {pos, num});
}

void BagControl::netBagListResp(const Rows<ItemRecord>& stacks) {
    console::print("BagControl:netBagListResp");
    // The model is filled before the event goes out, so a listener that reads it at once finds the
    // new stacks.
    app().bagModel.netBagListResp(stacks);
    engine::events().raise(ui::BagViewShowlist);
}

} // namespace client
